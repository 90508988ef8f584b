// The properties that twins set, read back from the Qt widgets that show them.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/private/Bridge.h"

namespace {

using ShownProperties = WidgetBench;

// Gives the Qt widget behind a twin as the type asked for. The cast is to a reference, so a widget
// of another type throws std::bad_cast and fails the test instead of yielding null. Plain QWidget
// is enough for checks of the font.
template <class Qt = QWidget>
Qt& Peer(const ZYRVidWidget* widget) {
    return dynamic_cast<Qt&>(*NativeWidget(widget));
}

}  // namespace

TEST_F(ShownProperties, ButtonsShowTheirFontAndCycleThroughTheirStates) {
    auto* button = new ZYRVidCtlCheckBox(nullptr, "Box");
    button->SetLabel("Three states");
    button->SetFontWeight(700);
    button->SetUnderlineFlag(true);
    Show(button);
    EXPECT_EQ(Peer(button).font().weight(), QFont::Bold);
    EXPECT_TRUE(Peer(button).font().underline());

    button->SetCyclingThreeStateFlag(true);
    std::string states;
    for (int click = 0; click < 3; ++click) {
        Click("Box");
        // The mixed state is asked for first, so that it is told apart from on and off whatever
        // the check state says then.
        states += button->GetMixedState() ? "mixed " : button->GetCheckState() ? "on " : "off ";
    }
    EXPECT_EQ(states, "on mixed off ");
    // The loop left the box off. Two clicks in the changed cycle must end with it checked, whereas
    // the second click of the plain cycle gave the mixed state.
    button->SetAllCheckedAfterMixedStateFlag(true);
    Click("Box");
    Click("Box");
    EXPECT_TRUE(button->GetCheckState());

    auto* plain = new ZYRVidCtlButton(nullptr, "Plain");
    plain->SetLabel("Plain");
    Show(plain);
    // The picture is taken before the emphasis changes, and Settle lets the button repaint before
    // the second one.
    const Picture normal = Grab("Bench/Plain");
    plain->SetEmphasize(ZYRVidCtlButton::HighEmphasis);
    Settle();
    EXPECT_GT(Grab("Bench/Plain").Differences(normal), 100) << "high emphasis fills the button";
    plain->SetCheckMode(ZYRVidCtlButton::Checkable);
    plain->SetClickMode(ZYRVidCtlButton::ClickOnPress);
    Watch(plain, ZYRVidWidget::Click());
    MoveTo({10, 10}, "Plain");
    Press();
    // The log is read between press and release, which is the only way to tell a click on press
    // from one on release.
    EXPECT_EQ(TakeLog(), "Click") << "clicked as soon as it is pressed";
    Release();
    EXPECT_EQ(TakeLog(), "");
    EXPECT_TRUE(plain->GetCheckState());
    plain->SetAllowDoubleClickEventFlag(false);
    Watch(plain, ZYRVidWidget::DoubleClick());
    DoubleClick("Plain");
    // The first watch is still active and may log clicks, so the log is only searched for the
    // double click.
    EXPECT_EQ(TakeLog().find("DoubleClick"), std::string::npos);
}

