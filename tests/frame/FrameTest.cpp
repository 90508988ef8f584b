/*
 * Checks how the frame keeps its state consistent as editors close, objects are activated or
 * removed, and the selection changes. The Frame fixture opens one document and records chosen
 * events from several sources in a single list, so a test can compare their order across
 * publishers. Deletion is delayed until the idle calls run, so tests look at objects both before
 * and after that point. The last test needs no document and works on the global list of command
 * headers instead.
 */
#include <gmock/gmock.h>

#include "command/Application.h"
#include "core/Clock.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/Menus.h"
#include "frame/ObjectInterfaces.h"
#include "framework/ZYRHumanFXWorkbenchHeader.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/ZYRViewer.h"

using testing::ElementsAre;

namespace {

class Frame : public testing::Test {
protected:
    // Subscriptions go first, so closing the editors cannot call back into a test that is over.
    // The idle calls then carry out the delayed deletions before the next test starts.
    ~Frame() override {
        watching.Reset();
        layout.CloseAllEditors();
        ZYRApplication::RunIdleCalls();
    }

    void Watch(const ZYRBaseUnknown* source, std::initializer_list<ZYREventName> names) {
        for (const ZYREventName name : names)
            watching += Subscribe(source, name, [this, name] { events.push_back(name); });
    }
    ZYRIPLMNavOccurrence* Product(const char* alias) const { return editor->GetDocument()->FindProduct(alias); }
    static ZYR3DRep& RepOf(ZYRBaseUnknown* product) { return *Query<ZYRI3DGeoVisu>(product)->GetRep(); }

    ZYRFrmLayout& layout = *ZYRFrmLayout::GetCurrentLayout();
    // Initialized from layout, so it has to stay below it.
    ZYRFrmEditor* editor = layout.OpenDocument();
    std::vector<ZYREventName> events;
    Subscriptions watching;
};

TEST_F(Frame, AnEditorClosesWhileItIsCurrentAndWhole) {
    ZYRFrmEditor* other = layout.OpenDocument();
    const WeakRef<ZYRDocument> document = editor->GetDocument();
    ZYRViewer* viewer = editor->GetWindow()->GetViewer();
    Watch(&layout, {ZYRFrmEditor::EDITOR_CLOSE_ENDED()});
    Watch(viewer, {ZYRViewer::VIEWER_DESTROYED()});
    Watch(viewer->GetMainViewpoint(), {ZYRViewpoint::VIEWPOINT_DESTROYED()});
    // The editor opened last is the current one, yet during this callback the closing editor has
    // to be current, so that listeners can still reach its state.
    watching += Subscribe(&layout, ZYRFrmEditor::EDITOR_CLOSE_ENDED(), [&](const ZYRCallbackEvent& event) {
        EXPECT_EQ(event.publisher, editor);
        EXPECT_EQ(ZYRFrmEditor::GetCurrentEditor(), editor);
    });

    layout.CloseEditor(editor);
    EXPECT_THAT(events, ElementsAre(ZYRFrmEditor::EDITOR_CLOSE_ENDED(), ZYRViewpoint::VIEWPOINT_DESTROYED(),
                                    ZYRViewer::VIEWER_DESTROYED()));
    EXPECT_EQ(ZYRFrmEditor::GetCurrentEditor(), other);
    EXPECT_EQ(&UndoStack::Current(), &other->GetDocument()->GetUndoStack());
    // Closing only schedules the deletion: the document is intact here and gone after the idle
    // calls.
    EXPECT_TRUE(document->FindProduct("Box")) << "ended commands may look at the model until they are deleted";
    ZYRApplication::RunIdleCalls();
    EXPECT_FALSE(document);
}

TEST_F(Frame, ActivationIsAnnouncedInThreeStepsAndEndsWithItsObject) {
    // An owning reference, because the product is still examined after the tree has let go of it.
    const Ref<ZYRIPLMNavOccurrence> box = Product("Box");
    Watch(&layout, {ZYRFrmEditor::UIACTIVEOBJECT_TOBECHANGED(), ZYRFrmEditor::UIACTIVEOBJECT_CHANGED()});
    Watch(editor, {ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED()});
    editor->Select(box->GetPath());
    // The second activation names the object that is already active and must stay silent: three
    // events in total, not six.
    for (int repeat = 0; repeat < 2; ++repeat) (new ZYRFrmActivateCommand)->Activate(nullptr, nullptr);
    EXPECT_THAT(events, ElementsAre(ZYRFrmEditor::UIACTIVEOBJECT_TOBECHANGED(), ZYRFrmEditor::UIACTIVEOBJECT_CHANGED(),
                                    ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED()));
    EXPECT_EQ(editor->GetUIActiveObject()->GetLeaf(), box.Get());

    ZYRIPLMNavOccurrence* root = editor->GetDocument()->GetRoot();
    // Removing the active object moves activation to the root, empties the selection, hides the
    // compass and detaches the representation.
    root->RemoveProduct(box);
    EXPECT_EQ(editor->GetUIActiveObject()->GetLeaf(), root);
    EXPECT_TRUE(editor->GetCSO()->IsEmpty());
    EXPECT_FALSE(editor->GetCompass()->IsShown());
    EXPECT_FALSE(RepOf(box).GetParent());
}

TEST_F(Frame, TheFormerActiveObjectIsKeptUntilItIsRemoved) {
    const Ref<ZYRIPLMNavOccurrence> box = Product("Box"), table = Product("Table");
    ZYRIPLMNavOccurrence* root = editor->GetDocument()->GetRoot();
    // Before any change the former object is the root rather than null, so callers can dereference
    // it.
    EXPECT_EQ(editor->GetFormerUIActiveObject()->GetLeaf(), root);
    editor->SetUIActiveObject(*box->GetPath());
    editor->SetUIActiveObject(*table->GetPath());
    EXPECT_EQ(editor->GetFormerUIActiveObject()->GetLeaf(), box.Get());
    // Only the former object is removed here; the active one, Table, has to stay as it was.
    root->RemoveProduct(box);
    EXPECT_EQ(editor->GetUIActiveObject()->GetLeaf(), table.Get());
    EXPECT_EQ(editor->GetFormerUIActiveObject()->GetLeaf(), root) << "a removed object is never given back";
}

TEST_F(Frame, HighlightAndCompassFollowTheSelection) {
    editor->Select(Product("Box")->GetPath());
    editor->GetHSO()->AddElement(Product("Box")->GetPath());
    EXPECT_TRUE(RepOf(Product("Box")).IsHighlighted());
    EXPECT_TRUE(editor->GetCompass()->IsShown());

    // The second argument adds to the selection instead of replacing it, so two products are now
    // selected.
    editor->Select(Product("Seat")->GetPath(), true);
    EXPECT_FALSE(editor->GetCompass()->IsShown()) << "it moves one product at a time";

    // Only the selection is emptied; the highlighted set has to follow without being touched.
    editor->GetCSO()->Empty();
    EXPECT_FALSE(RepOf(Product("Box")).IsHighlighted()) << "the highlighted set does not outlast the selection";
}

TEST_F(Frame, ANoticeHidesThePromptForAWhile) {
    // With the clock frozen, the time the notice lasts does not depend on how fast the test runs.
    Clock::Freeze();
    const auto frame = MakeRef<ZYRApplicationFrame>();
    frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice, "Done");
    // The prompt arrives while the notice is showing. It is kept rather than dropped, and appears
    // once the notice has run out.
    frame->SetMessage(ZYRApplicationFrame::MessageKind::Prompt, "Pick a bone");
    EXPECT_EQ(frame->GetMessage(), "Done");
    Clock::Advance(10);
    EXPECT_EQ(frame->GetMessage(), "Pick a bone");
}

