/*
 * Drives the application's window by pointer, keys and menus, and checks that the toolbar, menus,
 * tree, view, undo list and popups agree with the commands and the document behind them. Commands
 * are started through their headers; a header's checked state, the list of registered commands and
 * the panel on screen are then compared, as they must change together. Tests that close or replace
 * the document look at what survives it. Expected popups are announced before the action that
 * opens them, because the answer has to be ready when the popup appears.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr const char* kCreationButton = "ZYRHumanCreationCmdChkHdr";

class Host : public PosingDriver<Journey> {
protected:
    static std::vector<ZYRCommand*> Running() { return HanUIServices::GetRegisteredCommands(); }
    // Searches the current document at each call and keeps no reference, so it stays usable after
    // a new document has replaced the old one. The product must exist, as the result is
    // dereferenced.
    ZYRIPLMNavOccurrence& Crate() const { return *Editor()->GetDocument()->FindProduct("Box"); }
    // The point is given in the crate's own frame, 150 above its origin, so the pixel follows the
    // crate when it is moved.
    Pixel OnCrate() const { return Project(Crate().GetAbsPosition() * ZYRMathPoint(0, 0, 150)); }
};

TEST_F(Host, ShowsTheLibrarysCommandsAndNoDeadOnes) {
    Screenshot("start");
    EXPECT_EQ(Text(kCreationButton), "Create Human");
    EXPECT_THAT(TreeChildren(), ElementsAre("Floor", "Table", "Seat", "Box", "Handle", "Lever"));

    PressKey("Alt+T");
    Screenshot("tools");
    EXPECT_THAT(MenuEntries(), Contains("ZYRHumanSymmetryCmdChkHdr"));
    for (const std::string& entry : MenuEntries()) {
        if (entry == "-") continue;
        // Checks each entry of the menu as it stands, so a command added later is covered too: it
        // must be installed and must not be repeated in the toolbar.
        EXPECT_TRUE(ZYRCommandHeader::GetHeaderFromList(entry)->IsInstalled()) << entry;
        EXPECT_FALSE(IsShown("Toolbar/" + entry)) << entry;
    }
    PressKey("Esc");

    ExpectPopup();
    // Starts the command by name, past the menus, since a command that is not installed is not
    // offered there.
    ZYRAfrStartCommand("MultiViewWizard");
    EXPECT_THAT(Popups().back().message, HasSubstr("\"Multiple Views\" belongs to a module that is not installed"));
}

TEST_F(Host, ToolsGroupsThePanelsAndTheHumanMenuGathersEveryExport) {
    // Drawn as a designer sees them: an icon in the column of each entry, and each separator a line between two
    // entries. The sub-menu of the exports has no picture of its own.
    const auto expectDrawn = [this](const std::string& withoutIcon = "") {
        const Picture menu = GrabMenu();
        const std::vector<DrawnEntry> entries = DrawnMenuEntries();
        ASSERT_FALSE(entries.empty());
        // Taken from the margin left of the first entry, halfway to its edge: with an entry at x =
        // 6 the sample lies at x = 4. All the later counts are measured against this colour.
        const Rgb background = menu.At({1 + entries.front().bounds.x / 2, entries.front().bounds.y + 4});
        // Counts the pixels that differ from the background by more than the tolerance. Icons use
        // a wide one of 48, separators a narrow one of 8 because their line is faint.
        const auto marked = [&](Bounds bounds, int tolerance) {
            const Picture part = menu.Within(bounds);
            return std::ssize(part.pixels) - part.Count(background, tolerance);
        };
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const DrawnEntry& entry = entries[i];
            if (entry.name == withoutIcon) continue;
            if (entry.name != "-") {
                EXPECT_GT(marked(entry.icon, 48), 12) << entry.name << " shows no icon";
                continue;
            }
            // Also guards the neighbours read below, at i - 1 and i + 1. A failure leaves only
            // this lambda; the test itself goes on.
            ASSERT_TRUE(i > 0 && i + 1 < entries.size()) << "a separator at an end";
            EXPECT_NE(entries[i - 1].name, "-");
            EXPECT_LE(entries[i - 1].bounds.y + entries[i - 1].bounds.height, entry.bounds.y);
            EXPECT_GE(entries[i + 1].bounds.y, entry.bounds.y + entry.bounds.height);
            // A line has to cover more than half of the entry's width, so a stray dot does not
            // pass for a separator.
            EXPECT_GT(marked(entry.bounds, 8), entry.bounds.width / 2) << "the separator after " << entries[i - 1].name;
        }
    };

    ClickMenuTitle("Tools");
    Screenshot("tools-menu");
    EXPECT_THAT(MenuEntries(), ElementsAre("HanUniversalEditorHdr", "HanEditPostureCmdHdr", "ZYRHumanSymmetryCmdChkHdr",
                                           "-", "HanEditHumKinConnectionCmdHdr", "HanToggleHumKinConnectionCbkHdr", "-",
                                           "ZYRHumanVisionPanelHdr", "-", "ZYRGenHumanAnthroTesterHdr"));
    expectDrawn();
    PressKey("Esc");

    ClickMenuTitle("Human");
    Screenshot("human-menu");
    EXPECT_THAT(MenuEntries(), ElementsAre("ZYRHumanCreationCmdChkHdr", "ZYRHumanGlobalEditionPanelCmdChkHdr", "-",
                                           "Play", "HanAttachProductHdr", "-", "ZYRHumanImportTextureCmdHdr",
                                           "ZYRHumanExportTextureCmdHdr", "-", "ExportToMenu"));
    expectDrawn("ExportToMenu");
    ChooseInMenu("Export to");
    Screenshot("export-menu");
    EXPECT_THAT(MenuEntries(),
                ElementsAre("HanExportToSurface", "HanExportToBQN", "HanExportToSolid", "-",
                            "HanExportToSolidSoftEdgesCmdHdr", "HanExportToSolidHardEdgesCmdHdr",
                            "HanExportToSolidOffsetCmdHdr", "HanExportToSolidOffsetHardEdgesCmdHdr",
                            "HanExportToSolidOffsetHardEdgesSoftOffsetCmdHdr", "HanExportToSolidAllTypesCmdHdr"));
    expectDrawn();
    // Two levels are open, the sub-menu and the menu it belongs to, and each takes its own Esc.
    PressKey("Esc");
    PressKey("Esc");
}

TEST_F(Host, AToggleAndItsPanelComeAndGoTogether) {
    PressHeader(kCreationButton);
    ASSERT_EQ(Running().size(), 1u);
    EXPECT_TRUE(IsChecked(kCreationButton));

    Click("CloseButton");
    EXPECT_FALSE(IsChecked(kCreationButton));
    EXPECT_THAT(Running(), IsEmpty());

    // The second press must end what the first one started, leaving no panel, no registered
    // command and no focused command behind.
    PressTwiceQuickly(kCreationButton);
    EXPECT_FALSE(IsChecked(kCreationButton));
    EXPECT_FALSE(IsShown("CloseButton"));
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_FALSE(ZYRCommand::GetFocusedCommand());
}

TEST_F(Host, ClosingTheDocumentEndsEveryCommand) {
    OpenPosture();
    PressHeader("ZYRHumanCameraAttachmentViewerCmdChkHdr");
    PressHeader("ZYRHumanSymmetryCmdChkHdr");
    // Weak references, so that the list itself keeps nothing alive; after the close, each one
    // still set marks an object that outlived its document.
    std::vector<WeakRef<ZYRBaseUnknown>> everything = {Editor(), Viewer(), occurrence};
    for (ZYRCommand* command : Running()) everything.emplace_back(command);
    ASSERT_TRUE(IsChecked(kEditionButton));

    CloseDocument();
    Screenshot("closed");
    EXPECT_THAT(Running(), IsEmpty());
    // The message dereferences the object, which is sound because it is evaluated only when the
    // check fails, that is, while the object still exists.
    for (const auto& object : everything) EXPECT_FALSE(object) << object->IsA();
    for (const ZYRCommandHeader* header : ZYRCommandHeader::GetHeaderList()) {
        EXPECT_EQ(header->GetCmdState(), CheckState::Released) << header->GetName();
    }
    EXPECT_FALSE(IsEnabled(kCreationButton));

    // The window then quits with a panel open.
    Click("NewDocumentButton");
    OpenPosture();
    EXPECT_TRUE(IsChecked(kEditionButton));
}

TEST_F(Host, TheTreeAndTheViewShareOneSelection) {
    const Picture plain = Grab();
    ClickInTree("Seat");
    EXPECT_GT(Grab().Differences(plain), 500);
    // The first product was picked in the tree and the second is added in the view, so both must
    // work on the same selection.
    ClickAt(OnCrate(), Mouse::Left, Keyboard::Ctrl);
    EXPECT_THAT(SelectedInTree(), ElementsAre("Seat", "Box"));
    Screenshot("selection");

    ClickInTree("Seat", Keyboard::Ctrl);
    EXPECT_THAT(SelectedInTree(), ElementsAre("Box"));
    PressKey("Up");
    // Up starts from the row clicked last, Seat, although only Box is selected; the row above Seat
    // is Table.
    EXPECT_THAT(SelectedInTree(), ElementsAre("Table"));

    ClickAt(Project({1400, 600, 0}));
    EXPECT_THAT(SelectedInTree(), IsEmpty()) << "the floor counts as nothing";
    // Not one pixel may differ, so no highlight is left over from the earlier selections.
    EXPECT_EQ(Grab().Differences(plain), 0);
}

TEST_F(Host, AMoveIsOneTitledStepThatClosingAsksAbout) {
    const ZYRMathPoint start = Crate().GetAbsPosition().GetOrigin();
    ClickAt(OnCrate());
    DragCompass(CompassElement::TranslateThird, {0, 0, 200});
    EXPECT_EQ(UndoTitle(), "Move Box");
    Undo();
    // An exact comparison: undo restores the stored position. The check after the redo allows 15,
    // because the drag is made in whole pixels.
    EXPECT_EQ(Crate().GetAbsPosition().GetOrigin(), start);
    EXPECT_EQ(UndoTitle(), "");
    EXPECT_EQ(RedoTitle(), "Move Box");
    Redo();

    // The redo has left a change in the document, so a new one must ask first. No keeps the moved
    // crate; Yes opens a fresh document, where the crate is back at its start.
    ExpectPopup(Answer::No);
    PressKey("Ctrl+N");
    EXPECT_NEAR(Crate().GetAbsPosition().GetOrigin().z, start.z + 200, 15);
    ExpectPopup(Answer::Yes);
    PressHeader("NewDocument");
    EXPECT_EQ(Crate().GetAbsPosition().GetOrigin(), start);
    EXPECT_EQ(UndoTitle(), "");
}

TEST_F(Host, TheContextMenuEditsAHumanAndTheRootLeadsOutAgain) {
    occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(true));
    Settle();
    ClickAt(Project({0, 0, 1300}), Mouse::Right);
    Screenshot("context-menu");
    ChooseInMenu("EditObject");
    EXPECT_TRUE(IsChecked(kEditionButton));

    ExpectPopup();
    PressKey("F1");
    EXPECT_THAT(Popups().back().message, Not(HasSubstr("gallery"))) << "the panel offers a topic of its own";

    DoubleClickInTree("Workstation");
    EXPECT_FALSE(IsChecked(kEditionButton));
    EXPECT_THAT(Text("Prompt"), HasSubstr("Click to select"));
}

TEST_F(Host, EscAbandonsAHumanBeingPlaced) {
    PressHeader(kCreationButton);
    Click("BtnValidate");
    // Only moves the pointer, without a click: the human is already in the tree but not yet
    // placed, and Esc has to take it out without leaving a step to undo.
    MoveTo(Project({0, -900, 0}));
    ASSERT_THAT(TreeChildren(), Contains("Human.1"));

    PressKey("Esc");
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_THAT(TreeChildren(), Not(Contains("Human.1")));
    EXPECT_EQ(UndoTitle(), "");
}

TEST_F(Host, TheContextBarMakesAPostureCurrent) {
    // Holds for the whole process, so it is removed at the end of the test; otherwise tests run
    // later in the same process would see it too.
    setenv("ZYRHumanAfrCtxBar", "1", 1);
    human = HanPLMServices::GetHumanData(HanPLMFactory::AddHuman(DefaultHumanTemplate(true)));
    const Ref<ZYRISpecObject> posture = createFeaturePosture(human, human->dataRef->feat.posture_set);
    ClickInTree("Box");
    EXPECT_FALSE(IsShown("ContextBar"));

    ClickInTree("Posture.1");
    Screenshot("context-bar");
    Click("ContextBar/SetCurrentFeatureCSO_CtxBarId");
    EXPECT_EQ(posture->GetFeatContainer()->GetInWorkObject(), posture);
    EXPECT_FALSE(IsShown("ContextBar")) << "it has nothing left to offer";
    unsetenv("ZYRHumanAfrCtxBar");
}

TEST_F(Host, TheSeparatorBesideTheTreeTakesThePointerAndWidensIt) {
    const Bounds tree = BoundsOf("TreeDock"), view = BoundsOf("View");
    const int gap = view.x - (tree.x + tree.width);
    // Measured from the toolbar, which stays where it is while the view moves.
    const Bounds toolbar = BoundsOf("Toolbar");
    // The middle of the gap: with a tree ending at 300 and a view starting at 306, the gap is 6
    // and the pointer goes to 302, before the toolbar's offset is taken off.
    const Pixel separator{view.x - gap / 2 - 1 - toolbar.x, view.y + 200 - toolbar.y};
    Drag(separator, separator + Pixel{60, 0}, Mouse::Left, "Toolbar");
    EXPECT_NEAR(BoundsOf("TreeDock").width, tree.width + 60, 1);
    EXPECT_NEAR(BoundsOf("View").width, view.width - 60, 1);
}

TEST_F(Host, SaysWhichDroppedFileNothingTakes) {
    DropFiles({TemporaryPath("notes.txt")});
    EXPECT_THAT(Text("Prompt"), HasSubstr("notes.txt"));
}

TEST_F(Host, PopupsReturnTheAnswer) {
    using Show = HPopupButton (*)(const ZYRUnicodeString&, const ZYRUnicodeString&);
    // Fixes the third argument, so that the popup with three buttons fits the same function
    // pointer as the others; the lambda must capture nothing for that conversion.
    const Show threeWay = [](const ZYRUnicodeString& title, const ZYRUnicodeString& message) {
        return HanDlgServices::showPopup(title, message, HanDlgServices::kYesNoCancel);
    };
    // The codes are written as plain numbers so that a renumbering of the buttons is noticed: 1 is
    // Ok, 2 Cancel, 3 Yes and 4 No.
    const std::tuple<Show, Answer, int> cases[] = {
        {HanDlgServices::showPopupConfirmation, Answer::Yes, 3},
        {HanDlgServices::showPopupConfirmation, Answer::No, 4},
        {HanDlgServices::showPopupError, Answer::Ok, 1},
        {HanDlgServices::showPopupInfo, Answer::Ok, 1},
        {HanDlgServices::showPopupWarning, Answer::Ok, 1},
        {threeWay, Answer::Yes, 3},
        {threeWay, Answer::No, 4},
        {threeWay, Answer::Cancel, 2},
    };
    for (const auto& [show, answer, code] : cases) {
        ExpectPopup(answer);
        EXPECT_EQ(static_cast<int>(show("Title", "Message")), code);
        EXPECT_EQ(Popups().back().title, "Title");
        EXPECT_THAT(Popups().back().message, HasSubstr("Message"));
    }
}

}  // namespace
