/*
 * Checks a list view that shows each row of a model through a widget built from a style template:
 * selection, hovering, changes of the model, dragging, context menus and the HanUIServices calls.
 * Fill makes a row for each letter, and the other helpers turn rows, selections and shown items
 * back into letters, so that most results are short strings to compare. Model and list live in the
 * fixture; the list is null until Fill has run.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "PrivateInterfaces/HanUIServices.h"
#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/ListView.h"

namespace {

using Services = HanUIServices;

constexpr int kServersCrossings = 100;  // ms

class Lists : public WidgetBench {
protected:
    /// Shows one row for each letter, or only makes the list.
    void Fill(std::string_view labels, bool shown = true) {
        // The properties and handlers are declared first, and the blocks are made from them. Their
        // names must match those in the tile template below.
        ZYRSYPDataBlockFactory factory;
        factory.AddProperty("Label");
        factory.AddProperty("Open", 0);
        factory.AddEventHandler("Released", [this](ZYRSYPEventArgs& args) {
            // Goes from the widget that sent the event back to the data of its row, so the log
            // names the row and not the widget.
            Log("released:" + LabelOf(list->RetrieveDataItemFromViewElement(Cast<ZYRVidWidget>(args.GetSender()))));
        });
        factory.AddEventHandler("Closed", [this](ZYRSYPEventArgs&) { Log("closed"); });
        for (const char label : labels) {
            const auto block = factory.CreateDataBlock();
            // A space stands for a row with an empty label.
            block->SetProperty("Label", label == ' ' ? std::string() : std::string(1, label));
            model->Append(block);
        }
        list = new ZYRVidCtlListView(nullptr, "List");
        // The popup is bound to Open both ways, so closing it writes back to the row.
        list->SetDataTemplateStyleSheet(StyleFile(R"(template Tile
  Layer
    Label Caption Text={Label} Dimension=40,40 ReleaseEvt->Released
    Popup Popup Visible={=Open} Closed->Closed
      Button Inside Label=Inside)"));
        list->SetDataTemplateName("Tile");
        list->SetSourceModel(model);
        if (shown) Show(list, {400, 100});
    }

    static std::string LabelOf(const ZYRISYPIntrospectable* block) {
        // "-" stands for no row, so leaving a row or having no current one is visible in a result.
        return block ? block->GetProperty("Label").As<std::string>().value() : "-";
    }
    static std::string Labels(const ZYRVidMdlIndexes& indexes) {
        std::string labels;
        for (const ZYRVidMdlIndex& index : indexes) labels += LabelOf(index.GetElement());
        return labels;
    }
    // Letters come in the order in which the rows were selected, not in the order of the list.
    std::string Selected() const { return Labels(list->GetSelectionModel()->GetSelectedIndexes()); }
    std::string Current() const { return Labels({list->GetSelectionModel()->GetCurrentIndex()}); }
    std::string Shown() {
        std::string labels;
        // Reads the texts of the items on the screen, not the model, so a list that lags behind
        // its model is noticed.
        for (int row = 0; row < ItemCount("List"); ++row) labels += Text(Item("List", row));
        return labels;
    }
    ZYRVidMdlIndex Row(int row) const { return model->CreateIndex(row); }

    const Ref<ZYRIVidMdl> model = MakeRef<ZYRVidMdlStandardList>();
    ZYRVidCtlListView* list = nullptr;
};

}  // namespace

TEST_F(Lists, ClicksAndKeysSelectOneRowWithOneEvent) {
    Fill("abc");
    _watches += list->AddHandler(list->SelectionChanged(), [this](ZYRVidMdlSelectionChangedEventArgs& args) {
        // Logs the rows that came and those that went: "+b-a" means that b replaced a in a single
        // event.
        Log('+' + Labels(args.selected) + '-' + Labels(args.unselected));
    });
    Watch(list, list->ItemActivated());
    Click(Item("List", 0));
    // Neither selects the row nor releases it: the log holds only what the click on a brought, and
    // Right then goes on from a to b.
    RightClick(Item("List", 1));
    EXPECT_EQ(TakeLog(), "+a- released:a");
    PressKey("Right");
    EXPECT_EQ(TakeLog(), "+b-a");
    // The order matters: the row is selected and released by the first click, then activated, then
    // released again.
    DoubleClick(Item("List", 2));
    EXPECT_EQ(TakeLog(), "+c-b released:c ItemActivated released:c");
}

TEST_F(Lists, HoverReportsEveryLeaveButOutlastsAnItemsPopup) {
    Fill("ab");
    _watches += list->AddHandler(list->PreSelectionChanged(), [this](ZYRVidMdlPreSelectionChangedEventArgs& args) {
        Log(Labels({args.GetPreSelectedIndex()}));
    });
    Hover(Item("List", 0));
    Hover(Item("List", 1));
    // The "-" in the middle is the leave of the first row, reported before the second is entered.
    EXPECT_EQ(TakeLog(), "a - b");

    const auto block = Row(1).GetElement();
    block->SetProperty("Open", 1);
    EXPECT_FALSE(IsShown("Inside")) << "a change waits until it is announced";
    // Announces the change made in the data, and only now does the popup open.
    list->DispatchModifyProperty("Open");
    Settle();
    Click("Inside");
    // The pointer is in the popup and off the tile, yet the hover stays with the row that the
    // popup belongs to.
    EXPECT_EQ(list->GetPreSelectedIndex(), Row(1));
    PressKey("Esc");
    // The display server answers the popup's closing with crossings of its own, for its own pointer, which lies
    // outside the window. Its reader thread brings them in on the real clock, and on a loaded machine one may come
    // after the next hover and end it: they are let in first.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kServersCrossings) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    Settle();
    Hover(Item("List", 0));
    // Closing comes first, then the leave of b, held back until now, then the new row.
    EXPECT_EQ(TakeLog(), "closed - a");
    // Esc closed the popup, and the binding wrote 0 back to the row.
    EXPECT_EQ(block->GetProperty("Open").As<int>(), 0);
}

TEST_F(Lists, RowsKeepTheirWidgetsAndSelectionWhenTheModelChanges) {
    Fill("abc");
    const ZYRVidWidget* c = list->GetViewItem(Row(2));
    Services::SelectMdlIndex(list, Row(2), true, false);
    // The rows go from abc to cabc, then cab, then cb, and the new label makes it "cB". The c at
    // the front is a clone of the index, with the same data behind it.
    model->InsertItemClone(0, Row(2));
    model->RemoveRow(3);
    model->RemoveRow(1);
    Row(1).GetElement()->SetProperty("Label", "B");
    // Announces all the changes at once, so the list has to match old rows and new ones by their
    // data.
    model->Update();
    Settle();
    EXPECT_EQ(Shown(), "cB");
    // The same widget must serve c, moved from row 2 to row 0; one made anew would fail here.
    EXPECT_EQ(list->GetViewItem(Row(0)), c);
    EXPECT_EQ(Selected(), "c");
    EXPECT_LT(BoundsOf(Item("List", 0)).x, BoundsOf(Item("List", 1)).x);
}

TEST_F(Lists, AListOffTheScreenMakesItsItemsWhenOneIsAskedForAndFollowsItsModelWhenItShows) {
    Fill("ab", false);
    // Asking for an item makes its widget although the list was never shown.
    const ZYRVidWidget* b = list->GetViewItem(Row(1));
    ASSERT_TRUE(b);

    // Changed while the list is off the screen, so the list has to catch up when it is shown, and
    // still keep the widget already made for b.
    model->RemoveRow(0);
    model->Update();
    Show(list, {400, 100});
    EXPECT_EQ(Shown(), "b");
    EXPECT_EQ(list->GetViewItem(Row(0)), b);
}

TEST_F(Lists, ADropMovesTheRowBeforeItIsReportedAndACancelIsReportedToo) {
    Fill("abcd");
    list->ActivateDefaultDnD();
    Watch(list, list->ItemsDragged());
    _watches += list->AddHandler(list->ItemsDropped(), [this](ZYRVidItemsDroppedEventArgs& args) {
        // Asks the model for the row while the event is handled, which shows that the row has
        // moved by then.
        Log((args.GetSuccess() ? "moved to " : "stays at ") +
            std::to_string(model->FindIndex(args.GetElements()[0]).row));
    });
    // Takes d from row 3 to row 1, and b and c move back by one.
    DragItem("List", 3, 1);
    EXPECT_EQ(TakeLog(), "ItemsDragged moved to 1");
    EXPECT_EQ(Shown(), "adbc");

    Hover(Item("List", 0));
    Press();
    MoveTo({390, 20}, "List");
    // Esc comes while the button is still held, so the drag is called off. The drop is still
    // reported, without success, and the row stays at 0.
    PressKey("Esc");
    Release();
    EXPECT_EQ(TakeLog(), "ItemsDragged stays at 0");
}

TEST_F(Lists, ARightClickOpensTheProvidersMenu) {
    struct Action : ZYRVidAction {
        // An empty std::function throws when it is called, so run has to be set before the entry
        // is chosen.
        void Execute() override { run(); }
        std::function<void()> run;
    };
    struct Provider : ZYRIVidMdlContextMenuProvider {
        void FillContextMenu(const ZYRVidMdlIndex& clicked, const ZYRVidMdlIndexes&, ZYRVidMdlMenu* menu) override {
            // For the first row the menu is hidden and must not appear, though entries are still
            // added to it below.
            if (clicked.row == 0) menu->Hide();
            menu->AppendHeader(menu->GetOwner()->GetName());
            menu->AppendSeparator();
            menu->AppendAction(action);
        }
        Ref<Action> action = MakeRef<Action>();
    };
    Fill("ab");
    const auto provider = MakeRef<Provider>();
    provider->action->SetText("Apply");
    provider->action->run = [this] { Log("applied"); };
    list->SetContextMenuProvider(provider);

    RightClick(Item("List", 0));
    EXPECT_TRUE(MenuEntries().empty());
    RightClick(Item("List", 1));
    // The header is the name of the menu's owner, here the item in row 1, and "-" is the
    // separator.
    EXPECT_EQ(MenuEntries(), (std::vector<std::string>{"Item1", "-", "Apply"}));
    ChooseInMenu("Apply");
    EXPECT_EQ(TakeLog(), "applied");
}

TEST_F(Lists, ServicesSelectInOrderAndHandTheCurrentRowOn) {
    Fill("abcd");
    // With the third argument true, each row is added to those selected before.
    for (const char* label : {"c", "a", "d"}) EXPECT_EQ(Services::SelectLabel(list, label, true, false), S_OK);
    EXPECT_EQ(Selected(), "cad");
    // With the last argument true, a row that is already selected is taken out again, and the
    // answer is S_FALSE. The current row was d, and the role passes to a, the last one still
    // selected.
    EXPECT_EQ(Services::SelectMdlIndex(list, Row(3), false, true), S_FALSE);
    EXPECT_EQ(Selected() + ' ' + Current(), "ca a");
    EXPECT_EQ(Services::UnselectMdlIndex(list, Row(1)), S_FALSE);
    // An unknown label must fail before anything changes: without the flag to add, a success would
    // have replaced the selection.
    EXPECT_EQ(Services::SelectLabel(list, "x", false, false), E_FAIL);
    EXPECT_EQ(Services::SelectMdlIndex(list, {}, false, false), E_FAIL);
    EXPECT_EQ(Selected(), "ca");

    // Without the flag to add, c alone stays selected and becomes current.
    EXPECT_EQ(Services::SelectIntrospectable(list, Row(2).GetElement(), false, false), S_OK);
    EXPECT_EQ(Selected() + ' ' + Current(), "c c");
    EXPECT_EQ(Services::UnselectAll(list), S_OK);
    // No letters for the selection, and "-" for the current row.
    EXPECT_EQ(Selected() + Current(), "-");
}

TEST_F(Lists, SearchesGoForwardAndStopAtAnEmptyLabel) {
    // The rows are a, b, a, one with an empty label, and c.
    Fill("aba c");
    ZYRVidMdlIndex index = Row(1);
    // The search starts from the index passed in, row 1, and so finds the second a in row 2, not
    // the first. The index is also where the result goes.
    EXPECT_EQ(Services::RetrieveMdlIndexFromLabel(list, "a", index), S_OK);
    EXPECT_EQ(index.row, 2);
    // Row 1 lies behind the index, now at row 2, and the search does not start over.
    EXPECT_EQ(Services::RetrieveMdlIndexFromIntrospectable(list, Row(1).GetElement(), index), E_FAIL);
    // Row 4 does hold c, but the empty label in row 3 ends the search.
    EXPECT_EQ(Services::RetrieveMdlIndexFromLabel(list, "c", index), E_FAIL);

    const ExpectedDiagnostics diagnostics;
    // A null list is refused with an error code, and a report names the argument.
    EXPECT_EQ(Services::SelectLabel(nullptr, "a", false, false), E_INVALIDARG);
    EXPECT_TRUE(diagnostics.Mention("ipListView"));
}
