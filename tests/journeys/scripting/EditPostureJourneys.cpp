/*
 * Drives the posture panel from its toolbar header to its closing, and checks the effect on the
 * human, on the undo stack and on the count of script worlds. The fixture launches an empty
 * session; a test then adds a human, clicks it and opens the command, in that order, since the
 * command refuses to open without a selected human. Gestures go through widget names, while
 * results are read from the skeleton and the services rather than from the panel. One test swaps
 * the panel's script for a probe that reports through an environment variable, and the last one
 * opens other script panels too.
 */
#include <QApplication>
#include <QWidget>

#include "command/Undo.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/PostureServices.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "script/Script.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/TestEnvironment.h"

namespace {

constexpr const char* kEditPosture = "HanEditPostureCmdHdr";

// Fixture of the panel's tests. Its helpers open the command, find presets and bend joints; undo
// steps and worlds are compared with a count taken earlier in the same test, unless nothing should
// be left at all.
class EditPosture : public PosingDriver<Journey> {
protected:
    // Replaces the base SetUp instead of calling it, and adds no human, which the test without a
    // selection relies on.
    void SetUp() override { Launch(1600, 1000); }

    void Open() {
        PressHeader(kEditPosture);
        Advance(0.2);
    }

    /// The list item of the body preset that the catalogue calls so, with its tab shown, and its angles.
    std::pair<std::string, PostureMap> ShowPreset(const std::string& label) {
        const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
        std::vector<int> rows(presets.groups.size());
        for (const PosturePreset& preset : presets.postures) {
            // Counts within the preset's own group, and before the label is compared, so that
            // skipped presets take up their rows too. With presets in groups 0, 0, 1, 0, the
            // fourth gets row 2 of group 0. This needs the list to keep the catalogue's order.
            const int row = rows[preset.group]++;
            if (preset.label != label) continue;
            const std::string group = presets.groups[preset.group].name;
            // The label must belong to a body group, as the tab and the item are both looked up
            // under BodyListViewTab.
            Click("BodyListViewTab/" + group + "Tab");
            PostureMap angles;
            ZYRRTHumanPostureServices::GetPostureFromQDPFile(presets.folder + preset.file, angles);
            return {Item("BodyListViewTab/" + group, row), angles};
        }
        // An unknown label fails the test without stopping it: the caller goes on with an empty
        // item name and no angles.
        ADD_FAILURE() << "No preset " << label;
        return {};
    }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }
    double Flexion(int joint) const { return ToDegrees(Joint(joint).GetFAPAngles().flexion); }
    void Flex(int joint, double degrees) {
        // Bends the joint directly, without the panel, and sets its other two angles to 0. The
        // figure is then skinned again so that the view shows the new pose.
        Joint(joint).SetFAPAngles(ToRadians(degrees), 0, 0, false);
        human->human->UpdateSkinningVisu();
    }
    std::size_t SelectedBones() const { return HanPLMServices::GetBonesFromCSO(human, false).size(); }
    // Leaves out the check for the panel, for the test whose probe script takes the panel's place.
    void OpenOnTheHumanWithoutPanel() {
        AddHuman();
        ClickHuman();
        Open();
    }
    void OpenOnTheHuman() {
        AddHuman();
        ClickHuman();
        Open();
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(IsShown("EditPosturePanel"));
    }
};

TEST_F(EditPosture, TheScriptEngineLoadsWithTheFirstScriptPanelAndNotBefore) {
    // Shows that IsMapped does find a loaded library, which gives the two negative checks below
    // their meaning. Those must come before the first panel opens.
    ASSERT_TRUE(IsMapped("libZYRVivoExpHumanUI.so"));
    EXPECT_FALSE(IsMapped("libQt6Qml.so")) << "the window is up, no script panel has opened";
    EXPECT_FALSE(IsMapped("libZYRScriptEngine.so"));
    OpenOnTheHuman();
    EXPECT_TRUE(IsMapped("libZYRScriptEngine.so"));
    EXPECT_TRUE(IsMapped("libQt6Qml.so"));
}

