/*
 * Wraps a Qt button in the toolkit's button class. Nearly all state lives in the ButtonNative
 * widget: setters write its fields, getters read them back, and changes that affect looks end in a
 * Refresh. In the other direction, Qt's toggled and clicked signals become toolkit events and
 * property notifications. The check, radio and icon buttons are the same class with other settings
 * made in their constructors, and the introspection blocks publish the setters under property
 * names.
 */
#include "widgets/Buttons.h"

#include "widgets/private/ButtonNative.h"
#include "widgets/private/Peer.h"

namespace {

// The constructor gives every button a ButtonNative, which is what makes this type right. The
// result is mutable even for a const button.
ButtonNative& Native(const ZYRVidCtlButton& button) {
    return NativeOf<ButtonNative>(button);
}

/// Sets a field of the Qt widget, and has it measured and drawn anew if that changes it.
template <class T>
void Set(const ZYRVidCtlButton& button, T ButtonNative::*field, const std::type_identity_t<T>& value) {
    // exchange stores the new value and returns the old one, so setting the same value again costs
    // no layout or repaint.
    if (std::exchange(Native(button).*field, value) != value) Native(button).Refresh();
}

}  // namespace

// Links the widget's signals to toolkit events. The peer is the receiver in both connections, so
// they end with it.
ZYRVidCtlButton::ZYRVidCtlButton(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new ButtonNative(*this)}) {
    static const ZYRVidHoverEvents kEvents{Entry(), Leave(), MoveOver()};
    GetPeer().painter = ZYRVidPeer::Painter::Native;
    GetPeer().clicksItself = true;
    GetPeer().TrackHover(kEvents);
    Native(*this).onToggled = [this] {
        Raise(CheckStateChanged());
        Raise(ValueChanged());
    };
    // Qt emits toggled whenever the checked state really changes, from a click or from code, so
    // SetCheckState notifies as well, and setting the same state twice does so once.
    QObject::connect(&Native(*this), &QAbstractButton::toggled, &GetPeer(),
                     [this] { DispatchModifyProperty("Checked"); });
    QObject::connect(&Native(*this), &QAbstractButton::clicked, &GetPeer(), [this] {
        const DispatchScope scope;
        // A click may come from the keyboard or from SimulateClick and then has no mouse position,
        // so the middle of the button is reported, in screen coordinates. A 100 by 30 button at
        // (200, 50) gives (249, 64).
        const QPoint middle = Native(*this).mapToGlobal(Native(*this).rect().center());
        // Handlers see the release before the click.
        Raise(ReleaseEvt(), ZYRMathPoint2Df(middle.x(), middle.y()));
        Raise(Click(), ZYRMathPoint2Df(middle.x(), middle.y()));
    });
}

ZYRVidCtlButton* ZYRVidCtlButton::CreateThumbnail(ZYRCommand* father, const ZYRString& name) {
    auto* button = new ZYRVidCtlButton(father, name);
    button->SetLook(ZYRVidButtonLook::Flat);
    return button;
}

void ZYRVidCtlButton::SetLabel(const ZYRUnicodeString& label) {
    ButtonNative& native = Native(*this);
    // An unchanged label sends no notification.
    if (native.label == ToQString(label)) return;
    native.label = ToQString(label);
    // Qt reads a single & in button text as a shortcut mark, so "R&D" is passed as "R&&D". The
    // label field keeps the plain text for GetLabel; the copy is needed because replace works in
    // place.
    native.setText(QString(native.label).replace('&', "&&"));
    // A button without a label still needs a name for screen readers, so it falls back to the
    // object name.
    native.setAccessibleName(label.empty() ? native.objectName() : native.label);
    DispatchModifyProperty("Label");
}

ZYRUnicodeString ZYRVidCtlButton::GetLabel() const {
    return Native(*this).label.toStdString();
}

void ZYRVidCtlButton::SetLabelShownFlag(bool shown) {
    Set(*this, &ButtonNative::labelShown, shown);
}

void ZYRVidCtlButton::SetCropPolicy(ZYRVidCropPolicy policy) {
    // The widget knows just elided or not: any policy other than Ellipsis means not elided.
    Set(*this, &ButtonNative::elides, policy == ZYRVidCropPolicy::Ellipsis);
}

void ZYRVidCtlButton::SetHorizontalAlignment(ZYRVidAlignment alignment) {
    Set(*this, &ButtonNative::alignment, alignment);
}

void ZYRVidCtlButton::SetLook(ZYRVidButtonLook look) {
    Set(*this, &ButtonNative::look, look);
}

ZYRUnicodeString ZYRVidCtlButton::GetTexture(ZYRVidTextureState state) const {
    return Native(*this).pictureNames[static_cast<int>(state)];
}

// Names and pictures are parallel arrays indexed by state; both are written so that GetTexture
// answers with the name in use.
void ZYRVidCtlButton::SetTexture(const ZYRUnicodeString& name, ZYRVidTextureState state) {
    Native(*this).pictureNames[static_cast<int>(state)] = name;
    Native(*this).pictures[static_cast<int>(state)].SetIcon(name);
    Native(*this).Refresh();
}

