/*
 * Drives buttons, sliders, spin boxes, popups and windows with simulated mouse and key input, and
 * checks their state, the text they show and the order of their events. A test shows a control by
 * name through the WidgetBench fixture, has the events that matter written to a log, acts, and
 * compares the log. TakeLog also empties the log, so a comparison covers only what came after the
 * one before, and an empty string proves that nothing was raised.
 */
#include <gmock/gmock.h>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>

#include "support/WidgetBench.h"
#include "widgets/Containers.h"
#include "widgets/Dialogs.h"
#include "widgets/Inputs.h"

using Controls = WidgetBench;

TEST_F(Controls, ButtonsToggleBeforeTheirClickAndAreSilentForCode) {
    auto* box = Show(new ZYRVidCtlCheckBox(nullptr, "Box"));
    // The handler reads the state at the moment of the click, so the log tells whether the box had
    // toggled by then.
    _watches += box->AddHandler(ZYRVidWidget::Click(), [&] { Log(box->GetCheckState() ? "on" : "off"); });
    box->SetCheckState(true);
    // Mixed lies on top of checked here. The click ends the mixed state and leaves the box on, and
    // Space then turns it off: hence "on off".
    box->SetMixedState(true);
    EXPECT_EQ(TakeLog(), "");
    Click("Box");
    EXPECT_FALSE(box->GetMixedState());
    PressKey("Space");
    EXPECT_EQ(TakeLog(), "on off");

    auto* plain = Show(new ZYRVidCtlButton(nullptr, "Plain"));
    for (const auto* event : {&plain->ReleaseEvt(), &plain->Click(), &plain->DoubleClick(), &plain->RightClick()}) {
        Watch(plain, *event);
    }
    // Of the four events watched, a right click may raise only its own, with no release and no
    // plain click.
    RightClick("Plain");
    EXPECT_EQ(TakeLog(), "RightClick");
    DoubleClick("Plain");
    // Only the beginning is compared; what the second release of the double click adds is left
    // open.
    EXPECT_TRUE(TakeLog().starts_with("ReleaseEvt Click DoubleClick"));
    // A plain button does not toggle, however often it was clicked.
    EXPECT_FALSE(plain->GetCheckState());
}

TEST_F(Controls, EveryChangeOfASliderLiesWithinOneGesture) {
    auto* slider = Show(new ZYRVidCtlSlider(nullptr, "Slider"), {216, 0});
    for (const auto* event : {&slider->DragStarted(), &slider->ValueChanged(), &slider->DragEnded()})
        Watch(slider, *event);
    slider->SetDoubleFlag(true);
    // A value set by code raises nothing by default, and comes back with its whole fraction.
    slider->SetValueAsDouble(33.333333);
    EXPECT_EQ(slider->GetValueAsDouble(), 33.333333);
    EXPECT_EQ(TakeLog(), "");
    // The second argument asks for the event. The value is held at the maximum, 100, instead of
    // being refused.
    slider->SetValueAsDouble(500, true);
    EXPECT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(TakeLog(), "ValueChanged");

    const std::string gesture = "DragStarted ValueChanged DragEnded";
    Hover("Slider");
    Wheel(-1);
    EXPECT_EQ(TakeLog(), "") << "the wheel edits only a slider that was clicked";
    // The click lands in the middle of the slider and takes the value from 100 to about 50, which
    // makes one full gesture. It also lets the wheel edit from here on.
    Click("Slider");
    EXPECT_EQ(TakeLog(), gesture);
    EXPECT_NEAR(slider->GetValueAsDouble(), 50, 1);
    Wheel(-1);
    EXPECT_EQ(TakeLog(), gesture);
    // End goes to the maximum and makes the one gesture in the log; Right then has nowhere to go.
    PressKey("End");
    PressKey("Right");
    EXPECT_EQ(TakeLog(), gesture) << "a key that changes nothing makes no gesture";

    // The pointer still lies in the middle while the value stands at 100, so the press alone
    // changes it. Disabling the slider while the button is down must still bring DragEnded, and
    // the release must not bring a second one.
    Press();
    slider->SetEnableFlag(false);
    Release();
    EXPECT_EQ(TakeLog(), gesture);
}

TEST_F(Controls, SpinBoxKeepsItsExactValueUntilANewOneIsCommitted) {
    auto* box = Show(new ZYRVidCtlDoubleSpinBox(nullptr, "Box"));
    Watch(box, box->ValueChanged());
    box->SetSuffix(" kg");
    // Two decimals are shown, but all six are kept. Return on the unedited text must not read
    // "0.12" back in as the value.
    box->SetValue(0.123456);
    EXPECT_EQ(Text("Box"), "0.12 kg");
    Click("Box");
    PressKey("Return");
    EXPECT_EQ(box->GetValue(), 0.123456);
    EXPECT_EQ(TakeLog(), "");

    Type("Box", "12.5");
    EXPECT_EQ(box->GetValue(), 12.5);
    EXPECT_EQ(TakeLog(), "ValueChanged");
}

