/*
 * Exercises the posing section of a human through its sliders, buttons and bone selection, and
 * checks joint angles, skin, labels and undo steps. The selection decides what a slider means:
 * degrees for a joint or a mirrored pair, shares of the limits for several joints or the whole
 * body. Mirror, switch and reset run as blends of about 0.25 s, which the tests stop half way or
 * let finish by advancing the clock. Direct changes through the fixture leave no undo step, so the
 * step counts reflect the section alone.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "command/Undo.h"
#include "frame/Layout.h"
#include "posing/panel/ZYRHumanBonesManipCmd.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "posing/panel/ZYRRTHumanBehavior.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using namespace JointId;

class PosingSection : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        OpenPosture();
    }

    /// A row's widgets are numbered after the axis of its degree.
    std::string Part(const char* prefix, int joint, Degree degree = Degree::Flexion) const {
        return std::string("BoneManipCtl/") + prefix + std::to_string(IndexOf(Joint(joint).GetAxis(degree)));
    }
    // The slider spans -180° to 180°, so 0° is its middle and 90° lies at 270 / 360 = 0.75. This
    // holds only while the row shows degrees, not shares.
    void SlideToDegrees(int joint, double degrees) { DragSlider(Part("SliderRow", joint), (degrees + 180) / 360); }

    double Flexion(int joint) const { return ToDegrees(Joint(joint).GetFAPAngles().flexion); }
    // Measured against the upper limit, so it fits flexion of 0 or more: 58° of the forearm's 145°
    // is 0.4.
    double FlexionShare(int joint) const {
        return ToRadians(Flexion(joint)) / Joint(joint).GetRange(Degree::Flexion).high;
    }
    // Sets the angle past the section and records no undo step, which the tests use to prepare a
    // posture that Undo will not touch.
    void Flex(int joint, double degrees) {
        Joint(joint).SetFAPAngles(ToRadians(degrees), 0, 0, false);
        human->human->UpdateSkinningVisu();
    }

    // Copied into a vector, so that it stays a snapshot while the mesh goes on changing.
    std::vector<ZYRMathPointf> Skin() const {
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        return {positions.begin(), positions.end()};
    }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }
};

TEST_F(PosingSection, ASliderTurnsTheClickedBoneUpToItsLimitAsOneStep) {
    Screenshot("posing-nothing-selected");
    EXPECT_EQ(Text("SelectionLabel"), "No selection: the whole body");
    EXPECT_EQ(Text(Part("LabelRow", Hips)), "0 %");
    EXPECT_FALSE(IsEnabled("MirrorBtn"));
    EXPECT_FALSE(IsShown("UseJointLimitsCheckBox"));

    ClickBone(Forearm);
    EXPECT_EQ(Text("SelectionLabel"), Joint(Forearm).GetDisplayName());
    EXPECT_TRUE(IsEnabled("MirrorBtn"));
    EXPECT_FALSE(IsShown(Part("SliderRow", Forearm, Degree::Abduction)));
    EXPECT_LT(BoundsOf(Part("SliderRow", Forearm)).y, BoundsOf(Part("SliderRow", Forearm, Degree::Pronation)).y);

    const std::vector<ZYRMathPointf> skinAtRest = Skin();
    const std::size_t steps = Steps();
    // The far end of the slider asks for more than the joint allows, and the angle stops at the
    // limit of 145°.
    SlideToDegrees(Forearm, 180);
    Screenshot("posing-forearm");
    EXPECT_NEAR(Flexion(Forearm), 145, 0.1);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), "145°");
    EXPECT_FALSE(Joint(Forearm).failedToLimits);
    EXPECT_NE(Skin(), skinAtRest);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Turn joint");

    Undo();
    EXPECT_EQ(Skin(), skinAtRest);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), "0°");
}

TEST_F(PosingSection, TheSelectionChoosesTheSlidersAndTheOptions) {
    ClickBone(Forearm);
    ClickBone(Right(Forearm), Keyboard::Ctrl);
    SlideToDegrees(Right(Forearm), 60);
    EXPECT_NEAR(Flexion(Right(Forearm)), 60, 3);
    EXPECT_TRUE(Joint(Forearm).IsMirrored()) << "a selected pair moves together, even without symmetry";

    // A joint outside the pair turns the row from degrees into shares, since one angle no longer
    // fits them all.
    ClickBone(Spine2, Keyboard::Ctrl);
    EXPECT_TRUE(Text(Part("LabelRow", Forearm)).ends_with("%"));

    ClickEffector(MemberId::LeftLeg);
    Screenshot("posing-effector");
    EXPECT_FALSE(IsShown("BoneManipCtl"));
    EXPECT_TRUE(IsShown("ConstraintExpander"));
    EXPECT_FALSE(IsShown("LookAtExpander"));
    // The count must stay at one when the selection changes, so each tool has to withdraw its
    // banner before the next one adds its own.
    EXPECT_EQ(HanUIServices::GetRegisteredCommands("HanTopBannerCmd").size(), 1u);

    ClickHandle({SkeletonGroup::LookAt});
    EXPECT_TRUE(IsShown("LookAtExpander"));
    EXPECT_FALSE(IsEnabled("MirrorBtn"));

    ClickBone(Spine2);
    EXPECT_EQ(Text("BoneManipCtl/Row1Text"), "Backward / forward");
    EXPECT_FALSE(IsShown("ConstraintExpander") || IsShown("LookAtExpander"));
    EXPECT_EQ(HanUIServices::GetRegisteredCommands("HanTopBannerCmd").size(), 1u);
    EXPECT_EQ(Text("BannerTitle"), "Turning a bone") << "the effector's tip gave way to the bone's";
}

TEST_F(PosingSection, SeveralJointsShowTheirMeanShareAndMoveToTheSameShare) {
    // Shares of 0.4 and 0.6 have the mean 0.5. The ≈ in the label marks that the joints differ,
    // and goes away once they agree.
    Flex(Forearm, 0.4 * 145);
    Flex(Spine2, 0.6 * 30);
    ClickBone(Forearm);
    ClickBone(Spine2, Keyboard::Ctrl);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), "≈50 %");

    // A slider of shares runs from -100 % to 100 %, so 0.85 means 2 * 0.85 - 1 = 0.7.
    DragSlider(Part("SliderRow", Forearm), 0.85);
    EXPECT_NEAR(FlexionShare(Forearm), 0.7, 0.02);
    EXPECT_NEAR(FlexionShare(Spine2), FlexionShare(Forearm), 1e-9);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), std::to_string(std::lround(100 * FlexionShare(Spine2))) + " %");

    Undo();
    // The joints had different shares before the drag, so the undo has to restore each one and not
    // their mean.
    EXPECT_NEAR(FlexionShare(Spine2), 0.6, 1e-9);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), "≈50 %");
}

TEST_F(PosingSection, SharesCountAgainstTheLimitOnTheirSideOrAHalfTurn) {
    const auto percent = [&](const JointList& joints) {
        return ZYRHumanBonesManipCmd::GetFAPAnglesPercentage(joints).flexion.value;
    };
    Flex(Right(UpperArm), -35);
    // A negative angle counts against the lower limit: -35° is half of -70°. The calf, at rest,
    // then halves the mean to -25.
    EXPECT_EQ(percent({&Joint(Right(UpperArm))}), -50);
    EXPECT_EQ(percent({&Joint(Right(UpperArm)), &Joint(Calf)}), -25);
    Flex(Forearm, 90);
    // Without limits a half turn takes their place, and 90 of 180 is 50 %.
    Joint(Forearm).HandleLimits(Degree::Flexion, false);
    EXPECT_EQ(percent({&Joint(Forearm)}), 50);
}

TEST_F(PosingSection, QuickSelectorsFollowTheSymmetryAndTheirSliderClosesTheHand) {
    Click("RightHandQuickSelector");
    // The row belongs to the thumb, but all of the selected hand follows to the same share, the
    // index finger included. The left hand stays open because symmetry is still off.
    DragSlider(Part("SliderRow", Right(Thumb1)), 1);
    EXPECT_NEAR(FlexionShare(Right(Index2)), 1, 1e-6);
    EXPECT_EQ(Flexion(Index2), 0);

    Click("FooterSection/SymmetryBtn");
    EXPECT_FALSE(IsShown("LeftHandQuickSelector") || IsShown("RightHandQuickSelector"));
    Click("BothHandsQuickSelector");
    // Both hands together, so 15 bones on each side.
    EXPECT_EQ(HanPLMServices::GetBonesFromCSO(human, false).size(), 30u);
    Click("BodyQuickSelector");
    Screenshot("posing-body-selected");
    EXPECT_EQ(HanPLMServices::GetBonesFromCSO(human, false).size(), Skeleton().listJointsNoEndsite.size());
}

TEST_F(PosingSection, SwitchingLimitsOnBringsTheJointBack) {
    ClickBone(Forearm);
    const std::size_t steps = Steps();
    Click(Part("Button", Forearm));
    EXPECT_FALSE(Joint(Forearm).IsLimitsEnabled(Degree::Flexion));
    EXPECT_FALSE(IsChecked("UseJointLimitsCheckBox"));
    EXPECT_EQ(Steps(), steps + 1);

    // This angle is possible only with the limits off. Switching them on brings it to the nearest
    // allowed value, which is 0.
    Flex(Forearm, -40);
    Click("UseJointLimitsCheckBox");
    EXPECT_NEAR(Flexion(Forearm), 0, 1e-6);
    EXPECT_TRUE(IsChecked(Part("Button", Forearm)));
    EXPECT_EQ(Steps(), steps + 1) << "the section's own box records no step";

    // Joints that disagree show a mixed box, and a click on it limits them all.
    Click("UseJointLimitsCheckBox");
    Flex(Forearm, -40);
    ClickBone(Spine2, Keyboard::Ctrl);
    EXPECT_TRUE(Text(Part("LabelRow", Forearm)).ends_with("%"));
    // Unlike the section's own box, the row's button records a step, and that step also holds the
    // angle: Undo brings back the -40° that the limit had removed.
    Click(Part("Button", Forearm));
    EXPECT_TRUE(Joint(Forearm).IsLimitsEnabled(Degree::Flexion) && Joint(Spine2).IsLimitsEnabled(Degree::Flexion));
    EXPECT_NEAR(Flexion(Forearm), 0, 1e-6);
    Undo();
    EXPECT_NEAR(Flexion(Forearm), -40, 1e-6);
}

TEST_F(PosingSection, LocalConstraintsFollowASliderOnBothSides) {
    for (const int id : {MemberId::LeftArm, MemberId::RightArm}) {
        ZYRRTHumanCCDIKMember& arm = *Skeleton().GetMemberIK(id);
        // Each hand is tied to the hips at the place where it is now. Unless the constraint moves
        // along with the slider, its target and the hand would end up apart.
        arm.setConstraint(
            MakeRef<ZYRRTHumanSkeletonIKLocalConstraint>(Skeleton(), id, true, false, Hips, arm.GetTargetWMatrix()));
    }
    // Symmetry makes the one slider bend both arms, so both constraints have to follow.
    Click("FooterSection/SymmetryBtn");
    ClickBone(Forearm);
    SlideToDegrees(Forearm, 90);

    EXPECT_NEAR(Flexion(Forearm), 90, 3);
    for (const int id : {MemberId::LeftArm, MemberId::RightArm}) {
        const ZYRRTHumanCCDIKMember& arm = *Skeleton().GetMemberIK(id);
        EXPECT_LT(Distance(arm.getConstraint()->GetTargetWPosition(), arm.GetTargetWMatrix().GetOrigin()), 0.01);
    }
}

TEST_F(PosingSection, ALockedRootMotionHoldsThroughSlidersAndBlends) {
    // With the foot as the fixed point of the motion, bending the calf has to move the hips
    // instead.
    Skeleton().SetRootMotionChildID(Foot);
    Skeleton().SetRootMotionOffsetLocked(true);
    const ZYRMathPoint foot = PositionOf(Foot), hips = PositionOf(Hips);

    ClickBone(Calf);
    SlideToDegrees(Calf, 60);
    EXPECT_LT(Distance(PositionOf(Foot), foot), 0.01);
    EXPECT_GT(Distance(PositionOf(Hips), hips), 100);

    Click("ResetBtn");
    Advance(0.1);
    // Checked in the middle of the blend as well, because the foot must hold in each frame and not
    // only in the last.
    EXPECT_LT(Distance(PositionOf(Foot), foot), 0.01);
    Advance(0.2);
    EXPECT_LT(Distance(PositionOf(Hips), hips), 0.01);
}

TEST_F(PosingSection, MirrorSwitchAndResetAreAnimatedAndOneStepEach) {
    Flex(Forearm, 80);
    ClickBone(Forearm);
    const std::size_t steps = Steps();
    Click("MirrorBtn");
    // Half of the blend's 0.25 s, so about half of the 80°. The step is recorded only when the
    // blend has ended.
    Advance(0.125);
    EXPECT_NEAR(Flexion(Right(Forearm)), 40, 8);
    EXPECT_EQ(Steps(), steps);
    Advance(0.15);
    EXPECT_NEAR(Flexion(Right(Forearm)), 80, 1e-6);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Mirror posture");
    Undo();
    EXPECT_EQ(Flexion(Right(Forearm)), 0);

    Click("SwitchBtn");
    Advance(0.3);
    // A switch swaps the two sides, where the mirror above copied one to the other.
    EXPECT_NEAR(Flexion(Forearm), 0, 1e-6);
    EXPECT_NEAR(Flexion(Right(Forearm)), 80, 1e-6);
    EXPECT_EQ(Text(Part("LabelRow", Forearm)), "0°");

    Flex(Thigh, 30);
    // A click beside the human leaves no bone selected, so the reset covers the whole body,
    // including the thigh and the right forearm.
    ClickAt({20, 200});
    Click("ResetBtn");
    Advance(0.3);
    for (const double angle : Skeleton().GetJointsLEulerAngles()) ASSERT_NEAR(angle, 0, 1e-9);
    // The mirror's step was undone, which leaves one for the switch and one for the reset.
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(PosingSection, UndoWaitsForTheBlendAndThenTakesItBack) {
    Flex(Forearm, 80);
    ClickBone(Calf);
    SlideToDegrees(Calf, 60);
    ClickAt({20, 200});
    const std::size_t steps = Steps();
    Click("ResetBtn");
    Advance(0.1);
    // Pressed during the blend, Undo neither stops it nor takes back the slider's step before it.
    // The blend runs to its end and then becomes a step of its own.
    Undo();
    EXPECT_EQ(Steps(), steps) << "the blend's step is still open";
    Advance(0.2);
    EXPECT_NEAR(Flexion(Calf), 0, 1e-6);
    EXPECT_EQ(UndoTitle(), "Reset posture");

    Undo();
    EXPECT_NEAR(Flexion(Calf), 60, 1);
    EXPECT_NEAR(Flexion(Forearm), 80, 1e-6);
    Undo();
    EXPECT_EQ(Flexion(Calf), 0);
    // The forearm was bent directly and not by a step, so undoing the calf's slider leaves it at
    // 80°.
    EXPECT_NEAR(Flexion(Forearm), 80, 1e-6);
}

TEST_F(PosingSection, ABlendThatIsNotAnimatedStillUndoes) {
    Flex(Forearm, 80);
    // With this variable set the reset takes effect within the click, with no time to pass. It
    // belongs to the whole process, so it is removed right after the click, before it can reach
    // other tests.
    setenv("WBR_PVN_IN", "1", 1);
    Click("ResetBtn");
    unsetenv("WBR_PVN_IN");
    EXPECT_NEAR(Flexion(Forearm), 0, 1e-9);
    Undo();
    EXPECT_NEAR(Flexion(Forearm), 80, 1e-9);
}

TEST_F(PosingSection, ClosingThePanelStopsABlendWithoutAStep) {
    Flex(Forearm, 80);
    const std::size_t steps = Steps();
    Click("ResetBtn");
    Advance(0.125);
    // The button that opens the panel also closes it. The human stays where the blend had brought
    // it, and no step is left for the unfinished change.
    PressHeader(kEditionButton);
    const double reached = Flexion(Forearm);
    Advance(1);
    EXPECT_NEAR(reached, 40, 8);
    EXPECT_EQ(Flexion(Forearm), reached);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty());
}

TEST_F(PosingSection, ClosingThePanelInASliderDragKeepsWhatItDidAsOneStep) {
    ClickBone(Forearm);
    const std::string slider = Part("SliderRow", Forearm);
    const Bounds bounds = BoundsOf(slider);
    const std::size_t steps = Steps();
    // The drag is done by hand because the panel has to close while the button is still down. From
    // the middle to three quarters of the width is 0° to 90°.
    MoveTo({bounds.width / 2, bounds.height / 2}, slider);
    Press();
    MoveTo({bounds.width * 3 / 4, bounds.height / 2}, slider);
    const double reached = Flexion(Forearm);
    EXPECT_GT(reached, 30);

    human->editingCommand->RequestDelayedDestruction();
    // The command is destroyed with a delay, and this lets that happen. The move and the release
    // that follow then come after the slider has gone, and must change nothing.
    Settle();
    MoveTo({20, 200});
    Release();
    EXPECT_EQ(Flexion(Forearm), reached);
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty());
    // Unlike an interrupted blend, an interrupted drag keeps its result as a step that can be
    // undone.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Turn joint");
    Undo();
    EXPECT_EQ(Flexion(Forearm), 0);
}

TEST_F(PosingSection, ClosingTheDocumentDuringABlendEndsEverything) {
    ClickBone(Forearm);
    // A weak reference does not keep the occurrence alive, so it shows at the end whether the
    // running blend or a command still held on to it.
    const WeakRef<ZYRIPLMNavOccurrence> man = occurrence;
    Click("ResetBtn");
    Advance(0.1);
    ZYRFrmLayout::GetCurrentLayout()->CloseEditor(Editor());
    Advance(1);
    EXPECT_TRUE(HanUIServices::GetRegisteredCommands().empty());
    EXPECT_FALSE(man);
}

TEST_F(PosingSection, ExpandersAreRememberedOverARestart) {
    // Both start open, and the click folds them. The hand presets are left alone, to show that
    // each expander is remembered by itself.
    Click("SelectionExpanderHeader");
    Click("BodyPresetExpanderHeader");
    Restart();
    OpenPosture();
    EXPECT_FALSE(IsShown("MirrorBtn") || IsShown("BodyListViewTab"));
    EXPECT_TRUE(IsShown("HandListViewTab"));
}

TEST_F(PosingSection, ItWarnsWhenTheBodyHidesTheHandles) {
    PressHeader(kEditionButton);
    setenv("ZYRAllZBufferElements", "1", 1);
    ExpectPopup();
    // The occurrence is selected again so that the header button, which closed the panel above,
    // opens it on this human.
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(1);

    const auto hipCubeIsPicked = [&] {
        // Picks at the pixel where the hips are drawn and asks whether the skeleton, rather than
        // the body in front of it, was hit.
        const ZYRPickPath picked = Viewer()->Pick(Viewer()->GetPixelFromPoint(PositionOf(Hips)).value());
        return Display().RepIsInSkeletonBagrep(picked.GetCurrentRep());
    };
    EXPECT_FALSE(hipCubeIsPicked());
    // Nothing else happens between the two picks, so the setting has to be read anew and not only
    // when the panel opens.
    unsetenv("ZYRAllZBufferElements");
    EXPECT_TRUE(hipCubeIsPicked());
}

TEST_F(PosingSection, ItAlsoWorksInAWindowOfItsOwn) {
    // The usual panel is closed first, so that the section below is the only one for this human.
    PressHeader(kEditionButton);
    auto* owner = new ZYRHumanBaseCmd(nullptr, ZYRCommandMode::Parallel);
    owner->SetHuman(occurrence, human);
    const WeakRef section = new ZYRHumanPosingSectionCtl(owner);
    section->Activate(owner, nullptr);
    // A second activation must be harmless and report that there was nothing to do.
    EXPECT_EQ(section->Activate(owner, nullptr), ZYRStatusChange::NothingToDo);
    ASSERT_EQ(section->CreateMainPanel(OnClose::EndCommand), S_OK);
    Settle();

    Click("FooterSection/SymmetryBtn");
    EXPECT_TRUE(IsShown("BothHandsQuickSelector"));
    ClickBone(Forearm);
    SlideToDegrees(Forearm, 90);
    EXPECT_NEAR(Flexion(Right(Forearm)), 90, 3);

    // It ends whole even when its human is no longer valid.
    human->valid = false;
    CloseWindow("MirrorBtn");
    // The flag is restored before the checks, so only the closing runs with an invalid human.
    // Closing the window has to end the section and also its manipulator in the 3D view.
    human->valid = true;
    EXPECT_FALSE(section);
    EXPECT_FALSE(ZYRHumanSkeleton3DManipCmd::Of(human));
}

TEST_F(PosingSection, AHumanIsBalancedWhileItsWeightIsOverItsFeet) {
    const ZYRRTHumanBehavior behavior(human, *occurrence);
    // Turned and moved away from the origin, the human is still balanced: its weight is compared
    // with its own feet, wherever it stands.
    occurrence->SetAbsPosition(ZYRMathTransformation::Rotation({900, 0, 0}, ZYRMathK, 1));
    EXPECT_TRUE(behavior.isBalanced());

    // The plus turns the enumerator into an int, so that both elements of the list have the same
    // type.
    for (const int joint : {+UpperArm, Right(UpperArm)}) Flex(joint, 90);
    for (const int joint : {+Thigh, Right(Thigh)}) Flex(joint, 80);
    // Arms, thighs and hips bent together bring the weight away from above the feet.
    Flex(Hips, 80);
    EXPECT_FALSE(behavior.isBalanced());

    // Three zero angles for each joint restore the rest posture, so the raised position alone
    // decides the last check: feet 300 above the ground carry nothing.
    Skeleton().SetJointsLEulerAngles(std::vector<double>(3 * Count));
    human->human->UpdateSkinningVisu();
    occurrence->SetAbsPosition(ZYRMathTransformation(ZYRMathVector(0, 0, 300)));
    EXPECT_FALSE(behavior.isBalanced());
}

}  // namespace
