// The widgets that scripts make by class name: each is made by the path that style files take, and shows something.
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>

#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/ListView.h"
#include "widgets/Progress.h"
#include "widgets/Viewer3D.h"
#include "widgets/WebViewer.h"
#include "widgets/private/Bridge.h"

namespace {

using CreatableWidgets = WidgetBench;

/// What a script may give a new widget of each kind so that it has something to show.
void Dress(ZYRVidWidget& widget) {
    // The label is made before the kind of widget is known. The four container branches below hand
    // it over, and all other kinds leave it unused.
    auto* cell = new ZYRVidGPLabel(nullptr, "Cell");
    cell->SetText("Cell");
    if (auto* layout = Cast<ZYRVidLayCollection>(&widget)) return layout->Append(cell);
    if (auto* area = Cast<ZYRVidCtlAbstractScrollableArea>(&widget)) return area->SetEmbeddedWidget(cell);
    if (auto* border = Cast<ZYRVidCtlBorder>(&widget)) return border->SetContent(cell);
    if (auto* window = Cast<ZYRVidFraWindow>(&widget)) {
        window->SetTitle("Window");
        return window->SetApplicativeWidget(cell);
    }
    // No container took the label if the code gets here, so it is given up before the branches for
    // widgets that show something of their own.
    cell->RequestDelayedDestruction();
    if (auto* headered = Cast<ZYRVidCtlHeaderedContent>(&widget)) return headered->SetLabel("Header");
    if (auto* button = Cast<ZYRVidCtlButton>(&widget)) return button->SetLabel("Button");
    if (auto* label = Cast<ZYRVidGPLabel>(&widget)) return label->SetText("Label");
    if (auto* text = Cast<ZYRVidGPText>(&widget)) return text->SetText("Some text");
    if (auto* square = Cast<ZYRVidGPTexturedWidget>(&widget)) return square->SetTexture("I_VidPlay");
    if (auto* editor = Cast<ZYRVidCtlLineEditor>(&widget)) return editor->SetText("Line");
    if (auto* editor = Cast<ZYRVidCtlEditor>(&widget)) return editor->SetText("Lines");
    if (auto* editor = Cast<ZYRVidCtlTextEditor>(&widget)) return editor->SetText("Text");
    if (auto* list = Cast<ZYRVidCtlBasicList>(&widget)) return list->AppendItem("Item", "I_VidPlay");
    // A combo needs a line first and then a selection: index 0 is the line just set, and it
    // becomes the shown choice.
    if (auto* combo = Cast<ZYRVidCtlBaseCombo>(&widget)) {
        combo->SetLine("Choice");
        return combo->SetSelectedIndex(0);
    }
    if (auto* bar = Cast<ZYRVidCtlProgressBar>(&widget)) return bar->SetValue(40);
    if (auto* web = Cast<ZYRVidCtlWebViewer>(&widget)) {
        web->LoadContent("<h2>Page</h2><p>Shown by the viewer.</p>", "");
        return;
    }
    if (Cast<ZYRVidCtlBasicList>(&widget) || Cast<ZYRVidCtlTreeView>(&widget) ||
        Cast<ZYRVidCtlAbstractSpinBox>(&widget) || Cast<ZYRVidCtlAbstractSlider>(&widget) ||
        Cast<ZYRVidCtl3DViewer>(&widget)) {
        return;  // They draw a frame, a field or a groove of their own.
    }
    if (auto* splitter = Cast<ZYRVidCtlGridSplitter>(&widget)) return splitter->SetColor({40, 120, 200});
    // Only kinds that matched no cast above get here. A colour on an area of no size would not
    // show in the picture, so they are given a dimension as well.
    widget.SetBackgroundColor({40, 120, 200});  // Plain areas, controls and spacers show their colour.
    widget.SetDimension({60, 30});
}

}  // namespace

