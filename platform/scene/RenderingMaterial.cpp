/*
 * Stores a colour or gloss and calls OnMaterialChanged only if it differs, comparing the gloss
 * after clamping it.
 */
#include "scene/RenderingMaterial.h"

#include <algorithm>

void ZYRIRenderingMaterial::SetColor(ZYRColorRGBA color) {
    if (color == _color) return;
    _color = color;
    OnMaterialChanged();
}

void ZYRIRenderingMaterial::SetGloss(float gloss) {
    gloss = std::clamp(gloss, 0.F, 1.F);
    if (gloss == _gloss) return;
    _gloss = gloss;
    OnMaterialChanged();
}
