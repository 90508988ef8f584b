/*
 * Checks where style templates place their children, and how templates bind properties, connect
 * events and report mistakes. A template is indented text with one widget a line; StyleFile wraps
 * it for SetCustomStyle, and the tests then look widgets up by the names written in it. ReachCtl
 * supplies a property and a handler to bind to, and Moves counts how often a widget changes place.
 */
#include <QEvent>
#include <QMoveEvent>
#include <QWidget>

#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/private/Bridge.h"

namespace {

class ReachCtl : public ZYRVidCtl {
    ZYR_COMPONENT(ReachCtl, ZYRVidCtl);

    explicit ReachCtl(const std::string& style) { SetCustomStyle(style); }

    // Goes through ModifyProperty, not straight to the field, so that what the template binds to
    // Distance follows.
    void SetDistance(int value) { ModifyProperty("Distance", distance, value); }
    void OnReset() { SetDistance(0); }
    void TemplateDataUpdated() override { ++templateUpdates; }

    int distance = 30;
    int templateUpdates = 0;
};

/// Counts the times that a widget changes place.
class Moves : public QObject {
public:
    explicit Moves(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto* move = event->type() == QEvent::Move ? static_cast<const QMoveEvent*>(event) : nullptr;
        // Qt also sends move events when the place is the same, and only a real change counts.
        count += move && move->pos() != move->oldPos();
        // False lets the widget handle the event as usual.
        return false;
    }
};

using Layouts = WidgetBench;
using Styles = WidgetBench;

}  // namespace

// Templates reach the class by the names given here: {Distance} and Click->OnReset. A slider bound
// both ways writes through SetDistance.
ZYR_INTROSPECT(ReachCtl) {
    meta.Property("Distance", &Self::distance, &Self::SetDistance);
    meta.Handler("OnReset", &Self::OnReset);
}

TEST_F(Layouts, PlaceTheirChildren) {
    // Places read "x,y widthxheight" in a control of 200x100. In the first grid, two gaps of 10
    // and the natural column of 20 leave 160, shared 1 to 3 as 40 and 120. B thus starts at 40 +
    // 10 = 50 and spans 20 + 10 + 120 = 150; its row starts at 30 + 10 = 40.
    const struct {
        const char* style;
        const char* a;
        const char* b;
    } cases[] = {
        // Weights share what the natural column leaves; a span covers its cells and the gap.
        {"Grid Columns=1,0,3 Spacing=10\n  Area A\n  Area at=0,1 Dimension=20,30\n  Area B at=1,1 span=1,2 "
         "Dimension=0,40",
         "0,0 40x30", "50,40 150x40"},
        // Two in one cell, with different sides.
        {"Grid\n  Area A attach=right,bottom Dimension=20,10\n  Area B attach=none Dimension=20,10", "180,90 20x10",
         "90,45 20x10"},
        // A stack packs at its start, and a hidden child takes no gap.
        {"Column Spacing=5\n  Area A Dimension=20,10 attach=left\n  Area Dimension=9,9 Visible=false\n  Area B "
         "Dimension=20,10",
         "0,0 20x10", "0,15 200x10"},
        {"Row Margins=10,5\n  Area A weight=1\n  Area B Dimension=30,10", "10,5 150x90", "160,5 30x90"},
        // Too little room squeezes, but never below a minimum.
        {"Row\n  Area A Dimension=300,0\n  Area B Dimension=80,0 MinimumDimension=80,0", "0,0 120x100", "120,0 80x100"},
        {"Flow Spacing=10 Align=Right\n  Area A Dimension=120,20\n  Area B Dimension=80,30", "80,0 120x20",
         "120,30 80x30"},
        {"SideAttach\n  Area A x=-4 y=6 Dimension=20,10\n  Area B x=50% y=100% Dimension=20,10", "176,6 20x10",
         "90,90 20x10"},
    };
    // In the flow, 120 + 10 + 80 is more than 200, so B wraps to 20 + 10 = 30. At the sides, x=-4
    // counts from the right, 200 - 20 - 4 = 176, and 50% shares out the free room, (200 - 20) / 2
    // = 90.
    for (const auto& [style, a, b] : cases) {
        SCOPED_TRACE(style);
        auto* control = new ZYRVidCtl;
        // The added space nests the first line of the case below the template; its children bring
        // two of their own.
        control->SetCustomStyle(StyleFile(std::string("template Default\n ") + style));
        Show(control, {200, 100});
        EXPECT_EQ(Place("A"), a);
        EXPECT_EQ(Place("B"), b);
    }
}

