/*
 * Drives the posture library by clicks, drags, menus and keys, then checks the skeleton's joint
 * angles, the undo count, the list and the document tree. Body and hand presets are found by
 * reading their files, so expected angles come from the same data that the panel applies. Custom
 * postures are told apart by the upper arm's flexion alone, which SavePostures sets to a different
 * value for each one. A test opens the posture panel first, and lets 0.3 seconds pass after an
 * apply before it reads the pose.
 */
#include "command/Undo.h"
#include "core/Files.h"
#include "human/runtime/PostureServices.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "posing/panel/ZYRHumanPosturesVidCtl.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

using namespace JointId;
using Names = std::vector<std::string>;

constexpr const char* kCustom = "CustomPosturesListView";

class PostureLibrary : public PosingDriver<Journey> {
protected:
    /// Tall enough to show the whole library without scrolling.
    void SetUp() override { Launch(1600, 1400); }

    PosturePresets Presets() const {
        return ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
    }

    /// Turns to the tab of the first preset of a type that bends `joint`, and gives its thumbnail and its angles.
    std::pair<std::string, PostureMap> ShowPresetThatBends(PostureType type, int joint) {
        const PosturePresets presets = Presets();
        // Counts the presets met so far in each group, which gives a preset's row within its own
        // tab. Presets of groups 0, 0, 1, 0 get rows 0, 1, 0, 2. The count must go up before the
        // filter below, or skipped presets would shift the rows after them.
        std::vector<int> rows(presets.groups.size());
        for (const PosturePreset& preset : presets.postures) {
            const int row = rows[preset.group]++;
            const PosturePresetGroup& group = presets.groups[preset.group];
            PostureMap angles;
            ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, angles);
            if (group.type != type || angles[Joint(joint).GetName()].Norm() < 0.5) continue;

            const std::string tabs = type == PostureType::Body ? "BodyListViewTab/" : "HandListViewTab/";
            Click(tabs + group.name + "Tab");
            return {Item(tabs + group.name, row), angles};
        }
        // ADD_FAILURE rather than an ASSERT, because a fatal assertion can only stand in a
        // function that returns void. The test therefore runs on with an empty item name and no
        // angles.
        ADD_FAILURE() << "No preset bends " << Joint(joint).GetName();
        return {};
    }

    ZYRMathVector Angles(int joint) const { return Joint(joint).GetJointLEulerAngles(); }
    double Flexion(int joint) const { return ToDegrees(Joint(joint).GetFAPAngles().flexion); }
    // Poses the joint directly, without the panel, and sets its two other angles to zero. The skin
    // is then refreshed to match the new angles.
    void Flex(int joint, double degrees) {
        Joint(joint).SetFAPAngles(ToRadians(degrees), 0, 0, false);
        human->human->UpdateSkinningVisu();
    }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }

    /// Saves postures "A", "B"..., each with the left upper arm 25 degrees further forward.
    void SavePostures(int count) {
        // The arm ends up at the last angle, and tests rely on that: after four postures A to D
        // hold 25, 50, 75 and 100 degrees and the skeleton stays at 100. Positions in the set
        // start at 1 and the list's rows at 0, so the set must be empty at the start for the names
        // to land on the new postures.
        for (int i = 0; i < count; ++i) {
            Flex(UpperArm, 25 * (i + 1));
            Click("AddCustomPostureBtn");
            PostureSet().GetChildAtPosition(i + 1)->SetAlias(std::string(1, char('A' + i)));
        }
        Settle();
    }
    ZYRISpecObject& PostureSet() const { return *human->dataRef->feat.posture_set; }
    Names InList() {
        Names labels;
        for (int row = 0; row < ItemCount(kCustom); ++row) labels.push_back(Text(Item(kCustom, row) + "/Caption"));
        return labels;
    }
    Names InTree() { return TreeChildren(PostureSet().GetAlias()); }
    // Rows start at 0. The wait lets an applied posture arrive before the caller reads the angles.
    void Choose(int row, const std::string& entry) {
        RightClick(Item(kCustom, row));
        ChooseInMenu(entry);
        Advance(0.3);
    }
    // Leaves the popup open with the slider at `fraction`; the caller keeps the pose with
    // ValidBlendBtn or Return. The item is hovered before the click because its button stays
    // hidden until then.
    void Blend(const std::string& item, double fraction) {
        Hover("BodyPresetExpanderHeader");
        Hover(item);
        Click(item + "/BlendBtn");
        DragSlider("BlendSlider", fraction);
    }
};

