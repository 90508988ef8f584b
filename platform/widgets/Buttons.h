// Buttons. They raise Click (see ZYRVidWidget) after they have toggled, and nothing when code sets their state.
#pragma once

#include "widgets/Primitives.h"

enum class ZYRVidButtonLook {
    Normal,
    Primary,  ///< Filled with the accent colour.
    Flat,     ///< No frame until the pointer is over it.
    Tile,     ///< Flat, with the icon above the label.
    Tab,
    Header,  ///< Of an expander.
    CheckBox,
    Radio,
};

enum class ZYRVidTextureState { Off = 0, On = 1, Over = 2, OnAndOver = 3, Disabled = 4 };

class ZYRVidCtlButton : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlButton, ZYRVidCtl);

    explicit ZYRVidCtlButton(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// The pointer has come over the button, moves over it, or has left it.
    ZYR_EVENT(Entry, ZYRVidMouseEventArgs);
    ZYR_EVENT(Leave, ZYRVidMouseEventArgs);
    ZYR_EVENT(MoveOver, ZYRVidMouseEventArgs);
    /// A click has changed the check state, or the mixed state; both are raised, before Click.
    ZYR_EVENT(CheckStateChanged, ZYRSYPEventArgs);
    ZYR_EVENT(ValueChanged, ZYRSYPEventArgs);

    enum ClickMode { ClickOnRelease = 0, ClickOnPress = 1 };
    enum CheckMode { NotCheckable = 0, Checkable = 1 };
    enum Emphasize { NoEmphasis = 0, LowEmphasis = 1, HighEmphasis = 2 };
    /// A flat button that shows only a picture.
    static ZYRVidCtlButton* CreateThumbnail(ZYRCommand* father, const ZYRString& name);

    virtual void SetLabel(const ZYRUnicodeString& label);
    ZYRUnicodeString GetLabel() const;
    /// A label that is not shown still names the button for screen readers.
    void SetLabelShownFlag(bool shown);
    void SetTextColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    void SetCropPolicy(ZYRVidCropPolicy policy);
    void SetHorizontalAlignment(ZYRVidAlignment alignment);
    void SetLook(ZYRVidButtonLook look);

    void SetIcon(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::Off); }
    ZYRUnicodeString GetIcon() const { return GetTexture(ZYRVidTextureState::Off); }
    /// The icon of one state. A state without its own falls back on On or Over, then on Off.
    void SetTexture(const ZYRUnicodeString& name, ZYRVidTextureState state);
    /// The name given for that state; empty for none.
    ZYRUnicodeString GetTexture(ZYRVidTextureState state) const;
    /// Shows the image as it is now, in place of the icons.
    void SetIconPixelImage(ZYRPixelImage* image);
    ZYRPixelImage* GetIconPixelImage() const;
    void SetIconDimension(const ZYRMathPoint2Df& size);

    /// Whether a click toggles the check state. Code can set that state on any button.
    void SetCheckableFlag(bool checkable);
    void SetCheckState(bool checked);
    bool GetCheckState() const;
    void SetCheckMode(unsigned mode) { SetCheckableFlag(mode == Checkable); }
    unsigned GetCheckMode() const;
    /// Neither on nor off: the check state reads false, and a click turns it on. SetCheckState ends it.
    void SetMixedState(bool mixed);
    bool GetMixedState() const;
    /// A click also reaches the mixed state; see ButtonNative for the order.
    void SetCyclingThreeStateFlag(bool cycles);
    bool GetCyclingThreeStateFlag() const;
    /// With cycling: the mixed state comes before the checked one rather than after it.
    void SetAllCheckedAfterMixedStateFlag(bool checkedAfterMixed);
    bool GetAllCheckedAfterMixedStateFlag() const;
    void SetClickMode(unsigned mode);
    unsigned GetClickMode() const;
    /// High emphasis fills the button with the accent colour; low leaves it flat.
    void SetEmphasize(Emphasize emphasize);
    Emphasize GetEmphasize() const { return _emphasize; }
    /// On by default. Off, two quick presses are two clicks, and raise no DoubleClick.
    void SetAllowDoubleClickEventFlag(bool allowed);
    bool GetAllowDoubleClickEventFlag() const;
    /// From 1 to 1000, as in CSS: 400 is normal, 700 bold.
    void SetFontWeight(unsigned weight);
    unsigned GetFontWeight() const;
    void SetUnderlineFlag(bool underline);
    bool GetUnderlineFlag() const;
    /// The template that builds the button's content, from a style file; it applies once both are given.
    void SetContentDataTemplateName(const ZYRString& templateName);
    void SetContentDataTemplateStyleSheet(const ZYRString& file);

    /// Acts as a click does, if the button is enabled.
    void SimulateClick();

private:
    void ApplyContentTemplate();

    Emphasize _emphasize = NoEmphasis;
    ZYRString _contentTemplate, _contentStyleFile;
};

/// The ordinary framed button.
class ZYRVidCtlPushButton : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlPushButton, ZYRVidCtlButton);

    using ZYRVidCtlButton::ZYRVidCtlButton;
};

/// A framed button that stays down.
class ZYRVidCtlCheckButton : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlCheckButton, ZYRVidCtlButton);

    explicit ZYRVidCtlCheckButton(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

class ZYRVidCtlCheckBox : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlCheckBox, ZYRVidCtlButton);

    explicit ZYRVidCtlCheckBox(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

/// Of the radio buttons of one father widget, at most one is checked.
class ZYRVidCtlRadioButton : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlRadioButton, ZYRVidCtlButton);

    explicit ZYRVidCtlRadioButton(ZYRCommand* father = nullptr, const ZYRString& name = {});
};

/// A flat button for an icon.
class ZYRVidCtlButtonIcon : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlButtonIcon, ZYRVidCtlButton);

    explicit ZYRVidCtlButtonIcon(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetOffTexture(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::Off); }
    void SetOnTexture(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::On); }
    void SetOverTexture(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::Over); }
    void SetOnAndOverTexture(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::OnAndOver); }
    void SetDisabledTexture(const ZYRUnicodeString& name) { SetTexture(name, ZYRVidTextureState::Disabled); }
    ZYRUnicodeString GetOffTexture() const { return GetTexture(ZYRVidTextureState::Off); }
    ZYRUnicodeString GetOnTexture() const { return GetTexture(ZYRVidTextureState::On); }
    ZYRUnicodeString GetOverTexture() const { return GetTexture(ZYRVidTextureState::Over); }
    ZYRUnicodeString GetDisabledTexture() const { return GetTexture(ZYRVidTextureState::Disabled); }
};

/// A flat button for one of the toolkit's own symbols.
class ZYRVidCtlButtonFontIcon : public ZYRVidCtlButtonIcon {
    ZYR_COMPONENT(ZYRVidCtlButtonFontIcon, ZYRVidCtlButton);

    using ZYRVidCtlButtonIcon::ZYRVidCtlButtonIcon;

    void SetFontIcon(ZYRVidGPFontIcon::IconName icon);
    ZYRVidGPFontIcon::IconName GetFontIcon() const { return _icon; }

private:
    ZYRVidGPFontIcon::IconName _icon = ZYRVidGPFontIcon::None;
};