TEST_F(Layouts, ScrolledContentFollowsItsWidthAndItsExpanders) {
    auto* control = new ZYRVidCtl;
    control->SetCustomStyle(StyleFile(R"(template Default
  Scroll Scroll
    Column
      Expander Group Label=Group
        Flow Tiles CellDimension=80,80
          Area
          Area
          Area
          Area
      Button Below Label=Below)"));
    Show(control, {200, 120});
    // Two tiles of 80 fit into a width of 200, so four make two rows.
    EXPECT_EQ(BoundsOf("Tiles").height, 160);

    // The button starts below 160 of tiles in a view 120 high, so it can be clicked only after
    // scrolling.
    Click("Below");
    EXPECT_GT(control->RetrieveSypNamedObject<ZYRVidCtlScrollableArea>("Scroll")->GetVScrollOffset(), 60);
    Click("GroupHeader");
    EXPECT_FALSE(IsShown("Tiles"));
    // With the group folded, the button moves up to right below the header and takes the full
    // width.
    EXPECT_EQ(Place("Below"), "0,28 200x28");
}

// Each move repaints all that the widget holds: a layout must not squeeze a grown child in before those around it have
// grown too, and then move it back.
TEST_F(Layouts, ContentThatGrowsInAScrollMovesNothingAboveIt) {
    auto* control = new ZYRVidCtl;
    control->SetCustomStyle(StyleFile(R"(template Default
  Scroll Scroll
    Column
      Area Top Dimension=0,60 MinimumDimension=0,10
      Column Holder
        Flow Tiles CellDimension=80,80
          Area
          Area)"));
    Show(control, {200, 120});
    // Made after the control is shown, so that the first layout does not count.
    const Moves moves(NativeWidget(control->RetrieveSypNamedObject<ZYRVidWidget>("Holder")));

    // A tile that is filled once it is in the flow, as a list fills its items.
    auto* tile = new ZYRVidLayStack(control);
    control->RetrieveSypNamedObject<ZYRVidLayFlow>("Tiles")->Append(tile);
    // The third tile opens a second row, and the flow grows from 80 to 160.
    tile->Append(new ZYRVidSpacer(control));
    Settle();
    EXPECT_EQ(BoundsOf("Tiles").height, 160);
    EXPECT_EQ(Place("Holder").substr(0, 5), "0,60 ");
    // Comparing places alone would miss a move there and back, which counts as two.
    EXPECT_EQ(moves.count, 0);
}

TEST_F(Layouts, EndingAWidgetTakesWhatItShowsButClearSparesWhatOthersOwn) {
    auto* owner = new ZYRVidCtl;
    auto* layer = Show(new ZYRVidLayLayer);
    // One widget has no parent, the other belongs to a control that is not shown in the layer.
    const WeakRef<ZYRVidWidget> own = new ZYRVidSpacer, foreign = new ZYRVidCtlButton(owner, "Foreign");
    layer->Append(own);
    layer->Append(foreign);
    // Clear ends the widget without an owner, but only takes the other one out, and so it can be
    // appended again below.
    layer->Clear();
    Settle();
    EXPECT_FALSE(own);
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(IsShown("Foreign"));

    layer->Append(foreign);
    Settle();
    EXPECT_TRUE(IsShown("Foreign"));
    EndCommand(_window);
    Settle();
    // Ending the window does end the foreign widget that it shows. Its owner lies outside the
    // window, so the test ends that itself.
    EXPECT_FALSE(foreign);
    owner->RequestDelayedDestruction();
}

TEST_F(Styles, BindPropertiesBothWaysAndEventsToHandlers) {
    // {Distance} follows the property, {=Distance} also writes back to it, and {!Distance} holds
    // while it is zero. The label after @ is looked up elsewhere and comes out as "OK".
    auto* panel = new ReachCtl(StyleFile(R"(# A comment.
template Default
  Column
    Slider Slider Maximum=200
      + Value={=Distance}
    Label Value Text={Distance}
    Label Hint Text="At rest" Visible={!Distance}
    Button Reset Label=@ZYRVidWidget/OkButton.Label Enabled={Distance} Click->OnReset)"));
    // The template is built once, in the constructor, before the control is shown.
    EXPECT_EQ(panel->templateUpdates, 1);
    Show(panel, {200, 0});
    EXPECT_EQ(Text("Value"), "30");
    EXPECT_EQ(Text("Reset"), "OK");
    EXPECT_FALSE(IsShown("Hint"));

    // Dragged to its end, the slider stands at its maximum of 200 and writes that to the property.
    DragSlider("Slider", 1);
    EXPECT_EQ(panel->distance, 200);
    EXPECT_EQ(Text("Value"), "200");

    // One call of OnReset sets Distance to 0, and three bindings follow: the slider goes back, the
    // button is disabled and the hint appears.
    Click("Reset");
    EXPECT_EQ(panel->RetrieveSypNamedObject<ZYRVidCtlSlider>("Slider")->GetValue(), 0);
    EXPECT_FALSE(IsEnabled("Reset"));
    EXPECT_EQ(Text("Hint"), "At rest");

    // A new style replaces the widgets of the old one, which must not live on.
    const WeakRef<ZYRVidWidget> old = panel->FindSypNamedObject("Slider");
    panel->SetCustomStyle(StyleFile("template Default\n  Label Value Text=new"));
    Settle();
    EXPECT_FALSE(old);
    EXPECT_EQ(Text("Value"), "new");
}

TEST_F(Styles, ReportEachMistakeWithItsLineAndBuildTheRest) {
    // Made before the style is read, so that it catches the reports.
    const ExpectedDiagnostics diagnostics;
    auto* panel = Show(new ReachCtl(StyleFile(R"(template Default
  Column
    Gizmo
    Label Colour=red
    Label Text={Width}
    Button Click->OnNothing
      + Dimension=wide
    Label at=1 Text="open
    Label Last Text=built)")));
    for (const char* report : {":3: unknown widget 'Gizmo'", ":4: 'Colour'", ":5: 'Text' follows", ":6: 'Click'",
                               ":7: 'Dimension'", ":8: a quote", ":8: 'at'"}) {
        EXPECT_TRUE(diagnostics.Mention(report)) << report;
    }
    EXPECT_EQ(Text("Last"), "built");
    // Last is a label: asked for as a slider it gives null, and the report names the type that was
    // asked for.
    EXPECT_FALSE(panel->RetrieveSypNamedObject<ZYRVidCtlSlider>("Last"));
    EXPECT_TRUE(diagnostics.Mention("Last (ZYRVidCtlSlider)"));
}