TEST_F(PostureLibrary, AClickBlendsIntoAPresetAndAltLimitsItToTheSelection) {
    OpenPosture();
    const auto [item, preset] = ShowPresetThatBends(PostureType::Body, Calf);
    Screenshot("postures-presets");
    // Taken after the tab has been turned, so that only the click on the preset is counted.
    const std::size_t steps = Steps();
    Click(item);
    Advance(0.3);
    for (const auto& [name, angles] : preset) {
        ASSERT_LT((Skeleton().GetJoint(name)->GetJointLEulerAngles() - angles).Norm(), 1e-9) << name;
    }
    EXPECT_NEAR(human->human->ComputeLowestHeight().value(), 0, 5) << "the body stays on the floor";
    EXPECT_EQ(Steps(), steps + 1);
    // Back to the pose before the click, since the checks for zero below need joints that the
    // whole preset has not bent.
    Undo();

    ClickBone(Calf);
    Click(item, Keyboard::Alt);
    Advance(0.3);
    EXPECT_LT((Angles(Calf) - preset.at(Joint(Calf).GetName())).Norm(), 1e-9);
    // The unary plus gives plain ints, so that the braces hold a single type as the loop requires.
    for (const int other : {+Thigh, +UpperArm, Right(Calf)}) EXPECT_EQ(Angles(other).Norm(), 0);

    RightClick(item);
    EXPECT_EQ(MenuEntries(), (Names{"Apply", "ApplySelected"}));
    ChooseInMenu("Apply to the whole body (default)");
    Advance(0.3);
    // The calf is still selected and the upper arm was at zero just above, so a bent upper arm
    // shows that this entry reaches beyond the selection.
    EXPECT_GT(Angles(UpperArm).Norm(), 0);
}

TEST_F(PostureLibrary, AHandPresetGoesToTheSelectedSide) {
    OpenPosture();
    const std::string item = ShowPresetThatBends(PostureType::Hand, Middle2).first;
    // A bend that the hand preset must leave alone: the selected forearm only tells which side the
    // preset goes to.
    Flex(Right(Forearm), 20);
    ClickBone(Right(Forearm));
    Click(item);
    Advance(0.3);
    EXPECT_GT(Flexion(Right(Middle2)), 20);
    EXPECT_EQ(Flexion(Middle2), 0);
    EXPECT_NEAR(Flexion(Right(Forearm)), 20, 1e-9);
}