/// A twin of the tests stands in for the panel's: it calls each method of the command from script, with good and bad
/// arguments, and tells what each answered.
TEST_F(EditPosture, EachMethodAnswersTheTwinAndRefusesWhatItCannotUse) {
    // Set before the command opens, as the script is looked up under this path. The answer
    // variable is emptied as well, so that a value left from earlier cannot pass for the probe's.
    setenv("ZYRInstallPath", TEST_TWINS "/probes", 1);
    unsetenv("EDIT_POSTURE_PROBE");
    {
        const ExpectedDiagnostics refused;  // Of the refused calls.
        OpenOnTheHumanWithoutPanel();
    }
    unsetenv("ZYRInstallPath");
    // The script runs inside this process, so what it puts into the environment can be read back
    // here.
    const char* probe = getenv("EDIT_POSTURE_PROBE");
    ASSERT_NE(probe, nullptr) << "the twin ran to its end";

    // The groups of the presets folder of his skeleton, in its order: kind, name, whether it has a title, count.
    const std::string groups =
        "0:Standing:true:6 0:Sitting:true:4 0:Working:true:5 0:Low:true:5 1:Gesture:true:6 1:Grip:true:6";
    EXPECT_EQ(std::string(probe),
              "SetSymmetryWithoutSkeleton true\n"
              "SymmetryUnchanged false\n"
              "SetSymmetry 0\n"
              "GetHumanEditionState {\"symmetry\":true}\n"
              "FillBodyPostures 0\n"
              "FillHandPostures 0\n"
              "FillRefused true,true,true\n"
              "FillHandRefused true,true,true\n"
              "AddMotionRootWidget 0\n"
              "AddMotionRootRefused true,true,true\n"
              "OnToggleAttachCam 0\n"
              "GetPosturePresets " +
                  groups + "\nFirstPosture i,n true");
    EXPECT_TRUE(human->symmetry);
}

/// The font in which the shown widget of that name draws its text.
QFont FontOf(const std::string& name) {
    // Hidden widgets may bear the same name, so visibility counts too; the first match wins.
    // Without a match the test fails but goes on with a default font.
    for (const QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName().toStdString() == name && widget->isVisible()) return widget->font();
    }
    ADD_FAILURE() << "No shown " << name;
    return {};
}

TEST_F(EditPosture, ItsHeadingsLookAsTheHeadingOfItsExpander) {
    OpenOnTheHuman();
    const QFont expander = FontOf("MotionRootExpanderHeader");
    // Makes sure that the expander's heading stands out at all; otherwise plain headings would
    // match it and prove nothing.
    ASSERT_GT(expander.weight(), QFont::Normal);
    for (const char* heading : {"SelectionTitle", "BodyPresetsTitle", "HandPresetsTitle"}) {
        const QFont font = FontOf(heading);
        EXPECT_EQ(font.weight(), expander.weight()) << heading;
        EXPECT_EQ(font.pixelSize(), expander.pixelSize()) << heading;
    }
}

TEST_F(EditPosture, WithoutAHumanItSaysSoAndLeavesNothingRunning) {
    // The answer has to be arranged before Open, which raises the popup.
    ExpectPopup();
    Open();
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().title, "No human selected");
    EXPECT_FALSE(IsShown("EditPosturePanel"));
    Advance(0.2);
    EXPECT_EQ(ES::WorldService::Get().GetWorldCount(), 0u);
}

TEST_F(EditPosture, APresetClickedInThePanelPosesTheHumanAsOneStep) {
    AddHuman();
    ClickHuman();
    Open();
    ASSERT_TRUE(IsShown("EditPosturePanel"));
    Screenshot("edit-posture-panel");
    const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
    for (const PosturePresetGroup& group : presets.groups) {
        const std::string tabs = group.type == PostureType::Body ? "BodyListViewTab/" : "HandListViewTab/";
        // A group's tab may be missing only if its whole tab widget is not shown. Dropping the
        // last character turns "BodyListViewTab/" into "BodyListViewTab", the name of that widget.
        EXPECT_TRUE(IsShown(tabs + group.name + "Tab") || !IsShown(tabs.substr(0, tabs.size() - 1))) << group.name;
    }

    const SkeletonState before = Skeleton().GetState();
    const std::size_t steps = Steps();
    const auto [item, preset] = ShowPreset("At ease");
    Click(item);
    Advance(0.5);
    for (const auto& [name, angles] : preset) {
        // Takes the three angles together as one vector, within 0.1 degrees, and only for the
        // joints that the preset's file names.
        EXPECT_LT((Skeleton().GetJoint(name)->GetJointLEulerAngles() - angles).Norm(), ToRadians(0.1)) << name;
    }
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Apply preset posture");

    PressKey("Ctrl+Z");
    // Undo has to bring back the exact state, with no tolerance.
    EXPECT_EQ(Skeleton().GetState(), before);
}

