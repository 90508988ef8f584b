/*
 * Checks that edits of a human inside a product document form proper undo steps, and that bodies,
 * selections, connections, animations and recordings keep in line with the human's features. Most
 * tests change the skeleton or the features, walk the undo stack and compare the state with what
 * they saved before. Posing is bracketed by two scans, whose difference makes up the step. The
 * recorder tests drive a command through notifications on a frozen clock, and let idle calls run
 * so that the command can end.
 */
#include "command/Application.h"
#include "command/Command.h"
#include "command/CommandHeader.h"
#include "core/Boxing.h"
#include "core/Clock.h"
#include "human/plm/Connections.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "support/HumanFixture.h"

using testing::ElementsAre;

namespace {

class PLM : public HumanFixture {
protected:
    // Scans the posture before and after the edit and files both as one step named "Pose". The
    // order matters: a change made before the first scan or after the second is not part of what
    // the transaction compares.
    template <class Edit>
    void PoseAsOneStep(Edit edit) {
        const auto transaction = MakeRef<ZYRVivoExpHumanEditionPostureTransaction>(data->inst_provider);
        transaction->ScanOriginPosture();
        edit();
        transaction->ScanTargetPosture();
        ZYRVivoExpHumanUndoRedo::AddTransaction(data->inst_provider, "Pose", transaction);
    }
};

TEST_F(PLM, APostureStepRestoresEverythingThatPosingChanges) {
    ZYRRTHumanSkeleton& skeleton = *data->skeleton;
    const SkeletonState before = skeleton.GetState();
    PoseAsOneStep([&] {
        BendElbow(1);
        skeleton.SetRootPosition({10, 20, 800});
        ConstraintRecord pin;
        pin.memberID = 0;
        skeleton.AddConstraints({&pin, 1});
        skeleton.lookAtType = LookAtType::Spine;
        skeleton.SetLookAtTargetDistance(900);
        skeleton.SetRootMotionChildID(JointId::Foot);
        skeleton.SetRootMotionComputedFromFloor(true);
        skeleton.SetRootMotionOffsetLocked(true);
        Joint(JointId::Neck).HandleLimits(Degree::Flexion, false);
    });
    const SkeletonState after = skeleton.GetState();
    // Counts the notifications sent after an undo. One undo and one redo follow, and the count has
    // to stay at 1, so a redo does not send it.
    int undone = 0;
    const Subscription subscription = Subscribe(ZYRVivoExpHumanUndoRedo::GetHumanUndoRedo(),
                                                ZYRHumanAfterUndoNotification::ClassName(), [&] { ++undone; });
    undo.Undo();
    EXPECT_TRUE(skeleton.GetState() == before);
    undo.Redo();
    EXPECT_TRUE(skeleton.GetState() == after);
    EXPECT_EQ(undone, 1);
}

TEST_F(PLM, ABegunTransactionIsOneStepWithOrWithoutItsEnd) {
    const Ref<ZYRISpecObject> posture = AddPosture(0);
    ZYRVivoExpHumanUndoRedo::BeginTransaction("Rename");
    posture->SetAlias("Rest");

    // The rename was begun but never ended; beginning the next transaction still leaves it as a
    // step of its own, which is why two steps are counted below.
    ZYRVivoExpHumanUndoRedo::BeginTransaction("Both");
    const auto transaction = MakeRef<ZYRVivoExpHumanEditionPostureTransaction>(data->inst_provider);
    transaction->ScanOriginPosture();
    BendElbow(1);
    // Removing the posture between the scans puts a change of features and a change of pose into
    // the same step, so one undo has to bring back both.
    feat.posture_set->Remove(posture);
    transaction->ScanTargetPosture();
    ZYRVivoExpHumanUndoRedo::EndTransaction(data->inst_provider, transaction);

    ASSERT_EQ(undo.GetUndoCount(), 2u);
    undo.Undo();
    EXPECT_EQ(Elbow(), 0);
    EXPECT_EQ(feat.posture_set->GetChildAtPosition(1)->GetAlias(), "Rest");
    // The first undo left the new name in place; only this one reaches the rename.
    undo.Undo();
    EXPECT_EQ(posture->GetAlias(), "Posture.1");
}

TEST_F(PLM, UndoingACreationEndsTheHumansCommandAndLetsTheHumanGoWithItsStep) {
    // Opened before the human exists, so that its creation and its place in the document both fall
    // into this step.
    OpenUndoStep("Test", "Create");
    HumanData* second = HanPLMFactory::InstanciateHuman();
    // A weak reference, so that the test does not itself keep the occurrence alive; the last check
    // depends on that.
    const WeakRef<ZYRIPLMNavOccurrence> placed = document.GetRoot()->AddProduct(second->dataRef);
    ZYRUnicodeString error;
    // A template that cannot be loaded leaves the human without a valid body, but the same
    // HumanData can be given another template afterwards.
    EXPECT_FALSE(HanPLMFactory::CreateHuman(second, CreateHumanTemplate(FigureKind::Fixed, "/none.han"), &error));
    EXPECT_THAT(error, testing::HasSubstr("none.han"));
    EXPECT_FALSE(second->valid);
    ASSERT_TRUE(HanPLMFactory::CreateHuman(second, DefaultHumanTemplate(true)));
    EXPECT_EQ(placed->GetAlias(), "Human.2");
    EXPECT_EQ(HanPLMServices::GetZYRIPLMNavRepOccurrences(placed).size(), 1u);

    auto* command = new ZYRCommand();
    second->editingCommand = command;
    int removals = 0;
    const Subscription subscription =
        Subscribe(second->dataRef->feat.root, ZYRHumanDataContainerRemoving::ClassName(), [&] { ++removals; });
    undo.Undo();
    EXPECT_EQ(removals, 1);
    // The undo asks the command to end rather than deleting it on the spot, so the pointer can
    // still be queried here.
    EXPECT_TRUE(command->IsDestructionRequested());
    undo.Redo();
    EXPECT_TRUE(HanPLMServices::GetPathElement(HanPLMServices::GetBone(second->dataRef->feat.root, "L_Hand")));

    undo.Undo();
    // As long as the undone step can be redone, it keeps the human. Emptying the stack drops the
    // step, and the occurrence goes with it.
    undo.Empty();
    EXPECT_FALSE(placed);
}

TEST_F(PLM, ANewBodyKeepsTheHumansPosturesAndBones) {
    // Both features are taken before the body is replaced, so the later checks are about the very
    // same objects and not about new ones of equal name.
    const Ref<ZYRISpecObject> posture = AddPosture(1), hand = Bone(JointId::Hand);
    ASSERT_TRUE(HanPLMFactory::CreateHuman(data, DefaultHumanTemplate(true)));
    EXPECT_TRUE(data->skeleton->female);
    EXPECT_EQ(Bone(JointId::Hand), hand);
    // The old body's representation has to be gone, leaving the new one as the only child.
    EXPECT_THAT(data->dataRef->GetRep()->GetChildren(), ElementsAre(data->human->GetRep()));
    // The posture was stored with the elbow at 1 on the old body, and has to give the same angle
    // on the new skeleton.
    EXPECT_EQ(HanPLMServices::UpdateRTHumanFromPostureFeature(data, posture), S_OK);
    EXPECT_DOUBLE_EQ(Elbow(), 1);
}

TEST_F(PLM, SelectedBonesCountOncePerPairOnRequestAndOnlyForTheirHuman) {
    const HumanData* other = HanPLMServices::GetHumanData(HanPLMFactory::AddHuman(DefaultHumanTemplate(true)));
    const int right = JointId::Right(JointId::Hand);
    // The selection mixes a right hand, a neck and the head of another human; the left hand is
    // added last, as a path element.
    Select({Bone(right), Bone(JointId::Neck), HanPLMServices::GetBone(other->dataRef->feat.root, "J_Head")});
    editor->GetCSO()->AddElement(MakeRef<ZYRPathElement>(Bone(JointId::Hand)));

    EXPECT_THAT(HanPLMServices::GetBonesFromCSO(data, false),
                ElementsAre(&Joint(right), &Joint(JointId::Neck), &Joint(JointId::Hand)));
    // When pairs count once, the bone selected first stands for both: the right hand stays and the
    // left one is dropped. The other human's head is missing from both results.
    EXPECT_THAT(HanPLMServices::GetBonesFromCSO(data, true), ElementsAre(&Joint(right), &Joint(JointId::Neck)));
    EXPECT_EQ(HanPLMServices::GetCurrentHuman(), data);
}

TEST_F(PLM, AMechanismThatHoldsTwoBonesIsAMultipleConnection) {
    const auto mechanism = CreateHumanFeature(HumanFeatureType::kLinkToMechanism, feat.kin_connection_set, "Link");
    const auto link = [&](const char* joint) {
        mechanism->Append(MakeRef<ZYRISpecObject>(ZYRMetaClass::Declare(HumanFeatureType::kLinkToMechPart), joint, ""));
    };
    // Passed to both calls, yet it ends with exactly two joints, so nothing from the first call is
    // left over.
    JointList held;
    link("L_Hand");
    EXPECT_FALSE(HanPLMServices::MultiConnectionExists(data, held));
    link("L_Foot");
    EXPECT_TRUE(HanPLMServices::MultiConnectionExists(data, held));
    EXPECT_THAT(held, ElementsAre(&Joint(JointId::Hand), &Joint(JointId::Foot)));
}

TEST_F(PLM, CompilingBlendsFromEachPostureToTheNextInItsOwnTime) {
    const SpecObjectArray keys = {AddPosture(0), AddPosture(1), AddPosture(0.5)};
    // Shortens the blend into the third posture alone.
    keys[2]->SetDouble("blend_time", 0.2);
    ZYRRTHumanAnimationData animation;
    ASSERT_EQ(HanPLMServices::CompileAnimationFromPostures(data, keys, 10, animation), S_OK);
    // At 10 frames a second: the first posture itself, 10 frames for the second blend target at
    // the usual one second, and 0.2 * 10 = 2 frames for the third.
    ASSERT_EQ(animation.postures.size(), 1u + 10 + 2);
    EXPECT_DOUBLE_EQ(animation.timeStep, 0.1);

    // Frame 4 is 4/10 of the way from 0 to 1, so 0.4; frame 11 is halfway from 1 to 0.5, so 0.75.
    for (const auto& [frame, elbow] : {std::pair(0, 0.0), {4, 0.4}, {10, 1.0}, {11, 0.75}, {12, 0.5}}) {
        const std::vector<double>& values = animation.postures[frame];
        // The last three values of a frame are not joint angles and are cut off before the
        // skeleton gets them.
        data->skeleton->SetJointsLEulerAngles(std::span(values).first(values.size() - 3));
        EXPECT_NEAR(Elbow(), elbow, 1e-12) << frame;
    }
}

TEST_F(PLM, AnAttachedProductFollowsPosesMovesAndTheirUndoAndKeepsTheUsersShift) {
    ZYRIPLMNavOccurrence* box = document.FindProduct("Box");
    // The box's position as seen from the hand: the inverse of the hand's place in the document,
    // times that of the box. It stays constant as long as the box follows the hand.
    const auto onHand = [&] {
        return (occurrence->GetAbsPosition() * Joint(JointId::Hand).GetJointWMatrix()).Inverse() *
               box->GetAbsPosition();
    };
    const ZYRMathTransformation start = box->GetAbsPosition(), grip = onHand();
    // The root product is refused.
    EXPECT_FALSE(HanPLMServicesConnection::AttachProduct(Bone(JointId::Hand), document.GetRoot()));
    HanPLMServicesConnection::AttachProduct(Bone(JointId::Foot), box);
    // Attaching the box to a second bone replaces the first connection, so one remains.
    HanPLMServicesConnection::AttachProduct(Bone(JointId::Hand), box);
    EXPECT_EQ(ZYRRTHumanConnectionEngine::Get().GetConnectionCount(data), 1u);

    PoseAsOneStep([&] { BendElbow(1); });
    OpenUndoStep("Test", "Walk");
    occurrence->SetPosition(ZYRMathTransformation(ZYRMathJ * 500));
    EXPECT_TRUE(IsNear(onHand(), grip, 1e-6));

    OpenUndoStep("Test", "Shift");
    // Moves the box by hand, 50 along K in its parent's frame. The next pose has to keep this new
    // grip and not snap back to the first one.
    box->SetPosition(ZYRMathTransformation(ZYRMathK * 50) * box->GetPosition());
    const ZYRMathTransformation shifted = onHand();
    PoseAsOneStep([&] { BendElbow(2); });
    EXPECT_TRUE(IsNear(onHand(), shifted, 1e-6));

    // Unwinds and replays the whole stack twice, since a connection that came back from the first
    // redo must be undone and redone just as well. Fully undone, the box is at its start and
    // unconnected.
    for (int round = 0; round < 2; ++round) {
        while (undo.Undo()) continue;
        EXPECT_TRUE(IsNear(box->GetAbsPosition(), start, 1e-6));
        EXPECT_EQ(ZYRRTHumanConnectionEngine::Get().GetConnectionCount(data), 0u);
        while (undo.Redo()) continue;
        EXPECT_TRUE(IsNear(onHand(), shifted, 1e-6));
    }
}

}  // namespace