TEST_F(Controls, SpinBoxTakesOnlyANumberOfItsUnitWithinItsRangeAndSaysWhy) {
    auto* box = Show(new ZYRVidCtlDoubleSpinBox(nullptr, "Box"));
    Watch(box, box->ValueChanged());
    box->SetMinimumValue(0.1);
    box->SetMaximumValue(5);
    box->SetSuffix(" m");
    // This value must outlast every refused entry below.
    box->SetValue(1.25);
    // The first line and the "abc" line give the whole message, the others its beginning. 1e400 is
    // more than a double can hold and must still be called out of range, while nan and inf, which
    // common parsers accept, count as no number. A comma is no decimal sign, and a foreign unit is
    // refused, not converted.
    const struct {
        const char* typed;
        const char* why;
    } refused[] = {
        {"-5", "-5 lies outside the range. Type a number from 0.10 m to 5.00 m."},
        {"1e9", "1e9 lies outside the range"},
        {"1e400", "1e400 lies outside the range"},
        {"1e-9", "1e-9 lies outside the range"},
        {"99999", "99999 lies outside the range"},
        {"abc", "\"abc\" is not a number. Type a number from 0.10 m to 5.00 m."},
        {"", "Type a number from 0.10 m to 5.00 m."},
        {"nan", "\"nan\" is not a number"},
        {"inf", "\"inf\" is not a number"},
        {"-inf", "\"-inf\" is not a number"},
        {"1,5", "\"1,5\" is not a number"},
        {"1.5.2", "\"1.5.2\" is not a number"},
        {"2 kg", "\"2 kg\" is not a number"},
    };
    for (const auto& [typed, why] : refused) {
        Type("Box", typed);
        EXPECT_EQ(box->GetValue(), 1.25) << typed;
        EXPECT_EQ(Text("Box"), "1.25 m") << typed << ": the former value shows again";
        EXPECT_THAT(box->GetRefusal(), testing::StartsWith(why)) << typed;
        EXPECT_EQ(TakeLog(), "") << typed;
    }
    EXPECT_EQ(ShownTooltip(), box->GetRefusal()) << "the reason shows beside the box";

    // Each value differs from the one before, so each entry must raise one event, and it must also
    // clear the last refusal. Both ends of the range, 0.1 and 5, are allowed, as are the box's own
    // unit, spaces around the number and an exponent.
    for (const auto& [typed, value] : {std::pair{"2", 2.0}, {"3.5 m", 3.5}, {" 0.1 ", 0.1}, {"5e0", 5.0}}) {
        Type("Box", typed);
        EXPECT_EQ(box->GetValue(), value) << typed;
        EXPECT_EQ(box->GetRefusal(), "") << typed;
        EXPECT_EQ(TakeLog(), "ValueChanged") << typed;
    }

    // The box holds 5 from the last entry. Only the low side is corrected in this mode: 0.01
    // becomes 0.1, and the 7 that follows leaves 0.1 in place.
    box->SetCorrectionMode(ZYRVidCtlAbstractSpinBox::CorrectToMinimum);
    Type("Box", "0.01");
    EXPECT_EQ(box->GetValue(), 0.1) << "a number below the minimum becomes the minimum";
    Type("Box", "7");
    EXPECT_EQ(box->GetValue(), 0.1) << "one past the maximum is refused";
    // Now the high side is corrected too, and 7 becomes 5.
    box->SetCorrectionMode(ZYRVidCtlAbstractSpinBox::CorrectToNearestValue);
    Type("Box", "7");
    EXPECT_EQ(box->GetValue(), 5);
    Type("Box", "abc");
    EXPECT_EQ(box->GetValue(), 5) << "a text that is no number is refused in every mode";

    auto* whole = Show(new ZYRVidCtlSpinBox(nullptr, "Whole"));
    whole->SetMinimumValue(1);
    whole->SetMaximumValue(90);
    whole->SetValue(30);
    // A fraction is refused, not rounded to 2 or 3, though it lies within the range.
    Type("Whole", "2.5");
    EXPECT_EQ(whole->GetValue(), 30);
    EXPECT_THAT(whole->GetRefusal(), testing::HasSubstr("not a whole number"));
    Type("Whole", "45");
    EXPECT_EQ(whole->GetValue(), 45);
}