TEST_F(EditPosture, SelectorsFollowTheSymmetryAndThePoseButtonsMakeOneStepEach) {
    using namespace JointId;
    OpenOnTheHuman();
    Click("SymmetryCheckBox");
    EXPECT_TRUE(human->symmetry);
    Click("LeftHandSelectorBtn");
    // Fifteen bones a hand: the left button takes 2 * 15 = 30 while symmetry is on, and 15 once it
    // is off.
    EXPECT_EQ(SelectedBones(), 30u) << "both hands";
    Click("RightHandSelectorBtn");
    EXPECT_EQ(SelectedBones(), 15u);
    Click("SymmetryCheckBox");
    EXPECT_FALSE(human->symmetry);
    Click("LeftHandSelectorBtn");
    EXPECT_EQ(SelectedBones(), 15u);
    Click("BodySelectorBtn");
    EXPECT_EQ(SelectedBones(), Skeleton().listJointsNoEndsite.size());

    Flex(Forearm, 80);
    ClickBone(Forearm);
    const std::size_t steps = Steps();
    Click("PoseMirrorBtn");
    Advance(0.3);
    // The mirror copies the clicked forearm's 80 degrees to the right side.
    EXPECT_NEAR(Flexion(Right(Forearm)), 80, 1e-6);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "Mirror posture");

    // The sides must differ, 80 on the left and 30 on the right, for a swap to be told from
    // another mirroring.
    Flex(Right(Forearm), 30);
    Click("PoseSwitchBtn");
    Advance(0.3);
    EXPECT_NEAR(Flexion(Forearm), 30, 1e-6);
    EXPECT_NEAR(Flexion(Right(Forearm)), 80, 1e-6);

    ClickAt({1300, 150});
    Click("PoseTPoseBtn");
    Advance(0.3);
    for (const double angle : Skeleton().GetJointsLEulerAngles()) ASSERT_NEAR(angle, 0, 1e-9);
    // Mirror, switch and T-pose make three steps; the Flex between them must therefore add none.
    EXPECT_EQ(Steps(), steps + 3);
}

TEST_F(EditPosture, ClosingThePanelEndsTheCommandAndItOpensAgain) {
    OpenOnTheHuman();
    // Counted with the panel open, so it includes the world that closing has to take away.
    const std::size_t worlds = ES::WorldService::Get().GetWorldCount();
    CloseWindow("EditPosturePanel");
    Advance(0.2);
    EXPECT_FALSE(IsShown("EditPosturePanel"));
    EXPECT_EQ(ES::WorldService::Get().GetWorldCount(), worlds - 1);
    EXPECT_EQ(ZYRHumanSkeleton3DManipCmd::Of(human), nullptr) << "the skeleton display goes with the panel";

    // Closing emptied the selection.
    ClickHuman();
    Open();
    ASSERT_TRUE(IsShown("EditPosturePanel"));
    const auto [item, preset] = ShowPreset("At ease");
    Click(item);
    Advance(0.5);
    EXPECT_EQ(UndoTitle(), "Apply preset posture");

    // This time the panel is left open, and has to go with its document.
    CloseDocument();
    Advance(0.2);
    EXPECT_FALSE(IsShown("EditPosturePanel"));
}

TEST_F(EditPosture, TheEditionPanelGivesWayOnlyWhenTheUserSaysSo) {
    AddHuman();
    ClickHuman();
    PressHeader(kEditionButton);
    // The button toggles: clicking it while checked would fold the section away.
    if (!IsChecked("PostureSectionBtn")) Click("PostureSectionBtn");
    Advance(0.2);
    ASSERT_TRUE(IsShown("BodyQuickSelector"));

    // First No, which keeps the edition panel and stops the command; then Yes, which lets the new
    // panel replace it.
    ExpectPopup(Answer::No);
    Open();
    ASSERT_FALSE(Popups().empty());
    EXPECT_FALSE(IsShown("EditPosturePanel"));
    EXPECT_TRUE(IsShown("BodyQuickSelector"));

    ClickHuman();
    ExpectPopup(Answer::Yes);
    Open();
    EXPECT_TRUE(IsShown("EditPosturePanel"));
    EXPECT_FALSE(IsShown("BodyQuickSelector"));
}

}  // namespace

// In the least window the host allows, each script panel floats below the toolbar, whole.
TEST_F(EditPosture, InTheLeastWindowEveryScriptPanelLiesBelowTheToolbar) {
    AddHuman();
    ClickHuman();
    ResizeWindow(1440, 500);
    // The bottom edge of this one button, y + height, stands for the toolbar's.
    const Bounds create = BoundsOf("Toolbar/ZYRHumanCreationCmdChkHdr");
    const std::pair<const char*, const char*> panels[] = {
        {kEditPosture, "EditPosturePanel"},
        {"HanEditHumKinConnectionCmdHdr", "KinConnectionPanel"},
        {"HanUniversalEditorHdr", "UniversalEditorPanel"},
        {"ZYRHumanVisionPanelHdr", "VisionPanel"},
    };
    for (const auto& [header, panel] : panels) {
        SCOPED_TRACE(panel);
        // Selects the human again for each panel, since closing the one before may have emptied
        // the selection.
        ClickInTree("Human.1");
        PressHeader(header);
        Advance(0.2);
        ASSERT_TRUE(IsShown(panel));
        Screenshot(std::string("least-window-") + panel);
        const Bounds shown = BoundsOf(panel);
        EXPECT_GE(shown.y, create.y + create.height);
        // Closed before the next round, so that one panel at a time is open.
        CloseWindow(panel);
        Advance(0.2);
    }
}
