#include <gmock/gmock.h>

#include <string>

#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "human/plm/HumanDataRef.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kUniversalEditor = "HanUniversalEditorHdr";
constexpr const char* kCameraButton = "ZYRHumanCameraAttachmentCmdChkHdr";
const std::string kCameraOnToolbar = std::string("Toolbar/") + kCameraButton;

class UniversalEditor : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    void Open() {
        AddHuman();
        ClickHuman();
        PressHeader(kUniversalEditor);
        Advance(0.2);
        ASSERT_TRUE(IsShown("UniversalEditorPanel"));
    }
    void ShowPage(const std::string& button) {
        Click(button);
        Settle();
    }
    std::vector<std::string> Postures() const {
        std::vector<std::string> names;
        for (const ZYRISpecObject* posture : human->dataRef->feat.posture_set->GetChildren()) {
            names.emplace_back(posture->GetAlias());
        }
        return names;
    }
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }
};

TEST_F(UniversalEditor, ItsPagesShowInOneBorderAndLeaveNothingBehind) {
    Open();
    EXPECT_EQ(Text("EditorHeader"), "Human.1") << "the header names the human";
    EXPECT_EQ(Text("PageTitle"), "Posture");
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanPosingSectionCtl")) << DescribeParts();
    EXPECT_TRUE(IsShown("PageFooter"));
    Screenshot("universal-editor-posture");

    ShowPage("ConnectionsPageBtn");
    EXPECT_EQ(Text("PageTitle"), "Connections");
    EXPECT_TRUE(IsShown("PageBorder/KinConnectionContent"));
    EXPECT_FALSE(IsShown("ZYRHumanPosingSectionCtl")) << "the posing section has gone";
    EXPECT_FALSE(IsShown("KinConnectionPanel")) << "as a page it has no window of its own";
    Screenshot("universal-editor-connections");

    ShowPage("HelpPageBtn");
    EXPECT_FALSE(IsShown("KinConnectionContent"));
    ASSERT_TRUE(IsShown("PageBorder/HelpViewer"));
    EXPECT_EQ(Text("PageTitle"), "Help");
    EXPECT_THAT(Text("HelpViewer"), testing::HasSubstr("edits one human in pages"));
    Screenshot("universal-editor-help");
    ClickLink("HelpViewer", "Postures and animations");
    Settle();
    EXPECT_THAT(Text("HelpViewer"), testing::HasSubstr("New keeps the human's present pose")) << "the topic loaded";

    ShowPage("IdentityPageBtn");
    EXPECT_EQ(Text("PageTitle"), "Identity");
    EXPECT_FALSE(IsShown("HelpViewer"));
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanIdentitySectionCtl")) << DescribeParts();

    CloseWindow("UniversalEditorPanel");
    Settle();
    EXPECT_FALSE(IsShown("UniversalEditorPanel"));
    EXPECT_FALSE(IsShown("ZYRHumanIdentitySectionCtl"));
}

TEST_F(UniversalEditor, ANewPostureIsListedAndInTheTreeAsOneStep) {
    Open();
    const std::size_t steps = Steps();
    Click("NewPostureBtn");
    Settle();
    EXPECT_EQ(Text("PostureCombo"), "Posture.1");
    EXPECT_EQ(Postures(), std::vector<std::string>{"Posture.1"});
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoTitle(), "New posture");
    EXPECT_THAT(TreeChildren("Human.1/Postures"), testing::ElementsAre("Posture.1"));

    Click("DeletePostureBtn");
    Settle();
    EXPECT_TRUE(Postures().empty());
    EXPECT_EQ(Text("PostureCombo"), "");
    EXPECT_FALSE(IsEnabled("DeletePostureBtn"));
    EXPECT_EQ(Steps(), steps + 2);

    Undo();
    EXPECT_EQ(Postures(), std::vector<std::string>{"Posture.1"});
    EXPECT_EQ(Text("PostureCombo"), "Posture.1") << "the list follows the undo";
    EXPECT_TRUE(IsEnabled("DeletePostureBtn"));
    Undo();
    EXPECT_TRUE(Postures().empty());
    EXPECT_EQ(Text("PostureCombo"), "");
    Redo();
    EXPECT_EQ(Text("PostureCombo"), "Posture.1");
}