namespace {

// The recorder knows its client's notifications by class name only; these stand in for the library's.
class ZYRHumanStartFromClientCmdNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanStartFromClientCmdNotification, ZYRNotification);
};
class ZYRHumanStopFromClientCmdNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRHumanStopFromClientCmdNotification, ZYRNotification);
};

class Recorder : public PLM {
protected:
    // With the clock frozen, time passes only through Clock::Advance, which makes the number of
    // samples predictable.
    Recorder() { Clock::Freeze(); }
    ~Recorder() override {
        // Pending idle calls run here, before the base class and the human it holds are destroyed.
        ZYRApplication::RunIdleCalls();
        Clock::Freeze(false);
    }
    ZYRCommand* StartRecorder(std::initializer_list<ZYRAfrCommandHeaderArgs::Arg> args) {
        ZYRCommandHeader::Create({"RecordHdr", "", "ZYRHumanRecordAnimationCmd", ""});
        return ZYRAfrStartCommand("RecordHdr", args);
    }
    void Send(ZYRCommand* recorder, ZYRNotification&& notification) {
        recorder->SendNotification(recorder, notification);
    }
    std::size_t Animations() const { return feat.animation_set->GetChildren().size(); }
};

TEST_F(Recorder, SamplesTheMovingHumanFromStartToStopAsOneAnimationAndOneStep) {
    // Weak, because the command ends by itself and the test has to see it go.
    const WeakRef<ZYRCommand> recorder =
        StartRecorder({{"ErgoHumanOccurrence", occurrence}, {"MaxRecordFPS", Box(30)}});
    ASSERT_TRUE(recorder);
    Clock::Advance(1);  // nothing is recorded before the start
    Send(recorder.Get(), ZYRHumanStartFromClientCmdNotification());
    // 90 steps of 1/30 s make three seconds, which is 90 intervals and 91 samples counting the one
    // at the start. The checks allow one more or less, since 1/30 is not exact in binary.
    for (int frame = 0; frame < 90; ++frame) {
        BendElbow(frame * 0.01);
        Clock::Advance(1.0 / 30);
    }
    // Taken after the motion and before the stop, so the difference below is the one step made by
    // the finished recording.
    const std::size_t steps = undo.GetUndoCount();
    Send(recorder.Get(), ZYRHumanStopFromClientCmdNotification());
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(recorder) << "it ends once it has made its animation";

    ASSERT_EQ(Animations(), 1u);
    ZYRISpecObject* animation = feat.animation_set->GetChildren().front();
    const SpecObjectArray keys = animation->GetChildren();
    EXPECT_NEAR(double(keys.size()), 91, 1);
    const ZYRRTHumanAnimationData* frames = Query<ZYRIHumanAnimation>(animation)->GetAnimationData();
    ASSERT_TRUE(frames);
    EXPECT_NEAR(double(frames->postures.size()), 91, 1);
    EXPECT_NE(frames->postures.front(), frames->postures.back()) << "the elbow bent meanwhile";
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(undo.GetUndoTitle(), "Record animation");
    undo.Undo();
    EXPECT_EQ(Animations(), 0u);
}

TEST_F(Recorder, RecordsAtThirtyFramesASecondWithoutARateAndNothingWithoutAStart) {
    const WeakRef<ZYRCommand> recorder = StartRecorder({{"ErgoHumanOccurrence", occurrence}});
    Send(recorder.Get(), ZYRHumanStartFromClientCmdNotification());
    Clock::Advance(1);
    Send(recorder.Get(), ZYRHumanStopFromClientCmdNotification());
    ASSERT_EQ(Animations(), 1u);
    // One second at 30 frames a second: 30 intervals and the sample at the start.
    EXPECT_EQ(feat.animation_set->GetChildren().front()->GetChildren().size(), 31u);

    // Stopped during a countdown, before any start: no animation, and it ends all the same.
    const WeakRef<ZYRCommand> early = StartRecorder({{"ErgoHumanOccurrence", occurrence}, {"MaxRecordFPS", Box(60)}});
    Send(early.Get(), ZYRHumanStopFromClientCmdNotification());
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(early);
    EXPECT_EQ(Animations(), 1u);

    // Started without arguments, it has no human to follow.
    const WeakRef<ZYRCommand> alone = StartRecorder({});
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(alone) << "without a human it ends at once";
}

}  // namespace
