// The events that scripts subscribe to, each raised once by the gesture that it tells of.
#include <sstream>

#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/ListView.h"

namespace {

// A bench whose log names both the widget and the event, so that one string comparison checks
// which events were raised, by whom, how often and in what order. TakeLog also empties the log, so
// each expectation covers only the gestures since the last one. The handlers hold a pointer to the
// fixture and must not outlive it.
class RealInputEvents : public WidgetBench {
protected:
    /// Logs "<who>.<event>" each time the event is raised.
    void WatchAs(const std::string& who, ZYRSYPEventSource* source, std::initializer_list<const ZYRSYPEvent*> events) {
        for (const ZYRSYPEvent* event : events) {
            // The handler copies the name and the event pointer, so the list passed in may go away
            // after the call, but the event objects themselves must live as long as the handler.
            _watches += source->AddUntypedHandler(
                *event, [this, who, event](ZYRSYPEventArgs&) { Log(who + '.' + event->name); });
        }
    }

    /// The log without the events of those names.
    static std::string Without(const std::string& names, const std::string& log) {
        std::string kept;
        std::istringstream entries(log);
        for (std::string entry; entries >> entry;) {
            // The part after the dot is looked up anywhere in the names. With "Activated
            // Deactivated" as names, "W.Activated W.Extracted" becomes "W.Extracted". An entry
            // without a dot is compared whole, since npos + 1 is 0.
            if (names.find(entry.substr(entry.find('.') + 1)) == std::string::npos)
                kept += (kept.empty() ? "" : " ") + entry;
        }
        return kept;
    }

    /// A grid of the widgets, in one row.
    ZYRVidLayGrid* ShowRow(std::initializer_list<ZYRVidWidget*> widgets) {
        auto* grid = new ZYRVidLayGrid(nullptr, "Row");
        grid->SetCellSpacing(12);
        int column = 0;
        // Columns follow the order of the list, starting at 0. Callers that set column weights
        // count on this.
        for (ZYRVidWidget* widget : widgets) grid->Append(widget, ZYRVidLayGridConstraints(0, column++, 1, 1));
        return Show(grid, {640, 140});
    }
};

}  // namespace

TEST_F(RealInputEvents, ButtonsAndPrimitivesTellOfThePointerAndTheWheel) {
    auto* button = new ZYRVidCtlCheckBox(nullptr, "Button");
    button->SetLabel("Check");
    auto* square = new ZYRVidGPSquare(nullptr, "Square");
    square->SetTexture("I_VidPlay");
    square->SetDimension({60, 60});
    ShowRow({button, square});
    WatchAs("B", button,
            {&ZYRVidWidget::MouseEnter(), &ZYRVidWidget::MouseLeave(), &ZYRVidCtlButton::Entry(),
             &ZYRVidCtlButton::Leave(), &ZYRVidCtlButton::MoveOver(), &ZYRVidCtlButton::CheckStateChanged(),
             &ZYRVidCtlButton::ValueChanged(), &ZYRVidWidget::Click()});
    WatchAs("S", square,
            {&ZYRVidWidget::MouseEnter(), &ZYRVidWidget::MouseLeave(), &ZYRVidGP::Entry(), &ZYRVidGP::Leave(),
             &ZYRVidGP::MoveOver(), &ZYRVidGP::Wheel(), &ZYRVidWidget::Press()});

    // The pointer is first parked away from the row, so that the hover is a real entry and raises
    // the enter events.
    MoveTo({600, 400});
    Hover("Button");
    EXPECT_EQ(TakeLog(), "B.MouseEnter B.Entry B.MoveOver");
    Click("Button");
    // The pointer is already on the button, so the click adds no enter or move events. The state
    // changes before Click is raised, so a Click handler can read the new state.
    EXPECT_EQ(TakeLog(), "B.CheckStateChanged B.ValueChanged B.Click");
    EXPECT_TRUE(button->GetCheckState());
    Hover("Square");
    // The old widget tells of the leaving before the new one tells of the entering.
    EXPECT_EQ(TakeLog(), "B.MouseLeave B.Leave S.MouseEnter S.Entry S.MoveOver");
    // The wheel turns where the pointer was left, which is over the square.
    Wheel(1);
    EXPECT_EQ(TakeLog(), "S.Wheel");
    button->SetCheckState(false);
    EXPECT_EQ(TakeLog(), "") << "code changes raise nothing";
}