TEST_F(Controls, PopupReportsEveryCloseAndSwallowsTheClickThatClosesIt) {
    auto* control = new ZYRVidCtl;
    control->SetCustomStyle(StyleFile(R"(template Default
  Layer
    Button Under Label=Under
    Popup Popup
      LineEditor Name Text=old)"));
    Show(control);
    auto* popup = control->RetrieveSypNamedObject<ZYRVidCtlPopup>("Popup");
    auto* editor = control->RetrieveSypNamedObject<ZYRVidCtlLineEditor>("Name");
    Watch(popup, popup->AutoHidden());
    Watch(popup, popup->Closed());
    // The button below the popup is watched as well, so a click that got through would show in the
    // log.
    Watch(control->FindSypNamedObject("Under"), ZYRVidWidget::Click());
    // Checks that the popup is really on the screen, so that a close in the log can only belong to
    // the step that follows.
    const auto open = [&] {
        popup->SetVisibleFlag(true);
        Settle();
        EXPECT_TRUE(IsShown("Popup"));
    };

    open();
    // Hidden by code, the popup reports Closed but not AutoHidden.
    popup->SetVisibleFlag(false);
    EXPECT_EQ(TakeLog(), "Closed");
    open();
    // The press lands on the button outside the popup. No Click in the log means that the button
    // never got it.
    MoveTo({5, 5}, "Under");
    Press();
    Release();
    EXPECT_EQ(TakeLog(), "AutoHidden Closed");
    open();
    // Entering the text closes the popup too, with the same two events as a click outside.
    Type("Name", "new");
    EXPECT_EQ(TakeLog(), "AutoHidden Closed");
    open();
    // Esc drops the X that was typed but not entered, so the text is still "new", and closes the
    // popup as well.
    PressKey("X");
    PressKey("Esc");
    EXPECT_EQ(editor->GetText(), "new");
    EXPECT_FALSE(popup->GetVisibleFlag());
}

TEST_F(Controls, WindowsMoveResizeFoldDockAndClose) {
    // A weak reference, since the window is destroyed when it closes, and the test asks for that
    // at the end.
    const WeakRef<ZYRVidFraWindow> window = new ZYRVidFraPanel(nullptr, "Window");
    auto* button = new ZYRVidCtlButton(nullptr, "Content");
    Watch(button, ZYRVidWidget::Click());
    _watches += Subscribe(window, window->GetCloseNotification(), [this] { Log("closed"); });
    _watches += Subscribe(window, window->ZYRVID_BOX_DESTRUCTION_REQUESTED(), [this] { Log("ended"); });
    window->SetApplicativeWidget(button);
    window->SetDefaultButton(button);
    window->SetDimension({300, 200});
    window->SetFloatConstraints({{ZYRVidSideAttachment::Percent, 50}, {ZYRVidSideAttachment::FromStart, 20}});
    window->SetCollapsibleFlag(true);
    window->SetActiveFlag(true);
    window->SetAutoCloseFlag(true);
    window->SetVisibleFlag(true);
    Settle();
    const Bounds view = BoundsOf("View"), first = BoundsOf("Window");
    // The window is 300 wide, so its middle lies 150 from its left edge; 50 percent puts that
    // middle in the middle of the view.
    EXPECT_NEAR(first.x + 150, view.x + view.width / 2, 1);
    // Return reaches the button only because it was made the default one.
    PressKey("Return");
    EXPECT_EQ(TakeLog(), "Click");

    const Pixel corner{first.x - view.x, first.y - view.y};
    // Gripped near its top edge, the window moves by 30,40.
    Drag(corner + Pixel{50, 10}, corner + Pixel{80, 50});
    // The lower right corner now lies at 330,240 from the old place, so 325,235 grips it just
    // inside. The pull of 20,30 turns 300x200 into 320x230.
    Drag(corner + Pixel{325, 235}, corner + Pixel{345, 265});
    const Bounds moved = BoundsOf("Window");
    EXPECT_EQ((Pixel{moved.x, moved.y}), (Pixel{first.x + 30, first.y + 40}));
    EXPECT_EQ((Pixel{moved.width, moved.height}), (Pixel{320, 230}));

    Click("CollapseButton");
    EXPECT_LT(BoundsOf("Window").height, 40);
    window->EnsureVisible();
    window->Dock(ZYRVidDockArea::Right);
    Settle();
    // The dock takes over the width that the drag gave, and the view makes room for it.
    EXPECT_EQ(BoundsOf("Window").width, 320);
    EXPECT_LT(BoundsOf("View").width, view.width - 300);

    // The notice of closing must come before the request to end the window. With the auto-close
    // flag set, the window is then gone, and the view has its full width again.
    CloseWindow("Content");
    EXPECT_EQ(TakeLog(), "closed ended");
    EXPECT_FALSE(window);
    EXPECT_EQ(BoundsOf("View").width, view.width);
}

TEST_F(Controls, AWindowDockedAndClosedAgainAndAgainLeavesNoWidgetBehind) {
    const auto dockAndClose = [&] {
        auto* window = new ZYRVidFraPanel(nullptr, "Window");
        window->SetApplicativeWidget(new ZYRVidCtlButton(nullptr, "Content"));
        window->SetAutoCloseFlag(true);
        window->SetVisibleFlag(true);
        window->Dock(ZYRVidDockArea::Right);
        Settle();
        CloseWindow("Content");
        return QApplication::allWidgets().size();
    };
    // The first round may make things that stay for good, so its count is the measure, and the
    // three later rounds must add nothing to it.
    const auto widgets = dockAndClose();
    for (int round = 0; round < 3; ++round) EXPECT_EQ(dockAndClose(), widgets) << round;
}

TEST_F(Controls, TheStyleMakesEachStandardIconOnce) {
    // Qt's picture cache keeps a name for each picture of an icon that it ever drew, and an icon made anew has new
    // pictures: each question or title bar would add some for good.
    QStyle& style = *QApplication::style();
    for (const auto icon : {QStyle::SP_MessageBoxQuestion, QStyle::SP_TitleBarCloseButton, QStyle::SP_DirIcon}) {
        const qint64 first = style.standardIcon(icon).cacheKey();
        QMessageBox question(QMessageBox::Question, "Question", "Go on?", QMessageBox::Yes | QMessageBox::No);
        // An equal cache key means the same icon. It is asked for again with a message box at
        // hand, after that box has been built.
        EXPECT_EQ(style.standardIcon(icon, nullptr, &question).cacheKey(), first) << icon;
    }
}

TEST_F(Controls, AWindowOutlivesTheHostWindowThatItLayIn) {
    Show(new ZYRVidCtlButton(nullptr, "Content"));
    // Docked, the window lies inside the host window when Restart comes.
    _window->Dock(ZYRVidDockArea::Left);
    Restart();
    // Switched off and on, so that the last call is a real change and has to show the window
    // again.
    _window->SetVisibleFlag(false);
    _window->SetVisibleFlag(true);
    Settle();
    EXPECT_TRUE(IsShown("Content"));
}

TEST_F(Controls, AWindowAttachedToAnotherFloatsAgainstTheSideAsked) {
    const auto window = [&](const char* name, ZYRMathPoint2Df size, float x) {
        auto* made = new ZYRVidFraPanel(nullptr, name);
        made->SetApplicativeWidget(new ZYRVidCtlButton(nullptr, std::string(name) + "Content"));
        made->SetDimension(size);
        made->SetFloatConstraints({{ZYRVidSideAttachment::FromStart, x}, {ZYRVidSideAttachment::FromStart, 40}});
        made->SetVisibleFlag(true);
        return WeakRef<ZYRVidFraWindow>(made);
    };
    const WeakRef<ZYRVidFraWindow> catalogue = window("Catalogue", {200, 300}, 500);
    const WeakRef<ZYRVidFraWindow> colours = window("Colours", {150, 100}, 20);
    Settle();
    const Bounds anchor = BoundsOf("Catalogue");
    // A window 150 wide attached on the left starts 150 before the other's left edge. On the left
    // and right the top edges line up, at the bottom the left edges do. The same window goes from
    // side to side, so each call must replace the last.
    for (const auto& [side, x, y] : {std::tuple{ZYRVidSide::Left, anchor.x - 150, anchor.y},
                                     {ZYRVidSide::Right, anchor.x + anchor.width, anchor.y},
                                     {ZYRVidSide::Bottom, anchor.x, anchor.y + anchor.height}}) {
        colours->AttachToWindow(*catalogue, side);
        Settle();
        EXPECT_EQ((Pixel{BoundsOf("Colours").x, BoundsOf("Colours").y}), (Pixel{x, y})) << int(side);
    }
    catalogue->Dock(ZYRVidDockArea::Right);
    Settle();
    const Bounds docked = BoundsOf("Catalogue");
    // The roles are swapped: now the docked window is asked to attach itself to the floating one.
    catalogue->AttachToWindow(*colours, ZYRVidSide::Left);
    Settle();
    EXPECT_EQ(BoundsOf("Catalogue").x, docked.x) << "a docked window stays in its dock";
    EXPECT_TRUE(catalogue->GetDockedFlag());
    catalogue->Close();
    colours->Close();
}