TEST_F(ShownProperties, SpinBoxesShowEveryLookOfTheirNumber) {
    auto* box = Show(new ZYRVidCtlDoubleSpinBox(nullptr, "Box"));
    auto& spin = Peer<QDoubleSpinBox>(box);
    // Reads the text of the line edit inside the spin box, which is what the user sees, prefix and
    // suffix included.
    const auto shown = [&] { return spin.findChild<QLineEdit*>()->text().toStdString(); };
    box->SetDecimalPlaces(3);
    box->SetValue(2.5);
    EXPECT_EQ(shown(), "2.500");
    box->SetShowTrailingZerosFlag(false);
    EXPECT_EQ(shown(), "2.5");
    box->SetHighExponentProperty(4);
    box->SetValue(123456);
    // 123456 is beyond 10 to the power of 4, so it takes the exponent form. Three decimals round
    // 1.23456 to 1.235.
    EXPECT_EQ(shown(), "1.235e+05");
    // Zero turns the exponent form off, so 7 is then shown plainly. It has no decimals because
    // trailing zeros are still hidden.
    box->SetHighExponentProperty(0);
    box->SetPrefix("x = ");
    box->SetSuffix(" mm");
    box->SetValue(7);
    EXPECT_EQ(shown(), "x = 7 mm");
    box->SetUndefinedFlag(true);
    EXPECT_EQ(shown(), "x =  mm") << "no number between its prefix and suffix";
    // The number, prefix and suffix are put back so that the texts compared further down stand
    // alone.
    box->SetUndefinedFlag(false);
    box->SetPrefix("");
    box->SetSuffix("");

    box->SetSpinBoxButtonStyle(ZYRVidCtlAbstractSpinBox::PlusMinus);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::PlusMinus);
    box->SetButtonsVisibleFlag(false);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::NoButtons);
    // The button style must survive the hiding: PlusMinus returns without being set again.
    box->SetButtonsVisibleFlag(true);
    EXPECT_EQ(spin.buttonSymbols(), QAbstractSpinBox::PlusMinus);
    box->SetAlignment(ZYRVidAlignment::Start);
    // The value is tested as a mask, since Qt keeps horizontal and vertical alignment in the same
    // flags.
    EXPECT_TRUE(spin.alignment() & Qt::AlignLeft);
    box->SetCorrectionMode(ZYRVidCtlAbstractSpinBox::CorrectToNearestValue);
    EXPECT_EQ(box->GetCorrectionMode(), ZYRVidCtlAbstractSpinBox::CorrectToNearestValue);
    box->SetReadOnlyFlag(true);
    box->SetWrappingFlag(true);
    box->SetMaxLength(6);
    box->SetItalicFlag(true);
    box->SetUnderlineFlag(true);
    box->SetFontName("DejaVu Serif");
    EXPECT_TRUE(spin.isReadOnly());
    EXPECT_TRUE(spin.wrapping());
    EXPECT_EQ(spin.findChild<QLineEdit*>()->maxLength(), 6);
    EXPECT_TRUE(spin.font().italic() && spin.font().underline());
    EXPECT_EQ(spin.font().family(), "DejaVu Serif");
    // Qt shows the special text in place of the number only while the value equals the minimum, so
    // both are set to 0. Read-only holds back the user, not these calls.
    box->SetMinimumValue(0);
    box->SetSpecialValueText("none");
    box->SetValue(0);
    EXPECT_EQ(shown(), "none");
    box->SetEditorText("12");
    EXPECT_EQ(shown(), "12");
}

TEST_F(ShownProperties, SlidersPopupsEditorsAndWindowsShowWhatIsSet) {
    auto* slider = Show(new ZYRVidCtlSlider(nullptr, "Slider"), {200, 0});
    const Picture plain = Grab("Bench/Slider");
    slider->SetTickIntervalAsDouble(10);
    slider->SetTickPosition(ZYRVidTickPosition::Below);
    Settle();
    EXPECT_GT(Grab("Bench/Slider").Differences(plain), 5) << "ticks are drawn";
    slider->SetDoubleSliderFlag(true);
    slider->SetPercentage(12.5f);
    // The slider runs from 0 to 100 here, so the percentage equals the value. 12.5 has an exact
    // float form, so nothing is lost on the way to double.
    EXPECT_DOUBLE_EQ(slider->GetValueAsDouble(), 12.5);
    slider->SetTrackingFlag(false);
    EXPECT_FALSE(Peer<QSlider>(slider).hasTracking());

    auto* line = Show(new ZYRVidCtlLineEditor(nullptr, "Line"));
    line->SetPlaceholderText("Search");
    line->SetFontIconName(ZYRVidGPFontIcon::Search);
    Settle();
    EXPECT_EQ(Peer<QLineEdit>(line).placeholderText(), "Search");
    // Qt puts the buttons of a line edit into it as QToolButton children. The pointer is used
    // again after the icon is hidden, which relies on the button being hidden and not deleted.
    auto* magnifier = Peer<QLineEdit>(line).findChild<QToolButton*>();
    ASSERT_TRUE(magnifier);
    EXPECT_TRUE(magnifier->isVisible());
    line->SetFontIconButtonVisibleFlag(false);
    Settle();
    EXPECT_FALSE(magnifier->isVisible());

    auto* anchor = new ZYRVidCtlButton(nullptr, "Anchor");
    anchor->SetLabel("Anchor");
    Show(anchor, {300, 0});
    auto* popup = new ZYRVidCtlPopup(anchor, "Popup");
    auto* inside = new ZYRVidGPLabel(nullptr, "Inside");
    inside->SetText("Tip");
    popup->SetPresenterContent(inside);
    popup->SetSnapAlignment(ZYRVidSnapAlignment::End);
    EXPECT_TRUE(popup->SetLook("Tooltip"));
    // An unknown look is refused and the tooltip look stays, which the background colour confirms
    // below.
    EXPECT_FALSE(popup->SetLook("Glass"));
    popup->SetVisibleFlag(true);
    Settle();
    const QRect tip = NativeWidget(popup)->geometry();
    const QWidget& button = *NativeWidget(anchor);
    // Both sides are in global coordinates. QRect's right and bottomRight both name the last pixel
    // inside, so they compare without an offset.
    EXPECT_NEAR(tip.right(), button.mapToGlobal(button.rect().bottomRight()).x(), 1) << "its end meets the button's";
    // The pixel is 2 below the top edge, above the text, so it shows the background.
    EXPECT_EQ(Grab("Popup").At({tip.width() / 2, 2}), (Rgb{0x2b, 0x33, 0x3f}));
    popup->SetVisibleFlag(false);

    const WeakRef<ZYRVidFraWindow> window = new ZYRVidFraPanel(nullptr, "Docked");
    window->SetApplicativeWidget(new ZYRVidGPLabel(nullptr, "In"));
    window->SetVisibleFlag(true);
    EXPECT_EQ(window->Dock(ZYRVidDockArea::Left, ZYRVidFraWindow::KeepPlace, 0), S_OK);
    // The value 3 is no dock area. The call must fail and leave the window docked at the left, as
    // checked after settling.
    EXPECT_EQ(window->Dock(static_cast<ZYRVidDockArea>(3), ZYRVidFraWindow::KeepPlace, 0), E_INVALIDARG);
    Settle();
    EXPECT_EQ(window->GetDockArea(), ZYRVidDockArea::Left);
    EXPECT_EQ(window->GetDockPolicy(), ZYRVidFraWindow::KeepPlace);
    EXPECT_LT(BoundsOf("Docked").x, BoundsOf("View").x) << "it lies at the left of the view";
    window->RequestDelayedDestruction();
}