TEST_F(RealInputEvents, SpinBoxesAndLineEditorsTellOfTypingAndTheirButtons) {
    auto* spin = new ZYRVidCtlDoubleSpinBox(nullptr, "Spin");
    auto* line = new ZYRVidCtlLineEditor(nullptr, "Line");
    line->SetFontIconName(ZYRVidGPFontIcon::Search);
    ShowRow({spin, line});
    WatchAs("D", spin,
            {&ZYRVidCtlAbstractSpinBox::ValueChanged(), &ZYRVidCtlAbstractSpinBox::EditingFinished(),
             &ZYRVidCtlAbstractSpinBox::UpOrDownButtonPressed(), &ZYRVidCtlAbstractSpinBox::UpOrDownButtonReleased()});
    WatchAs("L", line,
            {&ZYRVidCtlLineEditor::TextEdited(), &ZYRVidCtlLineEditor::EditingFinished(),
             &ZYRVidCtlLineEditor::ReturnPressed(), &ZYRVidCtlLineEditor::FontIconButtonPressed()});

    const Bounds field = BoundsOf("Spin");
    // The point is 6 from the right edge and 5 from the top of the field, on the upper button,
    // which takes the value from 0 to 1.
    MoveTo({field.width - 6, 5}, "Spin");
    Press();
    Release();
    // The value changes on the press, between the two button events, and not on the release.
    EXPECT_EQ(TakeLog(), "D.UpOrDownButtonPressed D.ValueChanged D.UpOrDownButtonReleased");
    EXPECT_EQ(spin->GetValue(), 1);
    Type("Spin", "2.5");
    // Three characters are typed but the value changes once, so the number is not reported key by
    // key.
    EXPECT_EQ(TakeLog(), "D.ValueChanged D.EditingFinished");

    Type("Line", "ab");
    // There is one TextEdited for each of the two letters. The Return that ends the typing raises
    // ReturnPressed before EditingFinished.
    EXPECT_EQ(TakeLog(), "D.EditingFinished L.TextEdited L.TextEdited L.ReturnPressed L.EditingFinished")
        << "the focus leaves the spin box too";
    const Bounds editor = BoundsOf("Line");
    // The icon button lies inside the editor at its right end, halfway down.
    MoveTo({editor.width - 14, editor.height / 2}, "Line");
    Press();
    Release();
    EXPECT_EQ(TakeLog(), "L.FontIconButtonPressed");
    Screenshot("fields");
    line->SetText("code");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(RealInputEvents, ExpandersListsAndSplittersTellOfFoldsSelectionsKeysAndDrags) {
    auto* expander = new ZYRVidCtlExpander(nullptr, "Expander");
    expander->SetLabel("More");
    auto* inside = new ZYRVidGPLabel(nullptr, "Inside");
    inside->SetText("Inside");
    expander->SetContent(inside);
    auto* list = ZYRVidCtlBasicList::CreateBasicList(nullptr, "List");
    for (const char* text : {"One", "Two", "Three"}) list->AppendItem(text);
    auto* before = new ZYRVidGPLabel(nullptr, "Before");
    before->SetText("Before");
    auto* splitter = new ZYRVidCtlGridSplitter(nullptr, "Splitter");
    auto* after = new ZYRVidGPLabel(nullptr, "After");
    after->SetText("After, a longer text");
    // The columns are 0 for the expander, 1 for the list, 2 and 4 for the labels and 3 for the
    // splitter between them.
    ZYRVidLayGrid* row = ShowRow({expander, list, before, splitter, after});
    row->SetColumnWeight(2, 1);  // The two cells beside the bar share the room that the others leave.
    row->SetColumnWeight(4, 1);
    Settle();
    WatchAs("E", expander, {&ZYRVidCtlExpander::Expanded(), &ZYRVidCtlExpander::Collapsed()});
    WatchAs("I", list,
            {&ZYRVidCtlAbstractItemsView::SelectionChanged(), &ZYRVidCtlAbstractItemsView::DeletePressed(),
             &ZYRVidWidget::DoubleClick()});
    WatchAs("G", splitter, {&ZYRVidCtlGridSplitter::GridSplitterDrag()});

    Click("ExpanderHeader");
    // The expander starts open, so the first click folds it.
    EXPECT_EQ(TakeLog(), "E.Collapsed");
    EXPECT_FALSE(IsShown("Inside"));
    Click("ExpanderHeader");
    EXPECT_EQ(TakeLog(), "E.Expanded");

    // A point 30 down falls on the second row, which has index 1.
    MoveTo({30, 30}, "List");
    Press();
    Release();
    EXPECT_EQ(TakeLog(), "I.SelectionChanged");
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // The key reaches the list because the click before it gave the list the focus.
    PressKey("Delete");
    EXPECT_EQ(TakeLog(), "I.DeletePressed");
    const Bounds view = BoundsOf("View"), items = BoundsOf("List");
    // The point is given relative to the view, so the view's origin is subtracted. At 10 down it
    // hits the first row while the second is selected, which is why a selection change precedes
    // the double click.
    DoubleClickAt({items.x - view.x + 30, items.y - view.y + 10});
    EXPECT_EQ(TakeLog(), "I.SelectionChanged I.DoubleClick");

    const int width = BoundsOf("Before").width;
    const Bounds bar = BoundsOf("Splitter");
    const int afterWidth = BoundsOf("After").width;
    Drag({bar.x - view.x + 3, bar.y - view.y + 10}, {bar.x - view.x + 13, bar.y - view.y + 10});
    // Only the start is compared, because one drag may raise the event several times.
    EXPECT_TRUE(TakeLog().starts_with("G.GridSplitterDrag"));
    // The 10 pixels that Before gains are taken from After. One pixel is allowed for rounding.
    EXPECT_NEAR(BoundsOf("Before").width, width + 10, 1);
    EXPECT_NEAR(BoundsOf("After").width, afterWidth - 10, 1);
    Screenshot("row");
    // The bar has moved by 10, so it is now gripped at 13 from its old place. The pull of 387 to
    // the right is meant to be more than After can give up.
    Drag({bar.x - view.x + 13, bar.y - view.y + 10}, {bar.x - view.x + 400, bar.y - view.y + 10});
    EXPECT_GE(BoundsOf("After").width, after->GetPreferredWidth()) << "a cell keeps its natural width";
}

TEST_F(RealInputEvents, WindowsTellOfFoldsFocusMovesExtractionAndClosing) {
    Show(new ZYRVidCtlLineEditor(nullptr, "Elsewhere"));
    // The weak reference allows the test to ask at the end whether the box still exists after
    // being closed.
    const WeakRef<ZYRVidFraDialogBox> box = new ZYRVidFraDialogBox(nullptr, "Box");
    box->SetApplicativeWidget(new ZYRVidCtlLineEditor(nullptr, "InBox"));
    box->SetTitle("Box");
    box->SetDimension({300, 160});
    box->SetFloatConstraints({{ZYRVidSideAttachment::FromStart, 400}, {ZYRVidSideAttachment::FromStart, 200}});
    box->SetCollapsibleFlag(true);
    box->SetMinimizeButtonFlag(true);
    box->SetExtractButtonFlag(true);
    WatchAs("W", box,
            {&ZYRVidFraWindow::Closed(), &ZYRVidFraWindow::Minimized(), &ZYRVidFraWindow::Maximized(),
             &ZYRVidFraWindow::Restored(), &ZYRVidFraWindow::Extracted(), &ZYRVidFraWindow::Inserted(),
             &ZYRVidFraWindow::Activated(), &ZYRVidFraWindow::Deactivated(), &ZYRVidFraWindow::VisibleStateChanged(),
             &ZYRVidFraWindow::PlaceChangedEvt()});
    box->SetVisibleFlag(true);
    Settle();
    // Showing the box does not activate it. That takes the click into its editor below.
    EXPECT_EQ(TakeLog(), "W.VisibleStateChanged");

    Click("InBox");
    EXPECT_EQ(TakeLog(), "W.Activated");
    Click("Elsewhere");
    EXPECT_EQ(TakeLog(), "W.Deactivated");
    Click("InBox");
    Click("Box/CollapseButton");
    Click("Box/CollapseButton");
    Click("Box/MinimizeButton");
    Click("Box/MinimizeButton");
    // The log covers five clicks. The second click on each button undoes the first, and folding
    // raises the same events as minimizing.
    EXPECT_EQ(TakeLog(), "W.Activated W.Minimized W.Restored W.Minimized W.Restored");

    const Bounds view = BoundsOf("View"), placed = BoundsOf("Box");
    const Pixel title{placed.x - view.x + 60, placed.y - view.y + 10};
    Drag(title, title + Pixel{40, 30});
    // The whole drag raises a single event, not one for each step.
    EXPECT_EQ(TakeLog(), "W.PlaceChangedEvt");
    Screenshot("window");
    EXPECT_EQ(BoundsOf("Box").x, placed.x + 40);

    // The desktop has no window manager here to give the extracted window the focus.
    Click("Box/ExtractButton");
    EXPECT_EQ(Without("Activated Deactivated", TakeLog()), "W.Extracted");
    Click("Box/ExtractButton");
    EXPECT_EQ(Without("Activated Deactivated", TakeLog()), "W.Inserted");
    // The box must be active before it is closed, or the Deactivated expected below would be
    // missing. The events of this click are thrown away.
    Click("InBox");
    TakeLog();

    Click("Box/CloseButton");
    EXPECT_EQ(TakeLog(), "W.Deactivated W.VisibleStateChanged W.Closed");
    EXPECT_TRUE(box) << "without auto-close it only hides";
    // Closing left the box alive, so the test has to ask for its destruction.
    box->RequestDelayedDestruction();
}
