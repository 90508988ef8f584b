// A flat button drawn from one texture for each state, with an optional label, underline and bottom line.
#pragma once

#include "widgets/Buttons.h"

// The state behind the published properties. The setters of the fields below hand ModifyProperty
// the name that the introspection table uses for the same value, so a rename has to touch both.
class ZYRVidCtlHumanFlatButtonIcon : public ZYRVidCtlButton {
    ZYR_COMPONENT(ZYRVidCtlHumanFlatButtonIcon, ZYRVidCtlButton);

    explicit ZYRVidCtlHumanFlatButtonIcon(ZYRCommand* father = nullptr, const ZYRString& name = {});
    // Returns a raw pointer from new; the father goes to the constructor.
    static Self* CreateFlatButtonIcon(ZYRCommand* father, const ZYRString& name) { return new Self(father, name); }

    // Level 0 or below names this class's own resources; higher ones go to ZYRVidWidget, one level
    // down.
    ZYRString GetResourceFilename(int level) const override;

    const ZYRUnicodeString& GetOffTexture() const { return _offTexture; }
    void SetOffTexture(const ZYRUnicodeString& name) { ModifyProperty("OffTexture", _offTexture, name); }
    const ZYRUnicodeString& GetOnTexture() const { return _onTexture; }
    /// Also sets the on-and-over texture, when that is empty.
    void SetOnTexture(const ZYRUnicodeString& name);
    const ZYRUnicodeString& GetOverTexture() const { return _overTexture; }
    void SetOverTexture(const ZYRUnicodeString& name) { ModifyProperty("OverTexture", _overTexture, name); }
    /// The on texture stands in for an empty one.
    const ZYRUnicodeString& GetOnAndOverTexture() const;
    void SetOnAndOverTexture(const ZYRUnicodeString& name);
    const ZYRUnicodeString& GetDisabledTexture() const { return _disabledTexture; }
    void SetDisabledTexture(const ZYRUnicodeString& name) { ModifyProperty("DisabledTexture", _disabledTexture, name); }

    const ZYRMathPoint2Df& GetTextureSize() const { return _textureSize; }
    // A size within a millionth of the stored one, in both coordinates, changes nothing.
    void SetTextureSize(const ZYRMathPoint2Df& size);

    /// A new label shows unless it is empty.
    void SetLabel(const ZYRUnicodeString& label) override;

    bool GetDisableFlag() const { return _disable; }
    void SetDisableFlag(bool disable) { ModifyProperty("DisableFlag", _disable, disable); }
    bool GetLabelVisibleFlag() const { return _labelVisible; }
    // SetLabel overwrites this flag whenever the label changes.
    void SetLabelVisibleFlag(bool visible) { ModifyProperty("LabelVisibleFlag", _labelVisible, visible); }
    bool GetUnderlineVisibleFlag() const { return _underlineVisible; }
    void SetUnderlineVisibleFlag(bool visible) { ModifyProperty("UnderlineVisibleFlag", _underlineVisible, visible); }
    bool GetBottomLineVisibleFlag() const { return _bottomLineVisible; }
    void SetBottomLineVisibleFlag(bool visible) {
        ModifyProperty("BottomLineVisibleFlag", _bottomLineVisible, visible);
    }

private:
    // Texture names, not images. Apart from the on-and-over one, an empty name is returned as it
    // is.
    ZYRUnicodeString _offTexture, _onTexture, _overTexture, _onAndOverTexture, _disabledTexture;
    ZYRMathPoint2Df _textureSize;
    bool _disable = false;
    // Off until SetLabel is given a new, non-empty label or the flag is set directly.
    bool _labelVisible = false;
    bool _underlineVisible = false;
    bool _bottomLineVisible = false;
};
