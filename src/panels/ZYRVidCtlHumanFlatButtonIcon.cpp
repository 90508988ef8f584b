/*
 * Keeps the button's textures, size and label behind its published properties. Some setters do
 * more than store: the on texture fills an empty on-and-over texture, and the label drives its own
 * visibility flag. The introspection table binds property names to these same accessors, so a
 * value set by name has the same side effects.
 */
#include "panels/ZYRVidCtlHumanFlatButtonIcon.h"

#include <cmath>

namespace {

bool IsAlmost(float stored, float other) {
    constexpr float kRelativeTolerance = 1e-6f;
    // The tolerance scales with the stored value: 0.000048 for 48, and none for 0, which only an
    // exact 0 matches.
    return std::abs(other - stored) <= kRelativeTolerance * std::abs(stored);
}

}  // namespace

ZYRVidCtlHumanFlatButtonIcon::ZYRVidCtlHumanFlatButtonIcon(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlButton(father, name) {
    SetStyle("Icon");
}

ZYRString ZYRVidCtlHumanFlatButtonIcon::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

void ZYRVidCtlHumanFlatButtonIcon::SetOnTexture(const ZYRUnicodeString& name) {
    // Tests the field, since GetOnAndOverTexture would already answer with the new on texture.
    // Once filled, it no longer follows: "a" and then "b" leaves it at "a".
    if (ModifyProperty("OnTexture", _onTexture, name) && _onAndOverTexture.empty()) SetOnAndOverTexture(name);
}

const ZYRUnicodeString& ZYRVidCtlHumanFlatButtonIcon::GetOnAndOverTexture() const {
    return _onAndOverTexture.empty() ? _onTexture : _onAndOverTexture;
}

void ZYRVidCtlHumanFlatButtonIcon::SetOnAndOverTexture(const ZYRUnicodeString& name) {
    ModifyProperty("OnAndOverTexture", _onAndOverTexture, name);
}

void ZYRVidCtlHumanFlatButtonIcon::SetTextureSize(const ZYRMathPoint2Df& size) {
    if (IsAlmost(_textureSize.x, size.x) && IsAlmost(_textureSize.y, size.y)) return;
    ModifyProperty("TextureSize", _textureSize, size);
}

void ZYRVidCtlHumanFlatButtonIcon::SetLabel(const ZYRUnicodeString& label) {
    // An unchanged label returns early, which keeps a visibility flag set by hand since.
    if (label == GetLabel()) return;
    ZYRVidCtlButton::SetLabel(label);
    SetLabelVisibleFlag(!label.empty());
}

ZYR_INTROSPECT(ZYRVidCtlHumanFlatButtonIcon) {
    meta.Tag("zk-human-flat-button-icon", "zkuiHuman");
    meta.Property("TextureSize", &Self::GetTextureSize, &Self::SetTextureSize);
    meta.Property("DisableFlag", &Self::GetDisableFlag, &Self::SetDisableFlag);
    meta.Property("LabelVisibleFlag", &Self::GetLabelVisibleFlag, &Self::SetLabelVisibleFlag);
    meta.Property("UnderlineVisibleFlag", &Self::GetUnderlineVisibleFlag, &Self::SetUnderlineVisibleFlag);
    meta.Property("BottomLineVisibleFlag", &Self::GetBottomLineVisibleFlag, &Self::SetBottomLineVisibleFlag);
    meta.Property("OffTexture", &Self::GetOffTexture, &Self::SetOffTexture);
    meta.Property("OnTexture", &Self::GetOnTexture, &Self::SetOnTexture);
    meta.Property("OverTexture", &Self::GetOverTexture, &Self::SetOverTexture);
    meta.Property("OnAndOverTexture", &Self::GetOnAndOverTexture, &Self::SetOnAndOverTexture);
    meta.Property("DisabledTexture", &Self::GetDisabledTexture, &Self::SetDisabledTexture);
    // Setting Label also sets LabelVisibleFlag, so a flag meant to differ has to be set after it.
    meta.Property("Label", &Self::GetLabel, &Self::SetLabel);
}
