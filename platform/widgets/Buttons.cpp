#include "widgets/Buttons.h"

#include "widgets/private/ButtonNative.h"
#include "widgets/private/Peer.h"

namespace {

ButtonNative& Native(const ZYRVidCtlButton& button) {
    return NativeOf<ButtonNative>(button);
}

/// Sets a field of the Qt widget, and has it measured and drawn anew if that changes it.
template <class T>
void Set(const ZYRVidCtlButton& button, T ButtonNative::*field, const std::type_identity_t<T>& value) {
    if (std::exchange(Native(button).*field, value) != value) Native(button).Refresh();
}

}  // namespace

ZYRVidCtlButton::ZYRVidCtlButton(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name, {new ButtonNative(*this)}) {
    GetPeer().painter = ZYRVidPeer::Painter::Native;
    GetPeer().clicksItself = true;
    QObject::connect(&Native(*this), &QAbstractButton::toggled, &GetPeer(),
                     [this] { DispatchModifyProperty("Checked"); });
    QObject::connect(&Native(*this), &QAbstractButton::clicked, &GetPeer(), [this] {
        const DispatchScope scope;
        const QPoint middle = Native(*this).mapToGlobal(Native(*this).rect().center());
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
    if (native.label == ToQString(label)) return;
    native.label = ToQString(label);
    native.setText(QString(native.label).replace('&', "&&"));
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
    Set(*this, &ButtonNative::elides, policy == ZYRVidCropPolicy::Ellipsis);
}

void ZYRVidCtlButton::SetHorizontalAlignment(ZYRVidAlignment alignment) {
    Set(*this, &ButtonNative::alignment, alignment);
}

void ZYRVidCtlButton::SetLook(ZYRVidButtonLook look) {
    Set(*this, &ButtonNative::look, look);
}

void ZYRVidCtlButton::SetTexture(const ZYRUnicodeString& name, ZYRVidTextureState state) {
    Native(*this).pictures[static_cast<int>(state)].SetIcon(name);
    Native(*this).Refresh();
}

void ZYRVidCtlButton::SetIconPixelImage(ZYRPixelImage* image) {
    ButtonNative& native = Native(*this);
    native.image = image;
    if (native.pictures.front().SetImage(image)) native.Refresh();
}

ZYRPixelImage* ZYRVidCtlButton::GetIconPixelImage() const {
    return Native(*this).image;
}

void ZYRVidCtlButton::SetIconDimension(const ZYRMathPoint2Df& size) {
    Set(*this, &ButtonNative::iconDimension, ToQSize(size));
}

void ZYRVidCtlButton::SetCheckableFlag(bool checkable) {
    Native(*this).togglesOnClick = checkable;
}

void ZYRVidCtlButton::SetCheckState(bool checked) {
    ButtonNative& native = Native(*this);
    Set(*this, &ButtonNative::mixed, false);
    // Qt would not let code uncheck a radio button.
    const bool exclusive = native.autoExclusive();
    native.setAutoExclusive(exclusive && checked);
    native.setChecked(checked);
    native.setAutoExclusive(exclusive);
}

bool ZYRVidCtlButton::GetCheckState() const {
    return Native(*this).isChecked();
}

void ZYRVidCtlButton::SimulateClick() {
    Native(*this).click();
}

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
    for (const char* name : {"Icon", "IconOn", "IconOver", "IconOnOver", "IconDisabled"}) {
        DeclareSetter<std::string>(meta, name, [shown = state++](Self& self, const std::string& icon) {
            self.SetTexture(icon, static_cast<ZYRVidTextureState>(shown));
        });
    }
}

ZYRVidCtlCheckButton::ZYRVidCtlCheckButton(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetCheckableFlag(true);
}

ZYR_INTROSPECT(ZYRVidCtlCheckButton) {
    meta.Tag("CheckButton");
}

ZYRVidCtlCheckBox::ZYRVidCtlCheckBox(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetLook(ZYRVidButtonLook::CheckBox);
    SetCheckableFlag(true);
}

void ZYRVidCtlCheckBox::SetMixedState(bool mixed) {
    if (mixed) Native(*this).setChecked(false);
    Set(*this, &ButtonNative::mixed, mixed);
}

bool ZYRVidCtlCheckBox::GetMixedState() const {
    return Native(*this).mixed;
}

ZYR_INTROSPECT(ZYRVidCtlCheckBox) {
    meta.Tag("CheckBox");
}

ZYRVidCtlRadioButton::ZYRVidCtlRadioButton(ZYRCommand* father, const ZYRString& name) : ZYRVidCtlButton(father, name) {
    SetLook(ZYRVidButtonLook::Radio);
    SetCheckableFlag(true);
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

void ZYRVidCtlButtonFontIcon::SetFontIcon(ZYRVidGPFontIcon::IconName icon) {
    static const std::map<ZYRVidGPFontIcon::IconName, const char*> kDrawings = {
        {ZYRVidGPFontIcon::Play, "I_VidPlay"},
        {ZYRVidGPFontIcon::Pause, "I_VidPause"},
        {ZYRVidGPFontIcon::PlayOnce, "I_VidPlayOnce"},
        {ZYRVidGPFontIcon::Loop, "I_VidLoop"},
    };
    _icon = icon;
    SetIcon(kDrawings.contains(icon) ? kDrawings.at(icon) : "");
}

ZYR_INTROSPECT(ZYRVidCtlButtonFontIcon) {
    meta.Tag("FontIconButton");
    meta.Property("FontIcon", &Self::GetFontIcon, &Self::SetFontIcon);
}