void ZYRVidCtlButton::SetIconPixelImage(ZYRPixelImage* image) {
    ButtonNative& native = Native(*this);
    native.image = image;
    // The image goes into the first picture, the same slot that the "Icon" property fills. A
    // redraw follows only if SetImage reports true.
    if (native.pictures.front().SetImage(image)) native.Refresh();
}

ZYRPixelImage* ZYRVidCtlButton::GetIconPixelImage() const {
    return Native(*this).image;
}

void ZYRVidCtlButton::SetIconDimension(const ZYRMathPoint2Df& size) {
    Set(*this, &ButtonNative::iconDimension, ToQSize(size));
}

void ZYRVidCtlButton::SetCheckableFlag(bool checkable) {
    // This is a flag of the widget's own, not Qt's checkable property; GetCheckMode reads the same
    // flag.
    Native(*this).togglesOnClick = checkable;
}

// Setting a definite state, checked or not, ends the mixed one.
void ZYRVidCtlButton::SetCheckState(bool checked) {
    ButtonNative& native = Native(*this);
    Set(*this, &ButtonNative::mixed, false);
    // Qt would not let code uncheck a radio button.
    const bool exclusive = native.autoExclusive();
    // Exclusivity is lifted only to uncheck. When checking it stays on, so that Qt unchecks the
    // sibling radio buttons; the old setting is put back afterwards.
    native.setAutoExclusive(exclusive && checked);
    native.setChecked(checked);
    native.setAutoExclusive(exclusive);
}

bool ZYRVidCtlButton::GetCheckState() const {
    return Native(*this).isChecked();
}

unsigned ZYRVidCtlButton::GetCheckMode() const {
    return Native(*this).togglesOnClick ? Checkable : NotCheckable;
}

void ZYRVidCtlButton::SetMixedState(bool mixed) {
    // Turning mixed on first asks Qt to uncheck the button; turning it off leaves the check state
    // as it was.
    if (mixed) Native(*this).setChecked(false);
    Set(*this, &ButtonNative::mixed, mixed);
}

bool ZYRVidCtlButton::GetMixedState() const {
    return Native(*this).mixed;
}

void ZYRVidCtlButton::SetCyclingThreeStateFlag(bool cycles) {
    Native(*this).cyclesThreeStates = cycles;
}

bool ZYRVidCtlButton::GetCyclingThreeStateFlag() const {
    return Native(*this).cyclesThreeStates;
}

void ZYRVidCtlButton::SetAllCheckedAfterMixedStateFlag(bool checkedAfterMixed) {
    Native(*this).mixedBeforeChecked = checkedAfterMixed;
}

bool ZYRVidCtlButton::GetAllCheckedAfterMixedStateFlag() const {
    return Native(*this).mixedBeforeChecked;
}

void ZYRVidCtlButton::SetClickMode(unsigned mode) {
    // Any mode other than ClickOnPress is taken as click on release.
    Native(*this).clicksOnPress = mode == ClickOnPress;
}

unsigned ZYRVidCtlButton::GetClickMode() const {
    return Native(*this).clicksOnPress ? ClickOnPress : ClickOnRelease;
}

// Emphasis is expressed as a look, so it replaces one set earlier through SetLook. A later SetLook
// does not change the stored emphasis.
void ZYRVidCtlButton::SetEmphasize(Emphasize emphasize) {
    _emphasize = emphasize;
    if (emphasize == HighEmphasis) SetLook(ZYRVidButtonLook::Primary);
    if (emphasize == LowEmphasis) SetLook(ZYRVidButtonLook::Flat);
    if (emphasize == NoEmphasis) SetLook(ZYRVidButtonLook::Normal);
}

void ZYRVidCtlButton::SetAllowDoubleClickEventFlag(bool allowed) {
    GetPeer().raisesDoubleClick = allowed;
}

bool ZYRVidCtlButton::GetAllowDoubleClickEventFlag() const {
    return GetPeer().raisesDoubleClick;
}

void ZYRVidCtlButton::SetFontWeight(unsigned weight) {
    QFont font = Native(*this).font();
    // Qt accepts weights from 1 to 1000, so 0 becomes 1 and 5000 becomes 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1u, 1000u)));
    Native(*this).setFont(font);
    Native(*this).Refresh();
}

unsigned ZYRVidCtlButton::GetFontWeight() const {
    return static_cast<unsigned>(Native(*this).font().weight());
}

void ZYRVidCtlButton::SetUnderlineFlag(bool underline) {
    // font() gives a copy: it has to be changed and set again to take effect.
    QFont font = Native(*this).font();
    font.setUnderline(underline);
    Native(*this).setFont(font);
    Native(*this).Refresh();
}

bool ZYRVidCtlButton::GetUnderlineFlag() const {
    return Native(*this).font().underline();
}