TEST_F(ShownProperties, TextsTakeTheirDefaultStyleAndLines) {
    auto* text = Show(new ZYRVidGPText(nullptr, "Text"), {200, 0});
    text->SetText("First");
    text->SetLine("Second", 1);
    text->SetLine("One", 0);
    EXPECT_EQ(text->GetText(), "One\nSecond");
    ZYRVidTextStyle style;
    style.fontSize = 20;
    style.bold = true;
    text->SetDefaultStyle(style);
    EXPECT_EQ(text->GetFontSize(), 20);
    EXPECT_TRUE(Peer(text).font().bold());
    // The style is emptied first, so that it carries only italic. Size 20 and bold must then come
    // from the earlier call.
    style = {};
    style.italic = true;
    text->SetDefaultStyle(style);
    EXPECT_EQ(text->GetFontSize(), 20) << "what the style does not set stays";
    EXPECT_TRUE(Peer(text).font().italic() && Peer(text).font().bold());
    Screenshot("texts");

    auto* combo = Show(new ZYRVidCtlSimpleCombo(nullptr, "Combo"));
    combo->SetLine("Alpha", "", -1, false);
    // Index -1 appends, which puts Beta in row 1, where its tooltip is read below. The flag after
    // it selects the line: false for Alpha and true for Beta.
    combo->SetLine("Beta", "I_VidPlay", -1, true, "The second");
    EXPECT_EQ(combo->GetText(), "Beta");
    EXPECT_EQ(Peer<QComboBox>(combo).itemData(1, Qt::ToolTipRole).toString(), "The second");
    combo->SetSizeAdjustPolicy(ZYRVidCtlBaseCombo::AdjustToMinimumContentsLength);
    EXPECT_EQ(Peer<QComboBox>(combo).sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

TEST_F(ShownProperties, StacksAlignTheirChildrenAndHiddenOnesMayKeepTheirRoom) {
    auto* stack = new ZYRVidLayStack(nullptr, "Stack");
    auto* first = new ZYRVidCtlButton(nullptr, "First");
    first->SetLabel("First");
    auto* second = new ZYRVidCtlButton(nullptr, "Second");
    second->SetLabel("Second");
    // The policy acts when a child is appended, so it is set before both Append calls.
    stack->SetStackAttachmentAppendPolicy(ZYRVidStackAttachment::Natural);
    stack->SetHAlignment(ZYRVidAlignment::End);
    stack->Append(first);
    stack->Append(second);
    Show(stack, {300, 0});
    const Bounds column = BoundsOf("Stack"), button = BoundsOf("First");
    // A stretched button would take about the whole 300 of the stack, so a width under 200 shows
    // that it was not stretched.
    EXPECT_LT(button.width, 200) << "appended at its natural width";
    EXPECT_NEAR(button.x + button.width, column.x + column.width, 1) << "at the end of the row";

    // The place of the second button tells whether the first still takes up room: it stays while
    // the flag is set and moves up once the flag is cleared.
    const int below = BoundsOf("Second").y;
    first->SetLayoutWhenUnvisibleFlag(true);
    first->SetVisibleFlag(false);
    Settle();
    EXPECT_EQ(BoundsOf("Second").y, below) << "the hidden one keeps its room";
    first->SetLayoutWhenUnvisibleFlag(false);
    Settle();
    EXPECT_LT(BoundsOf("Second").y, below);
}
