// The interfaces by which materials, and the states of their appearance, are told from other components.
#pragma once

#include "core/Component.h"
#include "scene/ZYRColorRGBA.h"

/// What a surface is drawn in: a plain colour, and how much it shines.
class ZYRIRenderingMaterial : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIRenderingMaterial, ZYRBaseUnknown);

    ZYRColorRGBA GetColor() const { return _color; }
    /// From 0 (cloth) to 1 (polished).
    float GetGloss() const { return _gloss; }
    /// A subclass shows the change through OnMaterialChanged.
    void SetColor(ZYRColorRGBA color);
    void SetGloss(float gloss);

protected:
    virtual void OnMaterialChanged() {}

private:
    ZYRColorRGBA _color{255, 255, 255};
    float _gloss = 0.2F;
};

class ZYRIRmaAppearanceState : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIRmaAppearanceState, ZYRBaseUnknown);
};