TEST_F(Frame, ANewReferenceOpensTheEditorOfItsFirstInstance) {
    const auto delegate = ZYRInstantiateComponent<ZYRIDelegatePLMNewEdition>("ZYRHumanReferenceDelegateInstanciation");
    ASSERT_TRUE(delegate);
    // Makes another editor current, so that a switch back to the first can be seen.
    ZYRFrmEditor* second = layout.OpenDocument();

    EXPECT_EQ(delegate->OpenEditor({}), E_FAIL);
    // Only the first entry counts: a boxed number leads to no editor, so the current one stays,
    // although a product follows and the result is S_OK. In the call after it the product comes
    // first and its editor wins over that of the second entry.
    EXPECT_EQ(delegate->OpenEditor({Box(1), Product("Box")}), S_OK);
    EXPECT_EQ(layout.GetCurrentEditor(), second);
    EXPECT_EQ(delegate->OpenEditor({Product("Box"), second->GetDocument()->GetRoot()}), S_OK);
    EXPECT_EQ(layout.GetCurrentEditor(), editor);
}

TEST(SearchMenu, OffersOneOpenEntryWhoseHeaderIsMadeOnce) {
    const auto provider = ZYRInstantiateComponent<ZYRIContextualMenu>("HumanRepReference_SearchCtxMenu");
    ASSERT_TRUE(provider);
    for (int call = 0; call < 2; ++call) {
        Ref<ZYRCmdContainer> menu;
        ASSERT_EQ(provider->GetContextualMenu(menu), S_OK);
        EXPECT_THAT(menu->GetChildNames(), ElementsAre("Open"));
    }
    // Asking twice must not add a second header. The count also relies on the global list being
    // empty when the test starts, which is why the list is cleared at the end.
    ASSERT_EQ(ZYRCommandHeader::GetHeaderList().size(), 1u);

    const Ref<ZYRCommandHeader> copy = ZYRCommandHeader::GetHeaderFromList("Open")->Clone();
    EXPECT_EQ(copy->GetResourceFile(0), "ZYRHumanFXWorkbenchHeader");
    EXPECT_EQ(copy->GetDescription().accelerator, "Ctrl+O");
    ZYRCommandHeader::ClearHeaderList();
}

}  // namespace
