// What surrounds a scene in a view: its lights, backdrop and floor, colour filter and drawing quality.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "math/Vector.h"
#include "scene/ZYRColorRGBA.h"

/// A distant light that turns with the camera.
struct ZYRLightSource {
    /// Towards the light: x to the right of the view, y up, z towards the eye.
    ZYRMathDirection direction;
    float intensity = 0;
};

/// The key light, which also makes the highlights, and the fill light.
using ZYRLightSources = std::array<ZYRLightSource, 2>;
ZYRLightSources StudioLights();

/// The backdrop, and the floor at z = 0 with its grid and the contact shadow of what stands on it.
struct ZYRVisInfiniteEnvironment {
    ZYRColorRGBA top{205, 215, 228};
    ZYRColorRGBA bottom{244, 246, 249};
    ZYRColorRGBA grid{84, 98, 118};
    bool hasPlane = true;

    /// "Studio" (the default), "DarkReview" or "PureWhite"; nothing for another name.
    static std::optional<ZYRVisInfiniteEnvironment> Create(std::string_view name);
};

enum class ColorVision { Normal = 0, Protanopia = 1, Deuteranopia = 2, Tritanopia = 3, Monochromacy = 4 };

/// A post-effect: shows the finished frame as a person with that colour vision sees it through a tinted glass.
struct ZYRVisEffectData {
    ColorVision vision = ColorVision::Normal;
    /// Multiplies the colours, as strongly as its alpha says. White or transparent changes nothing.
    ZYRColorRGBA colorMask{255, 255, 255};
};

/// Samples for each pixel; 1 is no anti-aliasing.
struct ZYRRenderQuality {
    int staticSamples = 4;
    /// While the user drags or an animation runs. 0 is as many as at rest on a graphics card, 1 without one.
    int dynamicSamples = 0;

    bool operator==(const ZYRRenderQuality&) const = default;
};
