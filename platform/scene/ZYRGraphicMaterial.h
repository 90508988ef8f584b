// How the surface of a mesh takes the light.
#pragma once

#include "scene/ZYRPixelImage.h"

struct ZYRGraphicMaterial {
    /// Multiplies the representation's colour, the vertex colours and the texture. An alpha below 255 is see-through.
    ZYRColorRGBA color{255, 255, 255};
    /// May be null. It repeats; (0, 0) is its top-left corner. Texels with an alpha below one half are cut out.
    Ref<ZYRPixelImage> texture{};
    /// Strength of the highlights, from 0 (cloth) to 1 (wet or polished).
    float specular = 0.15f;
    /// Their tightness, as a Blinn-Phong exponent.
    float shininess = 24;
    /// Whether triangles are also seen from behind. A closed mesh draws twice as fast without.
    bool twoSided = false;
    /// Shows the texture's shades in the colour alone, as a figure of clay.
    bool greyed = false;
    /// Shows its colours as they are, untouched by the lights, as a screen or a sign does.
    bool selfLit = false;
    /// Drawn after the scene and over it, as an interface set in the scene is: nothing of the scene hides it.
    bool overScene = false;
};