TEST_F(UniversalEditor, ClosingItOnTheConnectionsPageEndsThePageWithIt) {
    Open();
    ShowPage("ConnectionsPageBtn");
    ASSERT_TRUE(IsShown("KinConnectionContent"));
    CloseWindow("UniversalEditorPanel");
    Settle();
    EXPECT_FALSE(IsShown("UniversalEditorPanel"));
    EXPECT_FALSE(IsShown("KinConnectionContent"));
    EXPECT_FALSE(ZYRCommandHeader::GetHeaderFromList("HanEditHumKinConnectionCmdHdr")->GetRunningCommand());
    ClickInTree("Human.1");
    PressHeader(kUniversalEditor);
    Advance(0.2);
    EXPECT_TRUE(IsShown("UniversalEditorPanel")) << "it opens again";
}

TEST_F(UniversalEditor, TheAnimationPageAddsThePlayerOfTheAnimationInWork) {
    Open();
    ShowPage("AnimationPageBtn");
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanPosingSectionCtl")) << "the posing section, as on the posture page";
    EXPECT_FALSE(IsShown("PlayerBar")) << "no animation is in work";

    Click("NewAnimationBtn");
    Settle();
    ASSERT_EQ(Text("AnimationCombo"), "Animation.1");
    ShowPage("PosturePageBtn");
    ShowPage("AnimationPageBtn");
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanPosingSectionCtl"));
    EXPECT_TRUE(IsShown("PlayerBar")) << "the animation in work brings its player";
    Screenshot("universal-editor-animation");

    ShowPage("IdentityPageBtn");
    EXPECT_FALSE(IsShown("PlayerBar")) << "the next page ends the player's page";
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanIdentitySectionCtl"));
}

// The universal editor hosts an edition panel of its own, which owns no toolbar button: when the editor ends for the
// toolbar's panel, that panel's button stays down, even after the toolbar had opened and closed a panel before.
TEST_F(UniversalEditor, EndingItForTheToolbarsEditHumanLeavesThatButtonDown) {
    AddHuman();
    ClickHuman();
    PressHeader(kEditionButton);
    Advance(0.2);
    ASSERT_TRUE(IsShown("IdentitySectionBtn"));
    CloseWindow("IdentitySectionBtn");
    Settle();
    ASSERT_FALSE(IsChecked(kEditionButton));

    ClickHuman();
    PressHeader(kUniversalEditor);
    Advance(0.2);
    ASSERT_TRUE(IsShown("UniversalEditorPanel"));
    ExpectPopup(Answer::Yes);
    PressHeader(kEditionButton);
    Advance(0.2);
    EXPECT_EQ(Popups().size(), 1U) << "the user lets the universal editor end";
    EXPECT_FALSE(IsShown("UniversalEditorPanel"));
    EXPECT_TRUE(IsShown("IdentitySectionBtn")) << "the toolbar's panel is open";
    EXPECT_TRUE(IsChecked(kEditionButton)) << "so its button is down";
    Screenshot("universal-editor-ended-for-edit-human");

    CloseWindow("IdentitySectionBtn");
    Settle();
    EXPECT_FALSE(IsShown("IdentitySectionBtn"));
    EXPECT_FALSE(IsChecked(kEditionButton)) << "and comes up with it";
}

// The camera attached from the toolbar makes the human UI-active: the editor's pages still edit him, and the camera
// stays with him.
TEST_F(UniversalEditor, ThePagesStillEditTheHumanOnceTheCameraIsAttached) {
    Open();
    PressHeader(kCameraButton);
    Settle();
    EXPECT_TRUE(IsChecked(kCameraOnToolbar));
    EXPECT_EQ(human->human->attachedCameraCount, 1);

    ShowPage("AnimationPageBtn");
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanPosingSectionCtl")) << DescribeParts();
    EXPECT_GT(ItemCount("BodyListViewTab"), 0) << "the posture presets of his skeleton";
    EXPECT_TRUE(IsChecked(kCameraOnToolbar)) << "the camera stays attached";
    EXPECT_EQ(human->human->attachedCameraCount, 1);

    ShowPage("IdentityPageBtn");
    EXPECT_TRUE(IsShown("PageBorder/ZYRHumanIdentitySectionCtl"));

    PressHeader(kCameraButton);
    Settle();
    ASSERT_EQ(human->human->attachedCameraCount, 0);
    Click("AttachCamBtn");
    Settle();
    EXPECT_EQ(human->human->attachedCameraCount, 1) << "the footer's button attaches it as well";
    ShowPage("PosturePageBtn");
    EXPECT_GT(ItemCount("BodyListViewTab"), 0);
}

}  // namespace
