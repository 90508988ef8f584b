// The interfaces by which materials, and the states of their appearance, are told from other components.
#pragma once

#include "core/Component.h"

class ZYRIRenderingMaterial : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIRenderingMaterial, ZYRBaseUnknown);
};

class ZYRIRmaAppearanceState : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIRmaAppearanceState, ZYRBaseUnknown);
};