TEST_F(PostureLibrary, ADamagedPresetIsReportedAndChangesNothing) {
    const std::string folder = TemporaryPath("poses/055");
    ASSERT_TRUE(ZYRCreateDirectory(folder) && WriteEntireFile(folder + "/B_Standing_Walking.qdp", "BONE L_Hand 0.1"));
    // Set only around the opening of the panel, which finds its presets there. Left set, it would
    // carry over to later tests in the same process.
    setenv("ZYRGraphicPath", TemporaryPath("").c_str(), 1);
    OpenPosture();
    unsetenv("ZYRGraphicPath");
    EXPECT_FALSE(IsShown("HandPresetExpander"));

    // Away from the rest pose, so that a failed preset that reset the skeleton would show up as a
    // change.
    Flex(Forearm, 50);
    const SkeletonState before = Skeleton().GetState();
    const std::size_t steps = Steps();
    ExpectPopup();
    Click(Item("BodyListViewTab", 0));
    Advance(0.3);
    EXPECT_NE(Popups().back().message.find("B_Standing_Walking.qdp"), std::string::npos);
    EXPECT_EQ(Skeleton().GetState(), before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(PostureLibrary, TheBlendPopupKeepsThePoseOfItsSliderAsOneStep) {
    OpenPosture();
    const auto [item, preset] = ShowPresetThatBends(PostureType::Body, Calf);
    EXPECT_FALSE(IsShown(item + "/BlendBtn"));
    const std::size_t steps = Steps();
    Blend(item, 0.5);
    Screenshot("postures-blend");
    const ZYRMathVector halfway = Angles(Calf);
    EXPECT_NEAR(halfway.Norm() / preset.at(Joint(Calf).GetName()).Norm(), 0.5, 0.03);
    // Moving the slider poses the human but adds no undo step; the step comes with the validation.
    EXPECT_EQ(Steps(), steps);

    Click("ValidBlendBtn");
    EXPECT_FALSE(IsShown("BlendSlider"));
    EXPECT_EQ(Angles(Calf), halfway);
    EXPECT_EQ(Steps(), steps + 1);

    // The next popup starts from there, and Enter keeps its blend too.
    Blend(item, 0.5);
    PressKey("Return");
    // The second blend goes half of the way that was left: from 0.5 to 0.75 of the preset, which
    // is 1.5 times the first pose.
    EXPECT_NEAR(Angles(Calf).Norm() / halfway.Norm(), 1.5, 0.05);
    Undo();
    Undo();
    EXPECT_EQ(Angles(Calf).Norm(), 0);
}

TEST_F(PostureLibrary, ACustomPostureComesBackWithItsConstraints) {
    OpenPosture();
    ZYRRTHumanCCDIKMember& leg = *Skeleton().GetMemberIK(MemberId::LeftLeg);
    leg.setConstraint(
        MakeRef<ZYRRTHumanSkeletonIKWorldConstraint>(Skeleton(), leg.IKID, false, false, leg.GetTargetWMatrix()));
    SavePostures(1);
    // Posture A was saved with the constraint. The second posture is saved without it, so applying
    // one or the other must set or clear it.
    leg.removeConstraint();
    Flex(UpperArm, 75);
    Click("AddCustomPostureBtn");
    EXPECT_GT(Grab(Item(kCustom, 0) + "/Thumbnail").Differences(Grab(Item(kCustom, 1) + "/Thumbnail")), 20);

    Blend(Item(kCustom, 0), 0.5);
    Click("ValidBlendBtn");
    // Halfway from the current 75 degrees to the 25 of posture A.
    EXPECT_NEAR(Flexion(UpperArm), 50, 2);

    Click(Item(kCustom, 0));
    Advance(0.3);
    EXPECT_NEAR(Flexion(UpperArm), 25, 1e-6);
    EXPECT_TRUE(leg.getConstraint());
    EXPECT_TRUE(IsShown(Item(kCustom, 0) + "/InWorkBar"));
    EXPECT_FALSE(IsShown(Item(kCustom, 1) + "/InWorkBar"));

    Click(Item(kCustom, 1));
    Advance(0.3);
    EXPECT_FALSE(leg.getConstraint());
    // One undo brings back the constraint and the angles together.
    Undo();
    EXPECT_TRUE(leg.getConstraint());
    EXPECT_NEAR(Flexion(UpperArm), 25, 1e-6);
}

TEST_F(PostureLibrary, DraggingReordersTheListAndTheTreeTogether) {
    OpenPosture();
    SavePostures(4);
    Screenshot("postures-custom");
    DragItem(kCustom, 3, 1);
    EXPECT_EQ(InList(), (Names{"A", "D", "B", "C"}));
    EXPECT_EQ(InTree(), InList());
    Advance(0.3);
    EXPECT_NEAR(Flexion(UpperArm), 100, 1e-6);
    Undo();
    EXPECT_EQ(InList(), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(InTree(), InList());

    // The target is the place before which the item goes, counted before it leaves its row: A,
    // dropped before row 3, lands between C and D as the third row.
    DragItem(kCustom, 0, 3);
    Advance(0.3);
    EXPECT_EQ(InTree(), (Names{"B", "C", "A", "D"}));
    EXPECT_NEAR(Flexion(UpperArm), 100, 1e-6) << "a drag applies nothing";

    // Several postures cannot be moved at once: their rows go back.
    Click(Item(kCustom, 0), Keyboard::Ctrl);
    Click(Item(kCustom, 1), Keyboard::Ctrl);
    DragItem(kCustom, 0, 4);
    EXPECT_EQ(InList(), (Names{"B", "C", "A", "D"}));
    EXPECT_EQ(InTree(), InList());
}

TEST_F(PostureLibrary, TheMenuRenamesDuplicatesAndUpdatesAPosture) {
    OpenPosture();
    SavePostures(3);
    RightClick(Item(kCustom, 1));
    Screenshot("postures-menu");
    EXPECT_EQ(MenuEntries(), (Names{"B", "Apply", "ApplySelected", "-", "Edit", "Duplicate", "Rename", "Delete"}));
    ChooseInMenu("Rename");
    Screenshot("postures-rename");
    Type("RenameEditor", "Reach");
    EXPECT_EQ(InTree(), (Names{"A", "Reach", "C"}));
    Undo();
    EXPECT_EQ(InList(), (Names{"A", "B", "C"}));

    const std::size_t steps = Steps();
    // An empty name and the name it already has both leave the posture as it was, with no undo
    // step.
    for (const char* unchanged : {"", "B"}) {
        Choose(1, "Rename");
        Type("RenameEditor", unchanged);
        EXPECT_EQ(InList(), (Names{"A", "B", "C"}));
        EXPECT_EQ(Steps(), steps);
    }

    Choose(1, "Duplicate");
    EXPECT_EQ(InList().size(), 4u);
    EXPECT_EQ(InTree(), InList());

    const Picture before = Grab(Item(kCustom, 1) + "/Thumbnail");
    // An angle that no saved posture has, so that it can only come back later from the updated
    // posture.
    Flex(UpperArm, -60);
    Choose(1, "Edit");
    EXPECT_GT(Grab(Item(kCustom, 1) + "/Thumbnail").Differences(before), 20);

    // Moves the arm to the 75 degrees of C, so that the -60 checked last must come from the
    // posture and not from the pose left by Flex.
    DoubleClickInTree("C");
    Advance(0.3);
    EXPECT_NEAR(Flexion(UpperArm), 75, 1e-6);
    Choose(1, "Apply");
    EXPECT_NEAR(Flexion(UpperArm), -60, 1e-6);
}

TEST_F(PostureLibrary, SeveralPosturesAreSelectedDeletedAndCompiled) {
    OpenPosture();
    SavePostures(4);
    // Each Ctrl click toggles its row. Row 1 is clicked twice and ends unselected, which leaves A,
    // C and D; the menu names them in the order of the list, not of the clicks.
    for (const int row : {3, 1, 0, 2, 1}) Click(Item(kCustom, row), Keyboard::Ctrl);
    Advance(0.3);
    EXPECT_NEAR(Flexion(UpperArm), 100, 1e-6) << "selecting applies nothing";
    RightClick(Item(kCustom, 0));
    EXPECT_EQ(MenuEntries(), (Names{"A, C, D", "Compile", "Delete"}));
    ChooseInMenu("Delete");
    EXPECT_EQ(InList(), Names{"B"});
    Undo();
    EXPECT_EQ(InList(), (Names{"A", "B", "C", "D"}));

    // The tree selects too, and Shift extends that selection.
    ClickInTree("D");
    RightClick(Item(kCustom, 3));
    EXPECT_EQ(MenuEntries(), (Names{"D", "Delete"}));
    PressKey("Esc");
    // Extends from D at row 3 up to row 1, which selects B, C and D.
    Click(Item(kCustom, 1), Keyboard::Shift);
    EXPECT_EQ(SelectedInTree().size(), 3u);
    Choose(2, "Compile");

    const ZYRISpecObject& animations = *human->dataRef->feat.animation_set;
    ASSERT_EQ(TreeChildren(animations.GetAlias()).size(), 1u);
    const auto& frames = Query<ZYRIHumanAnimation>(animations.GetChildAtPosition(1))->GetAnimationData()->postures;
    // A frame is a flat array with three angles for each joint, so the joint's index times three
    // plus the axis gives the flexion. The signs are dropped in the comparison below, where B's 50
    // degrees come first and D's 100 last.
    const int flexion = 3 * UpperArm + IndexOf(Joint(UpperArm).GetAxis(Degree::Flexion));
    EXPECT_NEAR(std::abs(ToDegrees(frames.front()[flexion])), 50, 1e-6) << "in the order of the list";
    EXPECT_NEAR(std::abs(ToDegrees(frames.back()[flexion])), 100, 1e-6);
}

TEST_F(PostureLibrary, ItemsKeepTheirWidgetsWhenAPostureIsAddedOrMoved) {
    OpenPosture();
    SavePostures(2);
    auto* owner = new ZYRHumanBaseCmd(nullptr, ZYRCommandMode::Parallel);
    owner->SetHuman(occurrence, human);
    // A second control on the same human gives the test direct access to the list's model and
    // items, while the click below goes to the panel on screen.
    ZYRHumanPosturesVidCtl& library = *(new ZYRHumanPosingSectionCtl(owner))->GetPosturesVidCtl();
    ZYRVidCtlListView& list = *library.GetCustomPosturesListView();
    const auto row = [&](int index) { return list.GetSourceModel()->CreateIndex(index); };
    // The item of B, held weakly so that the test itself does not keep it alive. After the
    // addition and the move, row 0 must give this same item, not a rebuilt one.
    const WeakRef second = list.GetViewItem(row(1));

    Click("AddCustomPostureBtn");
    library.Raise(library.MoveAction(), PostureActionTarget{row(1), {}, {}}, true);
    Settle();
    EXPECT_EQ(InTree().front(), "B");
    EXPECT_EQ(list.GetSourceModel()->GetRowCount(), 3);
    EXPECT_EQ(list.GetViewItem(row(0)), second);
}

TEST_F(PostureLibrary, AnInstanceCanTakeItsPosturesButNotChangeThem) {
    OpenPosture();
    SavePostures(2);
    PressHeader(kEditionButton);
    // Swapped while the edition is closed, so that the panel opened next is built for an instance.
    std::swap(human->is_reference, human->is_instance);
    Editor()->Select(occurrence->GetPath());
    PressHeader(kEditionButton);
    Advance(1);

    EXPECT_FALSE(IsShown("AddCustomPostureBtn"));
    RightClick(Item(kCustom, 0));
    EXPECT_EQ(MenuEntries(), (Names{"A", "Apply", "ApplySelected"}));
    PressKey("Esc");
    DragItem(kCustom, 1, 0);
    EXPECT_EQ(InList(), (Names{"A", "B"})) << "nor reorder them";
    EXPECT_EQ(InTree(), InList());

    // Its bones are selected by their representations.
    Flex(Right(Forearm), 30);
    ClickBone(UpperArm);
    Choose(0, "ApplySelected");
    EXPECT_NEAR(Flexion(UpperArm), 25, 1e-6);
    EXPECT_NEAR(Flexion(Right(Forearm)), 30, 1e-6);
}

}  // namespace
