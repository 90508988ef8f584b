// Pictures of a scene that no window shows. They need a QGuiApplication (in tests, a WINDOW test), but no viewer.
#pragma once

#include "scene/Ambiance.h"
#include "scene/ZYRCamera.h"
#include "scene/ZYRPixelImage.h"

class ZYR3DRep;

struct ZYRPictureOptions {
    ZYRLightSources lights = StudioLights();
    /// Without one the background is transparent, and there is no floor.
    std::optional<ZYRVisInfiniteEnvironment> environment;
    /// Samples for each pixel; 1 is no anti-aliasing.
    int samples = 4;
    /// The scene's small axes in the bottom-right corner, as a viewer shows them.
    bool referenceAxis = false;
    /// Pixels for each pixel of the flat overlay (the reference axis), for a picture that is to be zoomed down.
    int overlayScale = 1;
};

/// An RGBA picture of `rep` in its parent's frame, whatever its ancestors are; it stays where it is in its scene.
/// Highlights are left out. Null for an impossible size, or without OpenGL.
Ref<ZYRPixelImage> RenderImage(ZYR3DRep& rep, const ZYRCamera& camera, int width, int height,
                               const ZYRPictureOptions& options = {});
