/*
 * Runs the human services against a document with one human and checks what they leave behind as
 * well as what they return. Most tests share a fixture that supplies the document, the editor, the
 * human's features and skeleton, and the undo stack. A typical test sets up a selection or a
 * feature, calls a service, compares the model, and then undoes the work to show that the call
 * made exactly the steps it should. Refused calls are checked for leaving no trace. Switches and
 * replaced functions are shared by the process, so tests set them for a limited scope or restore
 * them.
 */
#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "core/Dictionary.h"
#include "core/Files.h"
#include "frame/Drop.h"
#include "frame/Menus.h"
#include "framework/ZYRHumanMoveOnCreateCmd.h"
#include "framework/ZYRModifyHuman.h"
#include "human/plm/Connections.h"
#include "human/plm/RenderingPanels.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/HumanMovable.h"
#include "model/Navigation.h"
#include "support/HumanFixture.h"
#include "widgets/Values.h"

using testing::ElementsAre;

namespace {

using Services = HumanFixture;
using Names = std::vector<std::string>;

// The text must be exactly four numbers with a single space between them, each of at most three
// characters. So 0001 is refused for its length, a doubled or trailing space for the empty number
// it creates, and 1 2 3 4 55 for its fifth number.
TEST(ColorText, NeedsFourShortNumbersUpTo255) {
    ZYRVidColor color;
    // A value of -1 is accepted and is stored as 255, as the comparison at the end shows.
    EXPECT_EQ(HanUIServices::ConvertStringToVidColor("255 128 -1 7", color), S_OK);
    for (const char* text : {"", "1 2 3", "1 2 3 ", "256 0 0 0", "0001 0 0 0", "1  2 3 4", "a 2 3 4", "1 2 3 4 55"}) {
        EXPECT_EQ(HanUIServices::ConvertStringToVidColor(text, color), E_INVALIDARG) << text;
    }
    // The colour still has the values of the first call, so none of the refused texts changed a
    // part of it.
    EXPECT_EQ(color, ZYRVidColor(255, 128, 255, 7));
}

TEST(PresetNames, AnEmptyQualifierEndsTheSearchAndAnUnknownKindTouchesNothing) {
    ZYRUnicodeString text = "kept";
    // The kind is checked before the output is touched, hence the text that was there stays.
    EXPECT_EQ(HanUIServices::GetNLSPresetPosture("055", PostureType(2), "Relaxed", text), E_FAIL);
    EXPECT_EQ(text, "kept");
    // With an empty qualifier the call succeeds even for a name that does not exist, and the text
    // comes back empty.
    EXPECT_EQ(HanUIServices::GetNLSPresetPosture("", PostureType::Hand, "Nobody", text), S_OK);
    EXPECT_EQ(text, "");
    text = "kept";
    // With a real qualifier the unknown name is a failure, but the text has been cleared by then.
    // A caller cannot count on its old text surviving this kind of failure.
    EXPECT_EQ(HanUIServices::GetNLSPresetPosture("055", PostureType::Body, "Nobody", text), E_FAIL);
    EXPECT_EQ(text, "");
    EXPECT_EQ(HanUIServices::GetNLSPresetPostureCategory("Nowhere", text), E_FAIL);
}

TEST_F(Services, TheSelectionIsSearchedFromEachLeafUp) {
    ZYRCSO* cso = editor->GetCSO();
    ZYRIPLMNavOccurrence* box = document.FindProduct("Box");
    // With nothing selected there is no current human, although the document has one.
    EXPECT_FALSE(HanUIServices::GetCurrentHumanActor());
    ZYRIPLMNavOccurrence* second = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
    // The selection mixes a product, a null, a bone of the first human and the second human
    // itself. The null must be skipped without making the call fail.
    ASSERT_EQ(
        HanUIServices::XSOHighlight(editor, {box, nullptr, Bone(JointId::Head), second}, EditorSet::Selection, true),
        S_OK);
    // The queries below still find what the call before selected, so this one has to succeed
    // without changing the selection.
    EXPECT_EQ(HanUIServices::XSOHighlight(editor, {}, EditorSet(3), true), S_OK);

    EXPECT_EQ(HanUIServices::GetCurrentSelectedProduct(cso), box);
    // The skeleton itself is not selected. It is found by going up from the selected head bone.
    EXPECT_EQ(HanUIServices::GetCurrentSelectedHumanFeature(cso, HumanFeatureType::kSkeleton), feat.skeleton);
    EXPECT_FALSE(HanUIServices::GetCurrentSelectedHumanFeature(cso, HumanFeatureType::kContentSet));
    // Two humans can be reached, the first through its head bone and the second directly, and the
    // second is the one expected.
    EXPECT_EQ(HanUIServices::GetCurrentHumanActor()->GetErgoHumanOccurrence(), second);
}

TEST_F(Services, UIActivationKeepsTheFirst128SelectedElementsInReverse) {
    ZYRCSO* cso = editor->GetCSO();
    // The elements are bare notifications that belong to no human, so they cannot influence which
    // human is found at the end.
    for (int i = 0; i < 200; ++i) cso->AddElement(MakeRef<ZYRPathElement>(MakeRef<ZYRNotification>()), Notify::Later);
    // This copy has to be taken before the activation, which rewrites the selection.
    const ZYRPathList before = cso->GetElements();
    HanUIServices::UIActivate(feat.root->GetPath(), cso, nullptr);

    // Activation applies to the object whose path was given, the root feature, and not to the
    // occurrence of the human that it belongs to.
    EXPECT_TRUE(HanUIServices::IsUIActivated(feat.root, editor));
    EXPECT_FALSE(HanUIServices::IsUIActivated(occurrence, editor));
    // Of the elements numbered 0 to 199, those from 127 down to 0 remain. In the reversed list
    // these are the last 128, which is why the range starts 128 before its end.
    EXPECT_EQ(cso->GetElements(), ZYRPathList(before.rend() - 128, before.rend()));
    // The selection names no human, so the answer comes from the activated root.
    EXPECT_EQ(HanUIServices::GetCurrentHumanActor()->alias, "Human.1");
}

// Each case has a single vertex, so the joint that moves it determines the candidate bones and its
// position decides between them.
TEST_F(Services, ThePickedBoneIsTheCandidateNearestToTheLineOfSight) {
    const auto originOf = [this](int id) { return Joint(id).GetJointWMatrix().GetOrigin(); };
    // One vertex, in front of `target`, that a single joint moves.
    const auto pick = [&](int joint, const ZYRMathPoint& target, double miss) {
        // Only the first joint is set, and the rest of the vertex keeps its defaults.
        FigureVertex vertex;
        vertex.joints[0] = static_cast<float>(joint);
        // The skin lies 30 in front of the target and the eye 2000 in front of it, on the same
        // axis. The picked point is given `miss` further out than the skin, so `miss` is exactly
        // its distance from the vertex.
        const ZYRMathPointf skinned = target + ZYRMathI * 30;
        return HanUIServices::getPickedBoneID(data->skeleton, {&vertex, 1}, {&skinned, 1}, target + ZYRMathI * 2000,
                                              target + ZYRMathI * (30 + miss));
    };
    const ZYRMathPoint forearm = Lerp(originOf(JointId::Forearm), originOf(JointId::Hand), 0.5);
    const ZYRMathPoint thigh = Lerp(originOf(JointId::Thigh), originOf(JointId::Calf), 0.5);
    // A distance of 39 still counts as a hit, while 45 in the last case does not, so the limit
    // lies between the two.
    EXPECT_EQ(pick(JointId::Forearm, forearm, 39), JointId::Forearm);
    // The hand moves the vertex, but the point is halfway along the forearm, so the forearm wins.
    // In the same way a vertex moved by the hips gives the thigh on the next line.
    EXPECT_EQ(pick(JointId::Hand, forearm, 0), JointId::Forearm);
    EXPECT_EQ(pick(JointId::Hips, thigh, 0), JointId::Thigh);
    // Too far from the vertex, the search gives -1 instead of a joint.
    EXPECT_EQ(pick(JointId::Forearm, forearm, 45), -1);
}

TEST_F(Services, APresetReachesOnlyTheChosenSideAndJoints) {
    // The dot in the folder's name is deliberate: the file's extension has to be looked for after
    // the last separator, or the path without an extension would be cut in the wrong place.
    ZYRCreateDirectory(ScratchPath("dir.old"));
    // The file is read word by word, as two BONE entries share a line. The NOTE and its numbers
    // must be skipped, and a bone that the skeleton does not have must not make the file fail.
    WriteScratchFile("dir.old/pose.qdp", "BONE L_Hand 0.25 0 0 NOTE x 1 2 3\nBONE R_Hand 0.5 0 0 BONE Nobody 1 1 1");
    ZYRRTHumanSkeletonJoint &left = Joint(JointId::Hand), &right = Joint(JointId::Right(JointId::Hand));
    // Each case gives the file as the caller names it, the side and the joints allowed to move,
    // and then the angle expected at the left and the right hand. An angle of 0 means that the
    // joint was not reached.
    const struct {
        const char* file;
        ESymValue side;
        JointList joints;
        double left, right;
    } cases[] = {
        {"dir.old/pose", ESymValue::Both, {&left, &right}, 0.25, 0.5},
        {"dir.old/pose.QDP", ESymValue::Left, {&left, &right}, 0.25, 0},
        {"dir.old/pose.txt", ESymValue::Right, {&left, &right}, 0, 0.5},
        {"dir.old/pose.qdp", ESymValue::Both, {&right}, 0, 0.5},
        {"dir.old/pose.qdp", ESymValue::Both, {}, 0, 0},
        {"dir.old/pose.qdp", ESymValue(3), {&left, &right}, 0, 0},
    };
    // The file on disk is pose.qdp throughout, while the cases name it without an extension, in
    // capitals or with .txt. An empty joint list or an unknown side moves nothing and yet
    // succeeds.
    for (const auto& test : cases) {
        // The distance from the start of the array is the index of the case, which a failure then
        // shows.
        SCOPED_TRACE(&test - cases);
        EXPECT_EQ(HanUIServices::SetPresetPosture(data->inst_provider, ScratchPath(test.file), test.joints, test.side,
                                                  "Wave"),
                  S_OK);
        EXPECT_EQ(left.GetJointLEulerAngles().x, test.left);
        EXPECT_EQ(right.GetJointLEulerAngles().x, test.right);
        // The step carries the preset's name even in the cases where no joint moves.
        EXPECT_THAT(undo.GetUndoTitle(), testing::EndsWith(" Wave"));
        // Undoing brings both hands back to 0, so each case starts from the same pose and its
        // zeros mean something.
        EXPECT_TRUE(undo.Undo());
    }
}

TEST_F(Services, AWorkObjectPosesTheHumanAsOneStepOrChangesNothing) {
    const Ref<ZYRISpecObject> posture = AddPosture(1);
    // The elbow is straightened again after the posture was stored with a bend of 1, so that
    // applying the posture makes a visible difference.
    BendElbow(0);
    const auto empty = CreateHumanFeature(HumanFeatureType::kAnimation, feat.animation_set, "FeatAnimation");
    const auto inWork = [this] { return HanPLMServices::GetInWorkObject(feat.root->GetFeatContainer()); };
    // A posture set is not a posture, so the argument is refused. The animation on the next line
    // has the right type but no content, which counts as a failure of the call.
    EXPECT_EQ(HanUIServices::DefinePostureInWorkObject(data, feat.posture_set), E_INVALIDARG);
    EXPECT_EQ(HanUIServices::DefineAnimationInWorkObject(data, empty), E_FAIL);
    // Neither call may leave a step to undo or an object in work.
    EXPECT_FALSE(undo.CanUndo() || inWork());

    EXPECT_EQ(HanUIServices::DefinePostureInWorkObject(data, posture), S_OK);
    EXPECT_DOUBLE_EQ(Elbow(), 1);
    EXPECT_EQ(inWork(), posture);
    // A single undo has to take back both the bend of the elbow and the choice of the work object.
    undo.Undo();
    EXPECT_EQ(Elbow(), 0);
    EXPECT_FALSE(inWork());
}

TEST_F(Services, ThePosturePictureLooksAlongTheScenesSightWhereverTheHumanFaces) {
    const auto picture = [this](const ZYRMathVector& sight, bool inViewerLight = false) {
        return HanUIServices::CreateImageForCurrentPosture(64, 64, data, occurrence, sight, inViewerLight);
    };
    // Counts the columns in which at least one pixel differs from the top left corner, which is
    // taken as background. The figure must therefore never cover that corner.
    const auto width = [](const ZYRPixelImage& image) {
        int columns = 0;
        for (int x = 0; x < 64; ++x) {
            bool covered = false;
            for (int y = 0; y < 64; ++y) covered |= image.GetPixel(x, y) != image.GetPixel(0, 0);
            columns += covered;
        }
        return columns;
    };
    // The corner shows the grey backdrop in the normal light, and in the viewer's light it is
    // fully transparent.
    EXPECT_EQ(picture(-ZYRMathI)->GetPixel(0, 0), (ZYRColorRGBA{116, 116, 116}));
    EXPECT_EQ(picture(-ZYRMathI, true)->GetPixel(0, 0).alpha, 0);
    EXPECT_GT(width(*picture(-ZYRMathI)), 35);
    // The human makes a quarter turn about a vertical axis that does not pass through its origin,
    // so it moves as well as turns. The picture has to follow it and still look along the scene's
    // direction.
    occurrence->SetPosition(ZYRMathTransformation::Rotation({900, 0, 0}, ZYRMathK, ZYRPIBY2));
    // The same sight now meets the human from the side, so the figure is much narrower than the 35
    // columns it exceeded before. A lower limit is needed too, because an empty picture would have
    // no width at all.
    EXPECT_THAT(width(*picture(-ZYRMathI)), testing::AllOf(testing::Gt(3), testing::Lt(15)));
}

TEST_F(Services, EachMakeUpSetterIsOneStepAndRefusesATextureThatDoesNotExist) {
    using Getter = HRESULT (*)(ZYRIHumanInstance*, int&);
    using Setter = HRESULT (*)(ZYRIHumanInstance*, int);
    const std::tuple<Getter, Setter, SkinSlot> slots[] = {
        {HanUIServices::GetBodyHair, HanUIServices::SetBodyHair, SkinSlot::Hairs},
        {HanUIServices::GetEyebrows, HanUIServices::SetEyebrows, SkinSlot::Eyebrows},
        {HanUIServices::GetLipsColor, HanUIServices::SetLipsColor, SkinSlot::Mouth},
        {HanUIServices::GetSpeckles, HanUIServices::SetSpeckles, SkinSlot::Speckles},
    };
    // The look before the changes is copied, to be compared once everything has been undone.
    const SkinLook before = data->human->GetRecipe().skin;
    for (const auto& [get, set, slot] : slots) {
        // The next texture wraps round at the end of the list, so it is a valid index even when
        // the human already wears the last one.
        const int count = static_cast<int>(SkinSlotTextures(slot).size()), next = (before[slot] + 1) % count;
        EXPECT_EQ(set(data->inst_provider, next), S_OK);
        // Valid indices end at count - 1, so the count itself is the first one to be refused.
        EXPECT_EQ(set(data->inst_provider, count), E_INVALIDARG);
        // An index of -1 is accepted but keeps the current texture, as the getter shows below.
        EXPECT_EQ(set(data->inst_provider, -1), S_OK);
        // The start value is no texture index, so a getter that wrote nothing would be noticed.
        int index = -1;
        get(data->inst_provider, index);
        EXPECT_EQ(index, next);
        EXPECT_EQ(data->human->GetRecipe().skin[slot], next);
    }
    // Four setters with two accepted calls each give eight steps. The call with -1 makes a step
    // although nothing changes, and the refused one makes none.
    EXPECT_EQ(undo.GetUndoCount(), 8u);
    while (undo.Undo()) continue;
    EXPECT_EQ(data->human->GetRecipe().skin, before);
}

TEST_F(Services, HumansThatAreNotCombinableShareOneSymmetrySwitch) {
    // Builds a human of the fixed kind, which cannot be combined, without adding it to the
    // document.
    const auto addFixed = [] {
        FigureRecipe recipe;
        recipe.kind = FigureKind::Fixed;
        const auto human = MakeRef<HumanDataRef>("Fixed");
        human->Build(recipe);
        return human;
    };
    // A failed query counts as off, so a positive answer means that the call succeeded and the
    // switch is on.
    const auto isOn = [](ZYRIHumanInstance* instance) {
        bool on = false;
        return HanUIServices::IsSymmetryActivated(instance, on) == S_OK && on;
    };
    const Ref<HumanDataRef> first = addFixed(), second = addFixed();
    ASSERT_TRUE(isOn(second));
    bool on = true;
    // The flag brings back the state after the toggle. Switching the first human off also switches
    // the second off, while the fixture's human keeps its own state.
    HanUIServices::ToggleSymmetry(first, on);
    EXPECT_FALSE(on || isOn(second));
    EXPECT_TRUE(isOn(data->inst_provider));
    // This turns the shared switch on again, and the next call turns off that of the fixture's
    // human. The flag then holds the result of the last call, hence off.
    HanUIServices::ToggleSymmetry(second, on);
    HanUIServices::ToggleSymmetry(data->inst_provider, on);
    EXPECT_FALSE(on || isOn(data->inst_provider));
    // The shared switch stayed on while the other one was turned off, so the two are independent
    // in this direction too.
    EXPECT_TRUE(isOn(first));
}

TEST_F(Services, EyesAndVisionAreGivenInTheScene) {
    // Compares by the length of the difference, since the turns and products leave small rounding
    // errors.
    const auto expectNear = [](const ZYRMathVector& actual, const ZYRMathVector& expected) {
        EXPECT_LT((actual - expected).Norm(), 1e-3) << actual.x << ' ' << actual.y << ' ' << actual.z;
    };
    // The quarter turn about the vertical makes the human's X axis the scene's Y axis. That is why
    // the directions below are expected along J, and an answer left in the human's own frame would
    // fail.
    occurrence->SetPosition({ZYRMath3x3Matrix::Rotation(ZYRMathK, ZYRPIBY2), {100, 200, 0}});
    data->human->humanScale = 2;
    // The middle of the eyes is given in the human's frame and has to be brought into the scene
    // before it can be compared.
    const ZYRMathPoint middle = occurrence->GetAbsPosition() * data->skeleton->GetMiddleOfEyes();

    HumanEyes eyes;
    ASSERT_EQ(ZYRVivoExpHumanUIServices::GetEyePositionFromHuman(occurrence, eyes, nullptr, EyeSelector::Head), S_OK);
    // The eye point lies 40 ahead of the middle of the eyes. The vision below starts 140 ahead of
    // it, along the same direction.
    expectNear(eyes.eye - middle, ZYRMathJ * 40);
    expectNear(eyes.up, ZYRMathK);
    // The root of the document is no human, so it is refused as an argument.
    EXPECT_EQ(ZYRVivoExpHumanUIServices::GetEyePositionFromHuman(document.GetRoot(), eyes, nullptr, EyeSelector::Head),
              E_INVALIDARG);

    HumanVision vision;
    const Ref<ZYRHumanMovable> movable = newZYRHumanMovable(occurrence, data);
    ASSERT_EQ(ZYRVivoExpHumanUIServices::GetVisionFromHuman(movable, nullptr, vision), S_OK);
    expectNear(vision.eye - middle, ZYRMathJ * 140);
    expectNear(vision.lookAt, ZYRMathJ);
    // The frame's X axis points up and its Y axis along the sight.
    expectNear(vision.frameX, ZYRMathK);
    expectNear(vision.frameY, ZYRMathJ);

    ZYRRTHumanSkeletonJoint& head = Joint(JointId::Head);
    ZYRVivoExpHumanUIServices::GetVisionFromHuman(movable, &head, vision);
    // When a joint is given, the sight and the up direction come from that joint's own axes: the
    // abduction axis reversed, and the pronation axis. Both are turned into the scene by the
    // human's position.
    expectNear(vision.sight, occurrence->GetAbsPosition() * -head.GetWVector(Degree::Abduction));
    expectNear(vision.up, occurrence->GetAbsPosition() * head.GetWVector(Degree::Pronation));
}

TEST_F(Services, PortraitsForComparisonKeepTheirNameInTheReferenceFolder) {
    // Only the output folder is made here, so the folder for the references has to be created by
    // the service.
    ZYRCreateDirectory(ScratchPath("out"));
    const ScopedSwitch output("WBR_PVN_OUT", ScratchPath("out")), references("WBR_PVN_REF", ScratchPath("ref")),
        update("HanUpdatePortraitReference");
    Ref<ZYRPixelImage> portrait;
    ASSERT_EQ(ZYRVivoExpHumanUIServices::GetHumanPortrait(data->human, portrait), S_OK);
    EXPECT_EQ(std::pair(portrait->GetWidth(), portrait->GetHeight()), std::pair(144, 108));
    // The portrait already holds an image from the first call, and the service refuses to write
    // over it.
    EXPECT_EQ(ZYRVivoExpHumanUIServices::GetHumanPortrait(data->human, portrait), E_INVALIDARG);
    // From here on the file names begin with this text. The first portrait was made without it, so
    // its name starts with the bare underscore.
    const ScopedSwitch log("PVN_LOG_NAME", "run");
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(data->human);

    EXPECT_THAT(ListFileNames(ScratchPath("out")), ElementsAre("_HanPortrait_0.jpg"));
    // The number goes on from 0 to 1, so the refused call in between did not use one up. This
    // second picture also goes into a subfolder, while the first lies directly in the output
    // folder.
    EXPECT_THAT(ListFileNames(ScratchPath("out/HanPortraitOutput")), ElementsAre("run_HanPortrait_1.jpg"));
    // Both portraits are in the reference folder under the names they were written with, so the
    // two folders can be compared file by file.
    EXPECT_THAT(ListFileNames(ScratchPath("ref/HanPortraitOutput")),
                ElementsAre("_HanPortrait_0.jpg", "run_HanPortrait_1.jpg"));
}

TEST_F(Services, RecordingAddsAKeyForEachPoseUntilItIsSwitchedOff) {
    const std::string file = WriteScratchFile("pose.qdp", "BONE L_Hand 0.25 0 0");
    // The pose is the same each time, so the number of keys depends on the recording mode and not
    // on a change of the angles.
    const auto pose = [&] { HanUIServices::SetPresetPosture(data->inst_provider, file, ESymValue::Both, "Pose"); };
    ASSERT_EQ(ZYRVivoExpHumanUIServices::SetRecordingAnimationMode(data, true), S_OK);
    EXPECT_TRUE(ZYRVivoExpHumanUIServices::IsRecordingAnimation(data));
    pose();
    ZYRVivoExpHumanUIServices::SetRecordingAnimationMode(data, false);
    pose();
    // The animation has two keys, one more than the poses made while recording was on. The pose
    // made after it was switched off added none.
    EXPECT_EQ(feat.animation_set->GetChildAtPosition(1)->GetNumberOfChildren(), 2);
    while (undo.Undo()) continue;
    // Undoing everything removes the animation itself, so its creation belongs to the steps as
    // well.
    EXPECT_EQ(feat.animation_set->GetNumberOfChildren(), 0);
}

TEST_F(Services, APlacementThatCannotStartOrIsCancelledLeavesNoStepAndAPickableHuman) {
    // The product is no human, so there is nothing to place. The command is not deleted here:
    // after its failure it has asked for its own destruction.
    auto* hopeless = new ZYRHumanMoveOnCreateCmd(nullptr, document.FindProduct("Box"));
    EXPECT_EQ(hopeless->Initialize(), E_FAIL);
    EXPECT_TRUE(hopeless->IsDestructionRequested());

    auto* placement = new ZYRHumanMoveOnCreateCmd(nullptr, occurrence);
    ASSERT_EQ(placement->Initialize(), S_OK);
    // While the placement runs, the human cannot be picked. Cancelling has to give that back, or
    // the human would stay out of reach.
    EXPECT_FALSE(data->dataRef->GetRep()->IsPickable());
    // Stands for the moves made during the placement, which the cancellation must take back.
    occurrence->SetPosition(ZYRMathTransformation(ZYRMathI * 500));
    placement->Cancel(nullptr, nullptr);
    EXPECT_TRUE(data->dataRef->GetRep()->IsPickable());
    EXPECT_EQ(occurrence->GetPosition(), ZYRMathTransformation());
    // The redo stack is checked as well, since a placement that was undone rather than dropped
    // would leave its step there.
    EXPECT_FALSE(undo.CanUndo() || undo.CanRedo());
}

TEST_F(Services, EachKindOfFeatureHasItsMenu) {
    // Selects the feature, builds its menu and compares the names that remain in their order. The
    // edit and reframe entries and the object separators are removed first, so that each
    // expectation lists just what belongs to the kind of feature.
    const auto expectMenu = [this](ZYRISpecObject* feature, const Names& expected) {
        Select({feature});
        Names names = BuildContextualMenu(feature)->GetChildNames();
        std::erase_if(names, [](auto& name) { return name == kEditObjectHeader || name == kReframeHeader; });
        std::erase(names, "ObjectSeparator");
        EXPECT_EQ(names, expected) << feature->IsA();
    };
    const auto add = [this](const char* type) { return CreateHumanFeature(type, feat.kin_connection_set, "Test"); };
    const auto attachment = HanPLMServicesConnection::AttachProduct(Bone(JointId::Hand), document.FindProduct("Box"));

    // The root, the body and the body's first child all offer the same export menu.
    for (ZYRISpecObject* exportable : {feat.root.Get(), feat.body.Get(), feat.body->GetChildAtPosition(1)}) {
        expectMenu(exportable, {"HumSeparator6", "Export to"});
    }
    // A bone has no entries of its own, so nothing is left once the general ones are removed.
    expectMenu(Bone(JointId::Head), {});
    expectMenu(feat.posture_set, {"ZYRHumanCreatePostureHdr"});
    expectMenu(feat.animation_set, {"ZYRHumanCreateAnimationHdr"});
    expectMenu(add(HumanFeatureType::kAnimation),
               {"ZYRHumanCreatePostureHdr", "ZYRHumanChildReorderMoveUpHdr", "ZYRHumanChildReorderMoveDownHdr"});
    expectMenu(add(HumanFeatureType::kLinkToMechPart), {"HumSeparator18", "HanMechanismAttachmentDelete"});
    expectMenu(add(HumanFeatureType::kLinkToMechanism),
               {"HumSeparator19", "HanMechanismAttachment", "HanMechanismAttachmentDelete"});
    expectMenu(attachment, {"HumSeparator10", "HanProductAttachment", "HanProductAttachmentDelete"});

    const ScopedSwitch mechanisms("ZYREnableHumanMechCmd"), universal("ZYRHumanUniversalEditor");
    // With the root active and both switches set, the attachment can also be deactivated, and the
    // root gains its creation and editor entries. Without them both had shorter menus above, so
    // these lines have to come last.
    editor->SetUIActiveObject(*feat.root->GetPath());
    expectMenu(attachment, {"HumSeparator10", "HanProductAttachment", "HanProductAttachmentDelete",
                            "HanProductAttachmentDeactivate"});
    expectMenu(feat.root,
               {"HumSeparator3", "ZYRHumanCreationCmdChkHdr", "HanUniversalEditorHdr", "HumSeparator6", "Export to"});
}

TEST_F(Services, TheContextBarOffersToMakeOneOtherPostureCurrent) {
    const auto bar = ZYRInstantiateComponent<ZYRIAfrCtxBar>("ZYRHumanAnimationWorkbench_AfrCtxBar");
    // The bar is filled again after each selection, because its row depends on what is selected at
    // that moment.
    const auto rowFor = [&](std::initializer_list<ModelObject*> selected) {
        Select(selected);
        return bar->FillContextBar().row->GetChildNames();
    };
    const Ref<ZYRISpecObject> current = AddPosture(0), other = AddPosture(1);
    // Makes the first posture the current one, so that only the other has something to gain from
    // the command.
    HanPLMServices::DefineInWorkObject(current);
    // The bar stays empty until its switch is set, even for a selection that would qualify.
    EXPECT_EQ(rowFor({other}), Names());

    const ScopedSwitch enabled("ZYRHumanAfrCtxBar");
    EXPECT_EQ(rowFor({other}), Names{"SetCurrentFeatureCSO_CtxBarId"});
    // The command is not offered for the posture that is already current, for two selected
    // postures, or for something that is not a posture.
    EXPECT_EQ(rowFor({current}), Names());
    EXPECT_EQ(rowFor({other, current}), Names());
    EXPECT_EQ(rowFor({Bone(JointId::Head)}), Names());
}

TEST_F(Services, MeshesMeasureAsSurfacesAndNotificationsCloneAsTheirOwnClass) {
    ZYRString type;
    Query<ZYRIMeasurableInContext>(feat.body->GetChildAtPosition(1)->GetChildAtPosition(1))->GetTypeName(type);
    EXPECT_EQ(type, "ZYRIMeasurableSurface");

    // The original is a temporary that is gone after this line, so the clone must hold its object
    // and its flag by itself. Its class is checked because a clone made by the base class would
    // lose both the type and the flag.
    const Ref<ZYRModify> clone = ZYRModifyHumanShowBone(feat.root, true).Clone();
    EXPECT_STREQ(clone->IsA(), "ZYRModifyHumanShowBone");
    EXPECT_TRUE(clone->GetObject() == feat.root && clone->RepWillDie());
}

// Stands in for the application's material panels. The dictionary creates the instance, so the
// test has no pointer to it and passes the open panel and reads the calls through static members.
class MaterialPanels : public ZYRRbaPanelManager {
public:
    // With no value set, the comparison is false for each panel, which stands for all panels being
    // closed.
    bool IsPanelOpen(Panel panel, ZYRFrmWindow*) const override { return panel == open; }
    HRESULT StartDragAndDropAction(ZYRFrmWindow*) override {
        log.emplace_back("start");
        return S_OK;
    }
    void PropagateDragAndDropAction(const ZYRUnicodeString& file, ZYRFrmWindow*) override { log.push_back(file); }