TEST_F(CreatableWidgets, EachIsMadeByItsClassNameAndShowsWhereItLies) {
    // The reference picture is taken once, before the loop, from a bare spacer of the same 200 by
    // 120 as the widgets shown later, so that a difference comes from the widget and not from the
    // size.
    Show(new ZYRVidSpacer(nullptr, "Empty"), {200, 120});
    const Picture empty = Grab("Bench/Empty");

    // Made by their factories, not by name: ZYRCommand, the footer section and the tabbed list view of the panels.
    for (const char* name : {"ZYRVidCtlBasicList",
                             "ZYRVidFraLabel",
                             "ZYRVidFraPanel",
                             "ZYRVidLayLayer",
                             "ZYRVidLayGrid",
                             "ZYRVidLayStack",
                             "ZYRVidLayFlow",
                             "ZYRVidLayScrollable",
                             "ZYRVidLaySideAttach",
                             "ZYRVidCtlGridSplitter",
                             "ZYRVidCtlListView",
                             "ZYRVidCtlTreeView",
                             "ZYRVidCtl",
                             "ZYRVidCtlExpander",
                             "ZYRVidCtlGroupBox",
                             "ZYRVidCtlBorder",
                             "ZYRVidGPSquare",
                             "ZYRVidSpacer",
                             "ZYRVidCtlButton",
                             "ZYRVidCtlButtonIcon",
                             "ZYRVidCtlCheckBox",
                             "ZYRVidCtlRadioButton",
                             "ZYRVidGP",
                             "ZYRVidGPText",
                             "ZYRVidGPLabel",
                             "ZYRVidCtlEditor",
                             "ZYRVidCtlTextEditor",
                             "ZYRVidCtlLineEditor",
                             "ZYRVidCtlScrollableArea",
                             "ZYRVidCtlSlider",
                             "ZYRVidCtlSpinBox",
                             "ZYRVidCtlDoubleSpinBox",
                             "ZYRVidCtlImageAndLabelCombo",
                             "ZYRVidCtlPopup",
                             "ZYRVidCtlProgressBar",
                             "ZYRVidCtlSimpleCombo",
                             "ZYRVidCtlHeaderedContent",
                             "ZYRVidCtlAbstractScrollableArea",
                             "ZYRVidCtl3DViewer"}) {
        // All names run through the same assertions, so the trace adds the class name to each
        // failure message.
        SCOPED_TRACE(name);
        const ZYRSYPMetaClassBuilder* builder = ZYRSYPMetaClassBuilder::Find(name);
        // This stops the whole test, not just the current pass, because the next line calls
        // through both pointers.
        ASSERT_TRUE(builder && builder->create);
        // The cast is unchecked, so a name may join the list only if its class derives from
        // ZYRVidWidget.
        auto* widget = static_cast<ZYRVidWidget*>(builder->create());
        // A builder registered under one name but making another class is caught here.
        EXPECT_STREQ(widget->GetMetaObject().GetName(), name);
        // Every pass uses the same name, so that one path finds the widget whatever its class.
        widget->SetName("Made");
        Dress(*widget);

        std::string shown = "Bench/Made";
        if (Cast<ZYRVidFraWindow>(widget) || Cast<ZYRVidCtlPopup>(widget)) {
            // They float, and open by themselves.
            Show(new ZYRVidSpacer(nullptr, "Empty"), {200, 120});
            // The widget was made without a father. It is attached to the window itself rather
            // than shown in the bench, which is why its path becomes "Made" instead of
            // "Bench/Made".
            widget->SetFather(_window);
            // A popup takes its content through its presenter, which Dress does not fill. Father
            // and content are both in place before the widget is made visible.
            if (auto* popup = Cast<ZYRVidCtlPopup>(widget)) popup->SetPresenterContent(new ZYRVidGPLabel);
            widget->SetVisibleFlag(true);
            Settle();
            shown = "Made";
        } else {
            Show(widget, {200, 120});
        }
        Screenshot(name);
        const Picture picture = Grab(shown);
        // An empty picture has no pixel at {0, 0} for the next line to read, so the test ends here
        // in that case.
        ASSERT_GT(picture.width * picture.height, 0);
        // The top left pixel stands for the background. In a picture of 200 by 120, which has
        // 24000 pixels, fewer than 23980 may match it, so more than 20 must stand out. A widget
        // filled evenly with one colour matches everywhere and fails that half, but it passes by
        // differing from the empty spacer in more than 20 pixels.
        const int uniform = picture.Count(picture.At({0, 0}), 6);
        EXPECT_TRUE(uniform < picture.width * picture.height - 20 || picture.Differences(empty) > 20)
            << "it shows nothing";
    }
}

