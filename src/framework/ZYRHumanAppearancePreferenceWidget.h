// A control that holds a material and an appearance state as properties, for a style template to bind.
#pragma once

#include "scene/RenderingMaterial.h"
#include "widgets/Widget.h"

class ZYRHumanAppearancePreferenceWidget : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRHumanAppearancePreferenceWidget, ZYRVidCtl);

    ZYRString GetResourceFilename(int level) const override;

    ZYRIRenderingMaterial* GetMaterial() const { return _material; }
    void SetMaterial(ZYRIRenderingMaterial* material) { ModifyProperty("Material", _material, material); }

    ZYRIRmaAppearanceState* GetAppearanceState() const { return _appearanceState; }
    void SetAppearanceState(ZYRIRmaAppearanceState* state) {
        ModifyProperty("AppearanceState", _appearanceState, state);
    }

private:
    Ref<ZYRIRenderingMaterial> _material;
    Ref<ZYRIRmaAppearanceState> _appearanceState;
};
