/*
 * Drives the running application as a user would, with clicks, drags, keys and typed values, to
 * check the editor that edits one human in pages. The fixture opens that editor on a figure or a
 * parametric body and supplies readers for the model, the drawn skin, the status line and the undo
 * count. A typical test takes a snapshot, makes an edit, lets the interface settle, and compares
 * both the model and what the panel shows with the snapshot. Most of the tests tick the read-only
 * switch and expect an edit to be refused with a message, to leave no undo step, and to work once
 * the switch is off. The status line is shared state that is emptied as it is read, so the order
 * of edits and checks matters.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "core/Files.h"
#include "frame/ApplicationFrame.h"
#include "human/plm/Connections.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/IsoHuman.h"
#include "model/Document.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "scene/ZYRPixelImage.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kUniversalEditor = "HanUniversalEditorHdr";
constexpr const char* kCameraButton = "ZYRHumanCameraAttachmentCmdChkHdr";
// PressHeader takes the bare header name, while IsChecked takes this path, which names the button
// on the toolbar and not the one in the editor's footer.
const std::string kCameraOnToolbar = std::string("Toolbar/") + kCameraButton;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x 0 with
// width 10 beside x 10 asks whether 10 < 10, which is false.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Edges may coincide here, unlike in Overlap: a rectangle from 0 to 10 lies within one from 0 to
// 10.
bool Within(const Bounds& inner, const Bounds& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Fixture of the tests below. Its helpers work on the current human, the one added last, and those
// that open a panel end in an assertion that the panel is there, so a failure shows up at the
// opening and not at some later click.
class UniversalEditor : public PosingDriver<Journey> {
protected:
    void SetUp() override { Launch(1600, 1000); }

    // The human is clicked before the header is pressed, so that the editor has a human to open
    // on. The short advance lets the panel appear before it is looked for.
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
    // Reads the names from the model, in the order in which the posture set holds them. Tests
    // compare this with the combo box and the tree, which are views of the same postures.
    std::vector<std::string> Postures() const {
        std::vector<std::string> names;
        for (const ZYRISpecObject* posture : human->dataRef->feat.posture_set->GetChildren()) {
            names.emplace_back(posture->GetAlias());
        }
        return names;
    }
    // Tests take this count before an edit and expect it to grow by one for an accepted edit and
    // by nothing for a refused one. Those that expect plain 0 also rely on opening the editor and
    // ticking the read-only switch being no steps.
    static std::size_t Steps() { return UndoStack::Current().GetUndoCount(); }
    /// The item of a body preset in the posture page's lists, on its tab.
    std::string ShowPreset(const std::string& name) {
        // The presets are loaded afresh for the skeleton of the current human, so the row worked
        // out below fits the lists shown for him.
        const PosturePresets presets = ZYRHumanUIRscServices::LoadPosturePresets(Skeleton().GetID().c_str(), false);
        std::vector<int> rows(presets.groups.size());
        for (const PosturePreset& preset : presets.postures) {
            // A row counts the presets of one group, so the counter moves before the name is
            // compared. With groups 0, 1, 0 the third preset gets row 1 of group 0, because the
            // first took row 0 and the second counted in group 1.
            const int row = rows[preset.group]++;
            if (preset.name != name) continue;
            const std::string group = "BodyListViewTab/" + presets.groups[preset.group].name;
            // The tab is brought to the front so that the returned item can be clicked. The preset
            // itself is not applied here.
            Click(group + "Tab");
            return Item(group, row);
        }
        // An unknown name fails the test without stopping it, and the caller gets an empty item
        // name.
        ADD_FAILURE() << "No preset " << name;
        return {};
    }
    /// Ticks Read-only reference.
    void MakeReadOnly() {
        // The switch toggles, so this needs an open universal editor and a human who is not yet
        // read-only. On a human who already is, the click would free him and the assertion below
        // would fail.
        Click("ReadOnlySwitch");
        Settle();
        ASSERT_TRUE(human->human->readOnly);
        // Empties the status line, so that the next SaidReadOnly answers for what was done after
        // the tick.
        ShowMessage({});
    }
    // Tests call it with an empty text to clear the line before an edit, so that an old message
    // cannot pass for a new one.
    static void ShowMessage(const ZYRUnicodeString& text) {
        ZYRApplicationFrame::GetFrame()->SetMessage(ZYRApplicationFrame::MessageKind::Notice, text);
    }
    /// Whether the status line says that the human is read-only, which it then forgets.
    bool SaidReadOnly() {
        // The answer is kept before the line is emptied. Two calls in a row therefore give true
        // and then false, unless something was refused in between, and tests use this to show that
        // a message came once.
        const bool said = Text("Prompt").find("read-only reference") != std::string::npos;
        ShowMessage({});
        return said;
    }
    // The forearm is clicked first because the slider rows belong to the bone that is picked.
    void BendForearm() {
        ClickBone(JointId::Forearm);
        DragSlider(FlexionSlider(), 0.9);
    }
    // The row is found from the place of the flexion axis among the joint's axes, not from a fixed
    // number: index 1 would give BoneManipCtl/SliderRow1.
    std::string FlexionSlider() const {
        return "BoneManipCtl/SliderRow" + std::to_string(IndexOf(Joint(JointId::Forearm).GetAxis(Degree::Flexion)));
    }
    // Gives the tree path of a posture of the first human: index 0 with Posture.1 at the front
    // gives Human.1/Manikin/Postures/Posture.1. The index is not checked, so it must be below the
    // number of postures at the time of the call.
    std::string Posture(int index) const { return "Human.1/Manikin/Postures/" + Postures()[index]; }
    /// The universal editor of a parametric human, at its identity page.
    void OpenParametric() {
        AddParametricMan();
        PressHeader(kUniversalEditor);
        Advance(0.2);
        ASSERT_TRUE(IsShown("UniversalEditorPanel"));
        ShowPage("IdentityPageBtn");
    }
    /// The skin as it is drawn, in the human's frame.
    std::vector<ZYRMathPointf> Skin() const {
        // The positions are copied into a vector of their own, so a snapshot keeps its values when
        // the mesh is deformed later. This reads the first mesh, where Vertices gathers them from
        // the whole list.
        const auto positions = human->human->GetSkinnedMesh(0)->GetSkinnedPositions();
        return {positions.begin(), positions.end()};
    }
    /// Every mesh's skin, as it is drawn.
    std::vector<ZYRMathPointf> Vertices() const {
        std::vector<ZYRMathPointf> vertices;
        for (const auto& mesh : human->human->GetSkinnedMeshes())
            for (const ZYRMathPointf& position : mesh->GetSkinnedPositions()) vertices.push_back(position);
        return vertices;
    }
    /// What a parametric body is made of, and how it looks.
    struct Body {
        IsoParams iso;
        SkinLook skin;
        FigureColor hair;
        std::vector<ZYRMathPointf> vertices;
        // The members are compared in the order of their declaration and the comparison ends at
        // the first difference, so the long list of vertices is looked at last. Equality is exact,
        // with no tolerance, which suits a check that nothing was touched.
        bool operator==(const Body&) const = default;
    };
    Body ThisBody() const {
        // Reads through iso, which needs a parametric human, so call it after OpenParametric. The
        // values follow the order of the members of Body.
        return {*human->human->iso, human->human->GetRecipe().skin, human->human->GetRecipe().hairColor, Vertices()};
    }
    /// Where the body-type pad puts a polar position on the screen.
    Pixel OnPad(float radius, float angle) {
        const Bounds pad = BoundsOf("MorphManip");
        return {pad.x + int(std::lround(128 + 110 * radius * std::cos(angle))),
                pad.y + int(std::lround(142 - 110 * radius * std::sin(angle)))};
    }
    /// Where the pad's cursor is, from the pad's corner.
    Pixel CursorOnPad() {
        const Bounds pad = BoundsOf("MorphManip"), cursor = BoundsOf("MorphManip/Cursor");
        return {cursor.x - pad.x, cursor.y - pad.y};
    }
    /// Opens the edition panel at the make-up section, in the place of the universal editor, which asks first.
    void ShowMakeUp() {
        // The answer must be set up before the header is pressed, since the question comes up
        // while the editor is being ended. The read-only switch goes away with that editor, so
        // tests return through ShowUniversalEditor to untick it.
        ExpectPopup(Answer::Yes);
        PressHeader(kEditionButton);
        Advance(0.1);
        Click("MakeupSectionBtn");
        Settle();
    }
    /// And the other way round, which asks nothing.
    void ShowUniversalEditor() {
        PressHeader(kUniversalEditor);
        Advance(0.2);
        ASSERT_TRUE(IsShown("UniversalEditorPanel"));
    }
};

// Goes through the pages in one session. A page that should be there is looked for under
// PageBorder, while one that should be gone is looked for by its bare name, so that it would also
// be found outside the border.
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

    // Closing on the identity page checks that the page goes together with the panel around it.
    CloseWindow("UniversalEditorPanel");
    Settle();
    EXPECT_FALSE(IsShown("UniversalEditorPanel"));
    EXPECT_FALSE(IsShown("ZYRHumanIdentitySectionCtl"));
}

TEST_F(UniversalEditor, ANewPostureIsListedAndInTheTreeAsOneStep) {
    Open();
    // Counts are compared with this start: steps + 1 after the new posture and steps + 2 after its
    // deletion.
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

    // The deletion was the last step, so the first undo brings Posture.1 back and the second takes
    // back its creation. The redo then makes it again.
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

// The connections page is backed by a command of its own, so its content going from the screen is
// not enough: that command must have stopped running too.
TEST_F(UniversalEditor, ClosingItOnTheConnectionsPageEndsThePageWithIt) {
    Open();
    ShowPage("ConnectionsPageBtn");
    ASSERT_TRUE(IsShown("KinConnectionContent"));
    CloseWindow("UniversalEditorPanel");
    Settle();
    EXPECT_FALSE(IsShown("UniversalEditorPanel"));
    EXPECT_FALSE(IsShown("KinConnectionContent"));
    EXPECT_FALSE(ZYRCommandHeader::GetHeaderFromList("HanEditHumKinConnectionCmdHdr")->GetRunningCommand());
    // The human is picked again before the header is pressed, in the same order as in Open.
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
    // The page is left and entered again, because the player is expected when the page is shown
    // with an animation already in work. Nothing is claimed about the moment right after the
    // animation is made.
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
    // This first half opens and closes the toolbar's own panel, to bring about the earlier use
    // that the second half depends on. The panel is recognised by its identity section button.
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
    // Popups have not been forgotten since the start, so a count of 1 also shows that the earlier
    // openings asked nothing.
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

// The toolbar's import ends the editor, as any command started from there ends the one in the focus, but it takes the
// mesh that the user picked in the tree, on any kind of human.
TEST_F(UniversalEditor, TheToolbarsImportTakesTheMeshPickedInTheTree) {
    const Ref<ZYRPixelImage> red = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
    red->Fill({220, 20, 20});
    ASSERT_TRUE(SUCCEEDED(red->WriteToFile("PNG", TemporaryPath("red.png"))));
    struct Human {
        const char* kind;
        const char* node;
        // Opens the editor on this kind of human. Both run in one session, which is why the second
        // is Human.2.
        std::function<void()> open;
    };
    const Human humans[] = {
        {"a figure", "Human.1", [&] { Open(); }},
        {"a parametric body", "Human.2", [&] { OpenParametric(); }},
    };
    for (const auto& [kind, node, open] : humans) {
        open();
        // Taken after open(), which makes the newly added human the current one. A reference taken
        // before would belong to the human of the previous round.
        ZYRRTHumanSkinnedMesh& skin = *human->human->GetSkinnedMesh(0);
        // The material is asked again at each call, so that the checks see the texture in use at
        // that moment, after the import and after the undo.
        const auto texture = [&] { return skin.GetMaterial()->diffuse(); };
        const Ref<ZYRPixelImage> original = texture().image;
        const std::size_t steps = Steps();
        // What came up while the editor was opened, or in the previous round, must not count
        // against the import.
        ForgetPopups();

        // The parentheses join "/" to a std::string first. Without them node + "/" would add two
        // character pointers, which does not compile.
        ClickInTree(node + ("/" + skin.GetDisplayName()) + " mesh");
        PressHeader("ZYRHumanImportTextureCmdHdr");
        Settle();
        EXPECT_TRUE(Popups().empty()) << kind << ": " << (Popups().empty() ? "" : Popups().front().message);
        EXPECT_FALSE(IsShown("UniversalEditorPanel")) << kind << ": the import ends the editor";
        ASSERT_TRUE(IsFileDialogShown()) << kind << ": the import asks for the picture of the mesh picked";
        // Taken before the picture is chosen, as the base for the comparison that shows the mesh
        // drawn differently.
        const Picture drawn = Grab();
        ChooseFile(TemporaryPath("red.png"));
        Settle();
        EXPECT_GT(Grab().Differences(drawn), 0) << kind << ": the mesh is drawn with it";
        EXPECT_TRUE(texture().imported) << kind;
        ASSERT_TRUE(texture().image) << kind;
        EXPECT_NE(texture().image, original) << kind;
        // The picture is filled with one colour, so the place of the pixel does not matter as long
        // as it lies within 64 by 64.
        EXPECT_EQ(texture().image->GetPixel(10, 10), (ZYRColorRGBA{220, 20, 20})) << kind;
        EXPECT_EQ(Steps(), steps + 1) << kind << ": in one step";

        Undo();
        EXPECT_EQ(texture().image, original) << kind << ": which undo takes back";
        EXPECT_FALSE(texture().imported) << kind;
    }
}

// The editor's prompt goes with it: while the import started from the toolbar asks for its picture, the status line
// no longer tells how to pose a human whose editor has ended.
TEST_F(UniversalEditor, ThePromptOfAnEndedEditorGoesWithIt) {
    Open();
    const std::string editing = Text("Prompt");
    // An empty prompt here would make the comparisons below pass without showing anything.
    ASSERT_FALSE(editing.empty());
    ClickInTree("Human.1/" + human->human->GetSkinnedMesh(0)->GetDisplayName() + " mesh");
    PressHeader("ZYRHumanImportTextureCmdHdr");
    Settle();
    ASSERT_FALSE(IsShown("UniversalEditorPanel"));
    ASSERT_TRUE(IsFileDialogShown());
    EXPECT_NE(Text("Prompt"), editing);
    // The cancelled dialog is a second occasion on which the old prompt could come back, so it is
    // compared once more afterwards.
    CancelFileDialog();
    Settle();
    Screenshot("universal-editor-ended-prompt");
    EXPECT_NE(Text("Prompt"), editing);
}

// The export shares the import's road.
TEST_F(UniversalEditor, TheToolbarsExportTakesTheMeshPickedInTheTree) {
    Open();
    // No edit follows in this test, so the reference and the picture read from it below stay those
    // of the mesh that was exported.
    ZYRRTHumanSkinnedMesh& skin = *human->human->GetSkinnedMesh(0);
    ClickInTree("Human.1/" + skin.GetDisplayName() + " mesh");
    PressHeader("ZYRHumanExportTextureCmdHdr");
    Settle();
    EXPECT_TRUE(Popups().empty()) << (Popups().empty() ? "" : Popups().front().message);
    ASSERT_TRUE(IsFileDialogShown()) << "the export asks where to save the picture of the mesh picked";
    ChooseFile(TemporaryPath("skin.png"), 0);
    const Ref<ZYRPixelImage> saved = ZYRPixelImage::CreateFromFile(TemporaryPath("skin.png"));
    const ZYRPixelImage* shown = skin.GetMaterial()->diffuse().image;
    ASSERT_TRUE(saved && shown);
    EXPECT_EQ(saved->GetWidth(), shown->GetWidth());
    // PNG keeps pixels without loss, so the saved pixel can be compared exactly with the one in
    // use.
    EXPECT_EQ(saved->GetPixel(10, 10), shown->GetPixel(10, 10));
}

// The camera attached from the toolbar makes the human UI-active: the editor's pages still edit him, and the camera
// stays with him.
TEST_F(UniversalEditor, ThePagesStillEditTheHumanOnceTheCameraIsAttached) {
    Open();
    PressHeader(kCameraButton);
    Settle();
    EXPECT_TRUE(IsChecked(kCameraOnToolbar));
    // The count is checked beside the button, so that a button that is down without an attached
    // camera would be noticed. It goes 1, then 0 when the toolbar's button is pressed again, then
    // 1 from the footer's button.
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

TEST_F(UniversalEditor, AReadOnlyReferenceRefusesEveryEditWithAWordAndStillUndoes) {
    Open();
    Click("NewPostureBtn");
    Settle();
    const std::size_t steps = Steps();
    // The preset's tab is opened while the human can still be edited, so that the click made later
    // is on the preset alone.
    const std::string akimbo = ShowPreset("Hands_On_Hips");
    Click("ReadOnlySwitch");
    Settle();
    ASSERT_TRUE(human->human->readOnly);
    // The pose is read after the tick and compared exactly, so even a slight movement of a joint
    // would show.
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();

    Click(akimbo);
    Advance(0.3);
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose) << "the human does not take Akimbo";
    EXPECT_THAT(Text("Prompt"), testing::HasSubstr("read-only reference"));
    Screenshot("universal-editor-read-only-lists");
    for (const char* button : {"NewPostureBtn", "DeletePostureBtn", "NewAnimationBtn"}) {
        EXPECT_FALSE(IsEnabled(button)) << button << " offers nothing that would be refused";
        EXPECT_THAT(TooltipOf(button), testing::HasSubstr("read-only reference")) << button << " says why";
    }
    // The button is disabled by now. It is clicked all the same, to check that nothing happens
    // behind its looks.
    Click("NewPostureBtn");
    Settle();
    EXPECT_EQ(Postures(), std::vector<std::string>{"Posture.1"}) << "nor a new posture";
    EXPECT_EQ(Steps(), steps) << "a refused edit is no step";

    // The refused edits left no step, so one undo reaches the posture made before the tick. The
    // redo brings the count back to steps, which is why the accepted preset is expected at steps +
    // 1 further down.
    Undo();
    EXPECT_TRUE(Postures().empty()) << "undo still takes back what came before";
    Redo();
    EXPECT_EQ(Postures(), std::vector<std::string>{"Posture.1"});

    Click("ReadOnlySwitch");
    Settle();
    ASSERT_FALSE(human->human->readOnly);
    EXPECT_TRUE(IsEnabled("NewPostureBtn"));
    EXPECT_TRUE(IsEnabled("DeletePostureBtn"));
    EXPECT_THAT(TooltipOf("NewPostureBtn"), testing::HasSubstr("Keep the human's pose"));
    Click(akimbo);
    Advance(0.3);
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), pose) << "once unticked, the human takes it";
    EXPECT_EQ(Steps(), steps + 1);
    Undo();
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
}

TEST_F(UniversalEditor, AReadOnlyReferenceNeitherMovesNorChangesItsPosturesInTheTree) {
    using enum CompassElement;
    Open();
    // Two postures are needed: with a single one, moving it down could change nothing and the
    // refusal would prove nothing.
    Click("NewPostureBtn");
    Click("NewPostureBtn");
    Settle();
    ClickInTree("Human.1");
    ASSERT_TRUE(Compass().IsShown());
    // Moves the human while he is still free. This gives a place other than the start, and a last
    // step that undo must find after the refusals.
    DragCompass(TranslateFirst, {400, 0, 0});
    const ZYRMathTransformation place = occurrence->GetAbsPosition();
    ASSERT_NE(place, ZYRMathTransformation()) << "the human was moved before";
    const std::size_t steps = Steps();
    const std::vector<std::string> postures = Postures();
    MakeReadOnly();

    // PullCompass leaves the mouse button held until Release, so the checks in between see the
    // state in the middle of the drag.
    PullCompass(TranslateFirst, {300, 0, 0});
    EXPECT_EQ(occurrence->GetAbsPosition(), place) << "nothing follows the arrow while it is dragged";
    EXPECT_EQ(Compass().GetPosition().origin, place.GetOrigin()) << "nor does the compass leave the human";
    Release();
    Screenshot("universal-editor-read-only");
    EXPECT_TRUE(SaidReadOnly());
    TurnCompass(RotateFirst, 0.8);
    EXPECT_EQ(occurrence->GetAbsPosition(), place) << "nor does it turn";
    EXPECT_TRUE(SaidReadOnly());

    for (const char* entry :
         {"ZYRHumanChildDuplicateHdr", "ZYRHumanUpdatePostureHdr", "ZYRHumanChildReorderMoveDownHdr"}) {
        RightClickInTree(Posture(0));
        ChooseInMenu(entry);
        Settle();
        // The message is consumed in each round, so every menu entry has to bring its own.
        EXPECT_TRUE(SaidReadOnly()) << entry;
    }
    RightClickInTree("Human.1/Manikin/Postures");
    ChooseInMenu("ZYRHumanCreatePostureHdr");
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Postures(), postures) << "no posture is made, copied or moved";
    EXPECT_EQ(Steps(), steps) << "a refused edit is no step";

    Undo();
    // The move was the last accepted edit, so a single undo takes the human back to the identity
    // transformation he started from.
    EXPECT_EQ(occurrence->GetAbsPosition(), ZYRMathTransformation()) << "undo gives back the move made before";
    Redo();
    EXPECT_EQ(occurrence->GetAbsPosition(), place);

    Click("ReadOnlySwitch");
    Settle();
    ClickInTree("Human.1");
    DragCompass(TranslateFirst, {300, 0, 0});
    EXPECT_NE(occurrence->GetAbsPosition(), place) << "once unticked, it moves";
}

// Checks the refusal while the button is still held and again after the release: a limb that
// follows the hand and then jumps back would fail the first check.
TEST_F(UniversalEditor, AReadOnlyReferenceRefusesADragOfABoneAsItBegins) {
    using enum CompassElement;
    Open();
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();
    MakeReadOnly();

    ClickEffector(MemberId::LeftArm);
    ASSERT_TRUE(Compass().IsShown());
    PullCompass(TranslateThird, {0, 0, 300});
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose) << "the arm does not follow its hand during the drag";
    EXPECT_TRUE(SaidReadOnly());
    Release();
    Settle();
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);

    // The forearm is clicked first, then the compass is read, since its position gives the axis to
    // turn about. The button stays held, so the caller must release it. The same gesture serves
    // for the refused and for the accepted turn.
    const auto turnForearm = [&] {
        ClickBone(JointId::Forearm);
        const ZYRMathAxis axis = Compass().GetPosition();
        TurnRing(Compass(), int(RotateFirst), {axis.origin, axis.first}, 0.9);
    };
    turnForearm();
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose) << "nor does a bone turn";
    EXPECT_TRUE(SaidReadOnly());
    Release();
    Settle();
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
    // Nothing but the two refused drags was tried since the editor opened, so the count is still
    // 0, and the accepted turn below makes it 1.
    EXPECT_EQ(Steps(), 0u);

    Click("ReadOnlySwitch");
    Settle();
    turnForearm();
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), pose) << "once unticked, the bone turns as it is dragged";
    Release();
    EXPECT_EQ(Steps(), 1u);
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsTheNamesOfItsPostures) {
    Open();
    Click("NewPostureBtn");
    Settle();
    const std::string list = "PageBorder/CustomPosturesListView";
    // Exactly one item makes row 0 certain to be Posture.1 in the clicks that follow.
    ASSERT_EQ(ItemCount(list), 1) << DescribeParts();
    const std::size_t steps = Steps();
    MakeReadOnly();

    RightClick(Item(list, 0));
    ChooseInMenu("Rename");
    EXPECT_FALSE(IsShown("RenameEditor")) << "no name is asked for";
    EXPECT_TRUE(SaidReadOnly());
    RightClick(Item(list, 0));
    ChooseInMenu("Delete");
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Postures(), std::vector<std::string>{"Posture.1"});
    EXPECT_EQ(TreeChildren("Human.1/Manikin/Postures"), std::vector<std::string>{"Posture.1"});
    EXPECT_EQ(Steps(), steps);
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsItsAttachments) {
    const std::string attachments = "Human.1/Manikin/Attachments";
    Open();
    const Ref<ZYRIPLMNavOccurrence> box = Editor()->GetDocument()->FindProduct("Box");
    // Clicks the hand and then adds the box to the selection with Ctrl. The box is aimed at 100
    // along ZYRMathK from its origin, and its position is read anew at each call. Run once while
    // the human is free and once when he is read-only.
    const auto attachBox = [&] {
        ClickBone(JointId::Hand);
        ClickAt(Project(box->GetAbsPosition().GetOrigin() + ZYRMathK * 100), Mouse::Left, Keyboard::Ctrl);
        PressHeader("HanAttachProductHdr");
        Settle();
    };
    attachBox();
    const std::vector<std::string> attached = TreeChildren(attachments);
    // The menus below open on attached.front(), which needs an attachment to be there.
    ASSERT_EQ(attached.size(), 1u);
    const std::size_t steps = Steps();
    MakeReadOnly();

    attachBox();
    EXPECT_TRUE(SaidReadOnly()) << "the box is not attached again";
    for (const char* entry : {"HanProductAttachmentDeactivate", "HanProductAttachmentDelete"}) {
        RightClickInTree(attachments + "/" + attached.front());
        ChooseInMenu(entry);
        Settle();
        EXPECT_TRUE(SaidReadOnly()) << entry << " asks nothing, and does nothing";
    }
    EXPECT_EQ(TreeChildren(attachments), attached);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(UniversalEditor, AReadOnlyReferenceIsTiedToNoMechanism) {
    Open();
    ShowPage("ConnectionsPageBtn");
    const std::size_t steps = Steps();
    MakeReadOnly();
    ChooseInCombo("MechanismCombo", 1);
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    // The combo box must fall back to the entry that is in force and not keep the one that was
    // picked.
    EXPECT_EQ(Text("MechanismCombo"), "None") << "the list shows what holds";
    EXPECT_EQ(Steps(), steps);
    const auto connections = HanPLMServicesConnection::getAllMechanismConnection(human);
    // A null list counts as an empty one. Both arms of the conditional give a temporary, which the
    // loop keeps alive until it ends.
    for (ZYRISpecObject* connection : connections ? *connections : SpecObjectArray())
        EXPECT_EQ(HanPLMServicesConnection::getAttrRepOccurrenceToMechanism(connection, nullptr), nullptr);
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsItsSizeOnTheIdentityPage) {
    Open();
    ShowPage("IdentityPageBtn");
    const std::string height = Text("HeightVal");
    // The head's place stands for the size: a change of scale would move it, even if the page went
    // on showing the old height.
    const ZYRMathPoint head = PositionOf(JointId::Head);
    MakeReadOnly();
    Type("ScaleEditor", "1.2");
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(PositionOf(JointId::Head), head);
    EXPECT_EQ(Text("HeightVal"), height) << "the page shows the size that holds";
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(UniversalEditor, AReadOnlyReferencesBoneSliderNeverMovesTheBone) {
    Open();
    ClickBone(JointId::Forearm);
    Settle();
    const std::string slider = FlexionSlider();
    // The slider's text, the joint angles and the skin are kept separately, because any of the
    // three could follow the drag while the others stay.
    const std::string shown = Text(slider);
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();
    const std::vector<ZYRMathPointf> skin = Skin();
    MakeReadOnly();

    PullSlider(slider, 0.9);
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose) << "the forearm does not follow the slider during the drag";
    EXPECT_TRUE(Skin() == skin) << "nor does the skin";
    EXPECT_EQ(Text(slider), shown) << "nor the handle";
    Screenshot("universal-editor-read-only-slider");
    EXPECT_TRUE(SaidReadOnly());
    Release();
    Settle();
    // The first message was consumed during the drag, so false here means that the release did not
    // bring another.
    EXPECT_FALSE(SaidReadOnly()) << "the word was said once, as the drag began";
    // The key goes to the slider that was just dragged, which takes the place of a second click on
    // it.
    PressKey("Right");
    Settle();
    EXPECT_TRUE(SaidReadOnly()) << "a key is refused too";
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
    EXPECT_TRUE(Skin() == skin);
    EXPECT_EQ(Steps(), 0u);

    Click("ReadOnlySwitch");
    Settle();
    DragSlider(slider, 0.9);
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), pose) << "once unticked, the slider turns the forearm";
    EXPECT_EQ(Steps(), 1u);
    Undo();
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
}

TEST_F(UniversalEditor, AReadOnlyParametricReferenceKeepsItsBodyOnTheIdentityPage) {
    OpenParametric();
    // A copy of the parameters, so that the fields can still be compared with the old values after
    // the attempts.
    const IsoParams iso = *human->human->iso;
    const std::vector<ZYRMathPointf> skin = Skin();
    const std::string age = Text("age_spin"), height = Text("HeightValSpinBox");
    MakeReadOnly();

    PullSlider("age_slider", 0.9);
    EXPECT_TRUE(Skin() == skin) << "the body does not age during the drag";
    EXPECT_EQ(Text("age_spin"), age);
    EXPECT_TRUE(SaidReadOnly());
    Release();
    Settle();
    EXPECT_FALSE(SaidReadOnly()) << "the word was said once";
    // The first entry spells out std::pair and so gives the list its element type, which is why
    // the second can be plain braces. Both typed values are meant to differ from what the body
    // has, so that an accepted edit would show.
    for (const auto& [box, typed] : {std::pair{"age_spin", "60"}, {"HeightValSpinBox", "1900"}}) {
        Type(box, typed);
        Settle();
        EXPECT_TRUE(SaidReadOnly()) << box;
    }
    EXPECT_EQ(Text("age_spin"), age) << "the boxes show what holds";
    EXPECT_EQ(Text("HeightValSpinBox"), height);
    EXPECT_EQ(human->human->iso->age, iso.age);
    EXPECT_EQ(human->human->iso->heightPercentile, iso.heightPercentile);
    EXPECT_TRUE(Skin() == skin);
    EXPECT_EQ(Steps(), 0u);

    Click("ReadOnlySwitch");
    Settle();
    DragSlider("age_slider", 0.9);
    EXPECT_FALSE(Skin() == skin) << "once unticked, the body ages";
    EXPECT_EQ(Steps(), 1u);
}

/// Sets a switch of the environment until the end of the scope.
class ScopedSwitch {
public:
    // The name is kept as a pointer and not copied, so it must outlive the object, as a string
    // literal does.
    explicit ScopedSwitch(const char* name) : _name(name) { setenv(name, "1", 1); }
    ~ScopedSwitch() { unsetenv(_name); }
    // A copy would unset the variable when it went, while the first object was still in its scope.
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

private:
    const char* _name;
};

/// An edit of a read-only reference, as a person makes it.
struct Attempt {
    // Goes into the failure messages, to tell which round of the loop failed.
    const char* name;
    // Called once while the human is read-only and once when he is free, so it has to find its own
    // way to the control each time.
    std::function<void()> edit;
};

TEST_F(UniversalEditor, AReadOnlyParametricReferenceRefusesItsPadSwatchesAndSlidersWithAWord) {
    // Set before the page is opened, so that the sliders for skin colours and features are there
    // when the page is built.
    const ScopedSwitch colourSliders("HanGenAdvancedSkinColor"), featureSliders("HanGenFeatures");
    OpenParametric();
    // One accepted edit before the tick. It gives the undo further down something to take back,
    // and explains why the count is expected to stay at 1.
    DragSlider("age_slider", 0.6);
    ASSERT_EQ(Steps(), 1u);
    const double age = human->human->iso->age;
    const Body aged = ThisBody();
    // A quarter of a turn in radians. Angles below zero point to the lower half of the pad.
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    // The order matters in the second pass, where each entry must change the body: the reset comes
    // after the two edits of the nose and so has a weight to take back.
    const Attempt attempts[] = {
        // The pad's lower half: scrolled to from below, its upper half may be out of sight.
        {"a click on the body-type pad",
         [&] {
             // Hover comes before OnPad, which reads the pad's bounds, so that a scroll made on
             // the way is already in them.
             Hover("MorphManip");
             // Radius 1 a quarter turn downwards is 128, 252 from the pad's corner.
             MoveTo(OnPad(1, -kQuarter), "MainWindow");
             Press();
             Release();
         }},
        {"a drag on the pad",
         [&] {
             // From the pad's corner the drag runs from 128, 142 at the centre, through 73, 142 at
             // half a turn, to 198, 212. The end differs from the point clicked in the entry
             // before, so in the free pass it gives another body.
             Hover("MorphManip");
             MoveTo(OnPad(0, 0), "MainWindow");
             Press();
             MoveTo(OnPad(0.5F, -2 * kQuarter), "MainWindow");
             MoveTo(OnPad(0.9F, -kQuarter / 2), "MainWindow");
             Release();
         }},
        {"a skin colour's slider", [&] { DragSlider("skin.color.dark_slider", 0.6); }},
        {"a skin colour's swatch", [&] { Click("skin.color.dark"); }},
        {"a skin colour's typed weight", [&] { Type("skin.color.dark_spin", "0.3"); }},
        {"a hair colour's swatch", [&] { Click("hair.color.blond"); }},
        {"a feature's slider", [&] { DragSlider("nose_slider", 0.8); }},
        {"a feature's typed weight", [&] { Type("nose_spin", "0.5"); }},
        {"the features' reset", [&] { Click("Reset"); }},
    };
    // Collects what the section displays, apart from what the body is. A refused control could
    // leave the model alone and still keep the new value on the screen.
    const auto shown = [&] {
        return std::tuple{Text("skin.color.dark_spin"), Text("nose_spin"), IsChecked("skin.color.dark"),
                          IsChecked("hair.color.blond"), CursorOnPad()};
    };
    const auto before = shown();
    MakeReadOnly();
    for (const auto& [name, edit] : attempts) {
        edit();
        Settle();
        EXPECT_TRUE(SaidReadOnly()) << name;
        EXPECT_TRUE(ThisBody() == aged) << name << " changes nothing";
        EXPECT_EQ(shown(), before) << "after " << name << ", the section shows what holds";
        EXPECT_EQ(Steps(), 1u) << name << " is no step";
    }
    const std::string features = TemporaryPath("features.txt");
    // Written before the refused load, and used again at the end when the load is accepted.
    ASSERT_TRUE(WriteEntireFile(features, "nose 0.4\n"));
    Click("Load");
    Settle();
    EXPECT_FALSE(IsFileDialogShown()) << "a load of features asks for no file";
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Steps(), 1u);
    Screenshot("universal-editor-read-only-parametric");

    // With no step left by the refusals, this undo reaches the age slider, and the redo must give
    // back exactly the body that was kept.
    Undo();
    EXPECT_NE(human->human->iso->age, age) << "undo still takes back the age";
    Redo();
    EXPECT_TRUE(ThisBody() == aged);

    Click("ReadOnlySwitch");
    Settle();
    ASSERT_FALSE(human->human->readOnly);
    for (const auto& [name, edit] : attempts) {
        // Taken anew in each round, since an accepted edit changes the base for the next one.
        const Body body = ThisBody();
        const std::size_t steps = Steps();
        edit();
        Settle();
        EXPECT_FALSE(ThisBody() == body) << "once unticked, " << name << " changes the body";
        EXPECT_EQ(Steps(), steps + 1) << name;
    }
    Click("Load");
    ChooseFile(features);
    // The edits before it ended in a reset, so 0.4 can come only from the file. at() throws if the
    // load left no entry for the nose.
    EXPECT_NEAR(human->human->iso->features.at("nose"), 0.4, 1e-6) << "and the features load";
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsItsColoursInTheMakeUpSection) {
    Open();
    // This reads the recipe in the document, and the next one the picture on the mesh. A refusal
    // has to leave both alone.
    const auto look = [&] { return human->starter->GetDoc()->getRecipe().skin; };
    const auto texture = [&] { return human->human->GetSkinnedMesh(0)->GetMaterial()->diffuse().image; };
    ShowMakeUp();
    const SkinLook plain = look();
    // Item 3 is painted while the human is free. The attempts on the lips use item 1, so that an
    // accepted click is a real change.
    Click(Item("MakeupLayStack/LipsColorContent", 3));
    Settle();
    const SkinLook painted = look();
    ASSERT_NE(painted, plain);
    const std::size_t steps = Steps();
    const Ref<ZYRPixelImage> shown = texture();
    ShowUniversalEditor();
    MakeReadOnly();
    ShowMakeUp();
    // The switch is gone with the universal editor, but the human's state must outlast it, or the
    // attempts below would test nothing.
    ASSERT_TRUE(human->human->readOnly);

    const Attempt attempts[] = {
        {"the skin's colour", [&] { Click(Item("MakeupLayStack/SkinColorContent", 2)); }},
        {"the speckles", [&] { Click(Item("MakeupLayStack/SpecklesContent", 2)); }},
        {"the eyebrows", [&] { Click(Item("MakeupLayStack/EyebrowsContent", 2)); }},
        {"the lips' colour", [&] { Click(Item("MakeupLayStack/LipsColorContent", 1)); }},
    };
    for (const auto& [name, edit] : attempts) {
        ShowMessage({});
        edit();
        Settle();
        EXPECT_TRUE(SaidReadOnly()) << name;
        EXPECT_EQ(look(), painted) << name << " is refused";
        EXPECT_EQ(texture(), shown) << name << " paints nothing";
        EXPECT_EQ(Steps(), steps) << name << " is no step";
    }
    // The lips are the last accepted step, so one undo reaches them past all the refused clicks.
    Undo();
    EXPECT_EQ(look(), plain) << "undo still takes back the lips";
    Redo();
    EXPECT_EQ(look(), painted);

    ShowUniversalEditor();
    Click("ReadOnlySwitch");
    Settle();
    ASSERT_FALSE(human->human->readOnly);
    ShowMakeUp();
    for (const auto& [name, edit] : attempts) {
        const SkinLook before = look();
        const std::size_t count = Steps();
        edit();
        Settle();
        EXPECT_NE(look(), before) << "once unticked, " << name << " changes";
        EXPECT_EQ(Steps(), count + 1) << name;
    }
}

TEST_F(UniversalEditor, AReadOnlyReferenceRefusesATextureImportBeforeItAsksForAFile) {
    Open();
    // The return type is spelled out because a lambda without it would return the mesh by value
    // and not by reference.
    const auto skin = [&]() -> ZYRRTHumanSkinnedMesh& { return *human->human->GetSkinnedMesh(0); };
    const auto texture = [&] { return skin().GetMaterial()->diffuse(); };
    // Picks the mesh in the tree and then starts the import by the given button, so that both
    // buttons are tried on the same selection.
    const auto import = [&](const std::function<void()>& start) {
        ClickInTree(skin().GetDisplayName() + " mesh");
        start();
        Settle();
    };
    const auto button = [&] { Click("ImportBtn"); };
    // Two colours, because the last import must bring a picture that differs from the one already
    // imported.
    for (const auto& [file, colour] : {std::pair{"red.png", ZYRColorRGBA{220, 20, 20}}, {"blue.png", {20, 20, 220}}}) {
        const Ref<ZYRPixelImage> image = ZYRPixelImage::Create(64, 64, ZYRPixelImage::Format::RGB);
        image->Fill(colour);
        ASSERT_TRUE(SUCCEEDED(image->WriteToFile("PNG", TemporaryPath(file))));
    }
    const Ref<ZYRPixelImage> original = texture().image;
    ShowMakeUp();
    import(button);
    ChooseFile(TemporaryPath("red.png"));
    ASSERT_TRUE(texture().imported);
    const Ref<ZYRPixelImage> red = texture().image;
    const std::size_t steps = Steps();
    ShowUniversalEditor();
    MakeReadOnly();
    ShowMakeUp();
    // The mesh is picked before the picture is taken. The attempts pick the same mesh again, so
    // the selection looks alike in both pictures and the comparison can ask for 0 differences.
    ClickInTree(skin().GetDisplayName() + " mesh");
    const Picture drawn = Grab();

    const Attempt attempts[] = {
        {"the make-up section's button", button},
        {"the toolbar's button", [&] { PressHeader("ZYRHumanImportTextureCmdHdr"); }},
    };
    for (const auto& [name, start] : attempts) {
        ShowMessage({});
        // The popup that ended the universal editor is already on the list and must not be taken
        // for a question of the import.
        ForgetPopups();
        import(start);
        EXPECT_FALSE(IsFileDialogShown()) << name << ": no file is asked for";
        EXPECT_TRUE(Popups().empty()) << name << ": nor whether to replace the imported texture";
        EXPECT_TRUE(SaidReadOnly()) << name;
        EXPECT_EQ(texture().image, red) << name;
        EXPECT_EQ(Grab().Differences(drawn), 0) << name;
        EXPECT_EQ(Steps(), steps) << name << ": a refused import is no step";
    }

    Undo();
    EXPECT_EQ(texture().image, original) << "undo still takes back the earlier import";
    EXPECT_FALSE(texture().imported);
    Redo();
    EXPECT_EQ(texture().image, red);

    ShowUniversalEditor();
    Click("ReadOnlySwitch");
    Settle();
    ASSERT_FALSE(human->human->readOnly);
    ShowMakeUp();
    // Red is still imported, so this import asks whether to replace it. The answer must be ready
    // before the import starts.
    ExpectPopup(Answer::Yes);
    import(button);
    ChooseFile(TemporaryPath("blue.png"));
    EXPECT_NE(texture().image, red) << "once unticked, the import goes through";
    EXPECT_TRUE(texture().imported);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsItsRootMotion) {
    Open();
    // For the child and the lock, both the skeleton's value and the control's display are kept,
    // since a refused control has to return to what the skeleton holds.
    const int child = Skeleton().GetRootMotionChildID();
    const std::string shown = Text("RootMotionOptions");
    const bool locked = IsChecked("RootMotionLockOffset");
    const std::vector<double> pose = Skeleton().GetJointsLEulerAngles();
    const std::size_t steps = Steps();
    MakeReadOnly();

    ChooseInCombo("RootMotionOptions", 1);
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Skeleton().GetRootMotionChildID(), child);
    EXPECT_EQ(Text("RootMotionOptions"), shown) << "the list shows the child that holds";
    Click("RootMotionLockOffset");
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Skeleton().GetRootMotionOffsetLocked(), locked);
    EXPECT_EQ(IsChecked("RootMotionLockOffset"), locked) << "the box shows what holds";
    Click("RootMotionResetOffset");
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    // The reset is judged by the pose, which must not shift when it is refused.
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), pose);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(UniversalEditor, AReadOnlyReferenceTakesNoPostureAsCurrentButMayChooseOneInItsList) {
    Open();
    Click("NewPostureBtn");
    Settle();
    // The bend comes between the two postures, so the first holds a pose that differs from the
    // present one. Otherwise taking it would change nothing, refused or not.
    BendForearm();
    Click("NewPostureBtn");
    Settle();
    const std::vector<double> bent = Skeleton().GetJointsLEulerAngles();
    MakeReadOnly();

    // The list only names the posture that its buttons work on: the human does not change.
    ChooseInCombo("PostureCombo", 0);
    Settle();
    EXPECT_FALSE(SaidReadOnly());
    EXPECT_EQ(Text("PostureCombo"), "Posture.1");
    // Taken as the current one, from the tree, a posture gives the human its pose, which is refused; the edition
    // panel that opens for it still opens.
    const std::size_t steps = Steps();
    // The double click also opens the edition panel, which ends the universal editor and so asks
    // first. The second double click, further down, finds that editor gone and expects no
    // question.
    ExpectPopup(Answer::Yes);
    DoubleClickInTree(Posture(0));
    Settle();
    EXPECT_TRUE(SaidReadOnly());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), bent);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(human->human->readOnly);

    human->human->readOnly = false;  // The switch went with the universal editor.
    DoubleClickInTree(Posture(0));
    Settle();
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), bent) << "a human that may change takes the posture";
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(UniversalEditor, AReadOnlyReferenceKeepsItsPartsAndMakeUpInTheEditionPanel) {
    Open();
    MakeReadOnly();
    ExpectPopup(Answer::Yes);  // The edition panel takes over from the universal editor.
    PressHeader(kEditionButton);
    Advance(0.1);
    ASSERT_TRUE(human->human->readOnly);
    // The parts and the skin are kept separately, because they are refused in different sections
    // of the panel.
    const std::vector<FigureBrick> bricks = human->human->GetRecipe().bricks;
    const SkinLook skin = human->starter->GetDoc()->getRecipe().skin;
    const std::size_t steps = Steps();

    Click("CombineSectionBtn");
    Settle();
    Click("Top");
    Settle();
    // Cleared after the part's list has been opened, so that the message can come only from the
    // click on the shirt.
    ShowMessage({});
    Click("Top/shirt");
    Settle();
    EXPECT_TRUE(SaidReadOnly()) << "the shirt is refused";
    EXPECT_EQ(human->human->GetRecipe().bricks, bricks);

    Click("MakeupSectionBtn");
    Settle();
    ShowMessage({});
    Click(Item("MakeupLayStack/LipsColorContent", 4));
    Settle();
    EXPECT_TRUE(SaidReadOnly()) << "the lips' colour is refused";
    EXPECT_EQ(human->starter->GetDoc()->getRecipe().skin, skin);
    Click("SaveKRVCBox");
    Settle();
    EXPECT_TRUE(SaidReadOnly()) << "the save option is refused";
    EXPECT_FALSE(IsChecked("SaveKRVCBox")) << "the box shows what holds";
    EXPECT_FALSE(human->human->saveKRV);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(UniversalEditor, AReadOnlyReferencesProportionsGridNeverMovesTheBody) {
    Open();
    ShowPage("IdentityPageBtn");
    // The header toggles, so it is clicked only when the grid is hidden. A click on an open
    // expander would close it.
    if (!IsShown("Grid")) Click("EditProportionExpanderHeader");
    ASSERT_TRUE(IsShown("Grid"));
    const Bounds grid = BoundsOf("Grid"), cursor = BoundsOf("Cursor");
    const std::vector<ZYRMathPointf> skin = Skin();
    MakeReadOnly();

    // Grips the cursor at its middle: one at x 100 that is 12 wide is taken at 106. The drag goes
    // to 10 pixels inside the top right corner, and the later click to the opposite corner, so at
    // least one of them lies well away from the cursor.
    MoveTo({cursor.x + cursor.width / 2, cursor.y + cursor.height / 2}, "MainWindow");
    Press();
    MoveTo({grid.x + grid.width - 10, grid.y + 10}, "MainWindow");
    EXPECT_EQ(BoundsOf("Cursor"), cursor) << "the cursor stays where it was";
    EXPECT_TRUE(SaidReadOnly());
    Release();
    Settle();
    EXPECT_FALSE(SaidReadOnly()) << "the word was said once";
    MoveTo({grid.x + 10, grid.y + grid.height - 10}, "MainWindow");
    Press();
    Release();
    Settle();
    EXPECT_TRUE(SaidReadOnly()) << "a click on the grid is refused too";
    EXPECT_EQ(BoundsOf("Cursor"), cursor);
    EXPECT_TRUE(Skin() == skin);
    EXPECT_EQ(Steps(), 0u);
}

TEST_F(UniversalEditor, AReadOnlyReferenceGoesWithItsDocument) {
    Open();
    MakeReadOnly();
    // Holding this reference keeps the document alive after it is closed, so that its root can
    // still be asked for children.
    const Ref<ZYRDocument> document = Editor()->GetDocument();
    CloseDocument();
    Settle();
    EXPECT_TRUE(document->GetRoot()->GetChildObjects().empty());
    // With the document closed there is no editor left, so the call gives null.
    EXPECT_FALSE(Editor());
}

TEST_F(UniversalEditor, ThePosingTipShowsWholeBesideThePanel) {
    Open();
    // The sizes differ in height and in width, so the tip has to find its place both in a low
    // window and in a narrow one.
    for (const auto& [width, height] : {std::pair{1600, 900}, {1600, 560}, {1280, 720}}) {
        ResizeWindow(width, height);
        Settle();
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(IsShown("PosingBanner")) << size;
        // Read after the resize has settled, since the tip, the panel and the view may all have
        // moved.
        const Bounds tip = BoundsOf("PosingBanner");
        // By the strict test in Overlap the tip may touch the panel's edge, but not reach under
        // it.
        EXPECT_FALSE(Overlap(tip, BoundsOf("UniversalEditorPanel")))
            << "no part of the tip is under the panel, " << size;
        EXPECT_TRUE(Within(tip, BoundsOf("View"))) << size;
        Screenshot("universal-editor-tip-" + size);
    }
}

}  // namespace