    static inline std::optional<Panel> open;
    static inline Names log;
};
// Registering under the base class's name makes a request for the panel manager yield this class.
ZYR_REGISTER_AS(ZYRRbaPanelManager::ClassName(), MaterialPanels);

TEST_F(Services, ADroppedImageGoesToAnOpenMaterialPanelOrElseToTheFallback) {
    // Creates the drop handler through the dictionary and hands it one file.
    const auto drop = [](const char* file) {
        ZYRDlgDroppedFileNotification dropped(file);
        return ZYRInstantiateComponent<ZYRIAfrDropExternalObject>("ZYRHumanAnimationWorkbench_AfrDropOnApplication")
            ->DropOnApplication(&dropped, {});
    };
    MaterialPanels::open = ZYRRbaPanelManager::Panel::Material;
    // An open panel is not enough: with no human selected the drop is refused and the log stays
    // empty.
    EXPECT_EQ(drop("/no-human.png"), DropResult::Refused);
    Select({occurrence});
    // The extension is accepted in capitals. The input folder is not set yet, so the panel
    // receives the path as it was dropped.
    EXPECT_EQ(drop("/Photo.JPG"), DropResult::Taken);

    MaterialPanels::open = ZYRRbaPanelManager::Panel::DroppedImages;
    // With the input folder set, just the file's own name is kept and put behind that folder.
    // Backslashes count as separators too, so C:\data\a.png becomes /in/a.png.
    const ScopedSwitch input("WBR_PVN_IN", "/in"), output("WBR_PVN_OUT");
    EXPECT_EQ(drop("C:\\data\\a.png"), DropResult::Taken);

    MaterialPanels::open.reset();
    // The table of functions is shared by the process, so the entry is set back to null after the
    // drop. Left in place, it would go on receiving drops in later tests.
    hotLoadedFunctions().dropFile = [](HumanData*, std::string_view file) {
        MaterialPanels::log.push_back("fallback " + std::string(file));
        return S_OK;
    };
    EXPECT_EQ(drop("/b.png"), DropResult::Taken);
    hotLoadedFunctions().dropFile = nullptr;
    // The order shows the whole path: the material panel gets a start and then the file, the panel
    // for dropped images gets only the file, and the fallback is called once no panel is open.
    EXPECT_THAT(MaterialPanels::log, ElementsAre("start", "/Photo.JPG", "/in/a.png", "fallback /in/b.png"));
}

}  // namespace