// Builds Outer > Border > Inner and then tries to close the chain into a loop in four ways: an
// ancestor into its descendant, a widget into itself through Append and through SetContent, and an
// ancestor as the content of a deeper widget. Each try must be reported, and the tree must stay as
// it was.
TEST_F(CreatableWidgets, AWidgetIsNeverPutIntoItselfOrItsDescendants) {
    auto* outer = Show(new ZYRVidLayStack(nullptr, "Outer"));
    auto* inner = new ZYRVidLayGrid(nullptr, "Inner");
    auto* border = new ZYRVidCtlBorder(nullptr, "Border");
    outer->Append(border);
    border->SetContent(inner);
    ASSERT_EQ(inner->GetFatherWidget(), border);
    // The father is remembered to show later that a refused move does not first detach the widget
    // from its old place.
    ZYRVidContainer* const shower = outer->GetFatherWidget();

    // Declared after the legal tree is built, so that its reports cover only the calls that
    // follow.
    const ExpectedDiagnostics refused;
    inner->Append(outer);
    inner->Append(inner);
    border->SetContent(border);
    auto* headered = new ZYRVidCtlHeaderedContent;
    // This one is legal and must come before the next line: only once it lies in Inner does the
    // headered widget have Outer as an ancestor.
    inner->Append(headered);
    headered->SetContent(outer);
    // Two refusals come from Append and two from SetContent. The legal Append of the headered
    // widget adds none.
    EXPECT_EQ(refused.reports.size(), 4u);
    EXPECT_EQ(outer->GetFatherWidget(), shower);
    EXPECT_EQ(inner->GetFatherWidget(), border);
    EXPECT_EQ(border->GetContent(), inner);
    EXPECT_EQ(headered->GetContent(), nullptr);
    // The one child is the headered widget. Neither Outer nor Inner was added.
    EXPECT_EQ(inner->GetCount(), 1);
}

TEST_F(CreatableWidgets, BasesCarryWhatTheirKindsShare) {
    auto* slider = Show(new ZYRVidCtlSlider(nullptr, "Slider"));
    // The calls go through the base type, while the results are read from the slider or its Qt
    // widget.
    ZYRVidCtlAbstractSlider& base = *slider;
    base.SetMaximumValueAsDouble(200);
    base.SetPercentage(25);
    // With a range from 0 to 200, 25 percent is 50.
    EXPECT_EQ(slider->GetValue(), 50);
    base.SetTrackingFlag(false);
    base.SetOrientation(ZYRVidOrientation::Vertical);
    EXPECT_FALSE(base.GetTrackingFlag());
    EXPECT_GT(NativeWidget(slider)->sizeHint().height(), NativeWidget(slider)->sizeHint().width());

    auto* tree = Show(new ZYRVidCtlTreeView(nullptr, "Tree"));
    tree->SetIndentation(33);
    tree->SetRootDecorationFlag(false);
    tree->SetUniformItemSizes(1);
    tree->SetExpandOnCellClickFlag(1);
    // The cast is unchecked and relies on the tree view being shown by a QTreeView.
    const auto& qtTree = static_cast<const QTreeView&>(*NativeWidget(tree));
    EXPECT_EQ(qtTree.indentation(), 33);
    EXPECT_FALSE(qtTree.rootIsDecorated());
    EXPECT_TRUE(qtTree.uniformRowHeights());
    // Expanding on a single click goes with Qt's own expanding on double click being switched off.
    EXPECT_FALSE(qtTree.expandsOnDoubleClick());

    auto* list = Show(ZYRVidCtlBasicList::CreateBasicList(nullptr, "List"));
    list->AppendItem("One");
    list->AppendItem("Two", "I_VidPlay");
    list->SetSelectionMode(ZYRVidSelectionMode::None);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), "Two");
    EXPECT_EQ(static_cast<const QListWidget&>(*NativeWidget(list)).selectionMode(), QAbstractItemView::NoSelection);

    auto* square = Show(new ZYRVidGPSquare(nullptr, "Square"), {80, 80});
    ZYRVidGPTexturedWidget& textured = *square;
    textured.SetTexture("I_VidPlay");
    const Picture full = Grab("Bench/Square");
    // Margins of 30 on each side of an 80 by 80 square leave 20 by 20 for the picture. The pixel
    // at {3, 3} then lies in the margin and shows the plain colour.
    textured.SetContentsMargins({30, 30, 30, 30});
    textured.SetColor({250, 0, 0});
    Settle();
    const Picture framed = Grab("Bench/Square");
    EXPECT_EQ(textured.GetTexture(), "I_VidPlay");
    EXPECT_EQ(framed.At({3, 3}), (Rgb{250, 0, 0}));
    EXPECT_GT(framed.Differences(full), 100) << "the margins shrink the picture";
}