void ZYRVidCtlButton::SetContentDataTemplateName(const ZYRString& templateName) {
    _contentTemplate = templateName;
    ApplyContentTemplate();
}

void ZYRVidCtlButton::SetContentDataTemplateStyleSheet(const ZYRString& file) {
    _contentStyleFile = file;
    ApplyContentTemplate();
}

// Both setters call this, so they may come in either order; nothing happens until the template
// name and the file are both known.
void ZYRVidCtlButton::ApplyContentTemplate() {
    if (_contentTemplate.empty() || _contentStyleFile.empty()) return;
    // The label is hidden only once the style has been applied; if that fails, the button keeps
    // its text.
    if (SUCCEEDED(SetCustomStyle(_contentStyleFile, _contentTemplate))) SetLabelShownFlag(false);
}

void ZYRVidCtlButton::SimulateClick() {
    // Takes the same path as a user's click, so ReleaseEvt and Click are raised. Qt ignores it on
    // a disabled button.
    Native(*this).click();
}

// A null getter marks a property that can be set but not read back.
ZYR_INTROSPECT(ZYRVidCtlButton) {
    meta.Tag("Button");
    meta.Property("Label", &Self::GetLabel, &Self::SetLabel);
    meta.Property("LabelShown", nullptr, &Self::SetLabelShownFlag);
    meta.Property("Image", &Self::GetIconPixelImage, &Self::SetIconPixelImage);
    meta.Property("IconDimension", nullptr, &Self::SetIconDimension);
    meta.Property("Checkable", nullptr, &Self::SetCheckableFlag);
    meta.Property("Checked", &Self::GetCheckState, &Self::SetCheckState);
    meta.Property("Align", nullptr, &Self::SetHorizontalAlignment, {"Start", "Center", "End"});
    meta.Property("Crop", nullptr, &Self::SetCropPolicy, {"None", "Ellipsis"});
    meta.Property("Look", nullptr, &Self::SetLook,
                  {"Normal", "Primary", "Flat", "Tile", "Tab", "Header", "CheckBox", "Radio"});
    int state = 0;
    // The position of a name is its texture state: "Icon" is 0, "IconOn" 1, up to "IconDisabled"
    // at 4. The order must therefore match ZYRVidTextureState. Each lambda captures its own number
    // when it is made.
    for (const char* name : {"Icon", "IconOn", "IconOver", "IconOnOver", "IconDisabled"}) {
        DeclareSetter<std::string>(meta, name, [shown = state++](Self& self, const std::string& icon) {
            self.SetTexture(icon, static_cast<ZYRVidTextureState>(shown));
        });
    }
}

ZYRVidCtlCheckButton::ZYRVidCtlCheckButton(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    // Differs from a plain button just in toggling on click; the look stays the default one.
    SetCheckableFlag(true);
}

ZYR_INTROSPECT(ZYRVidCtlCheckButton) {
    meta.Tag("CheckButton");
}

ZYRVidCtlCheckBox::ZYRVidCtlCheckBox(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetLook(ZYRVidButtonLook::CheckBox);
    SetCheckableFlag(true);
}

ZYR_INTROSPECT(ZYRVidCtlCheckBox) {
    meta.Tag("CheckBox");
}

ZYRVidCtlRadioButton::ZYRVidCtlRadioButton(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetLook(ZYRVidButtonLook::Radio);
    SetCheckableFlag(true);
    // Qt then keeps at most one button checked among those with the same parent widget.
    // SetCheckState reads this flag to know when it must be lifted.
    Native(*this).setAutoExclusive(true);
}

ZYR_INTROSPECT(ZYRVidCtlRadioButton) {
    meta.Tag("RadioButton");
}

ZYRVidCtlButtonIcon::ZYRVidCtlButtonIcon(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetLook(ZYRVidButtonLook::Flat);
}

ZYR_INTROSPECT(ZYRVidCtlButtonIcon) {
    meta.Tag("IconButton");
}

ZYRUnicodeString ZYRVidGPFontIcon::DrawingOf(IconName icon) {
    static const std::map<IconName, const char*> kDrawings = {
        {Play, "I_VidPlay"}, {Pause, "I_VidPause"},   {PlayOnce, "I_VidPlayOnce"},
        {Loop, "I_VidLoop"}, {Search, "I_VidSearch"},
    };
    // An icon without an entry gives an empty name; the check comes first because at() throws on a
    // missing key.
    return kDrawings.contains(icon) ? kDrawings.at(icon) : "";
}

void ZYRVidCtlButtonFontIcon::SetFontIcon(ZYRVidGPFontIcon::IconName icon) {
    _icon = icon;
    SetIcon(ZYRVidGPFontIcon::DrawingOf(icon));
}

ZYR_INTROSPECT(ZYRVidCtlButtonFontIcon) {
    meta.Tag("FontIconButton");
    meta.Property("FontIcon", &Self::GetFontIcon, &Self::SetFontIcon);
}
