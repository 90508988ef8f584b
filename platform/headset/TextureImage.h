// Images as the headset's textures see them: rows counted from the bottom, so that (0, 0) is the bottom-left corner.
#pragma once

#include <string>

#include "headset/HeadsetState.h"
#include "scene/ZYRPixelImage.h"

class ZYRTexturePixelImage : public ZYRPixelImage {
    ZYR_COMPONENT(ZYRTexturePixelImage, ZYRPixelImage);

    using ZYRPixelImage::ZYRPixelImage;

    /// The image of a file, as RGBA; null when it is missing or no image. `copy` is accepted for callers that ask for
    /// their own copy, which every answer is.
    static Ref<ZYRTexturePixelImage> GetImage(const std::string& path, int copy = 1);
    /// RGBA of that size, transparent.
    static Ref<ZYRTexturePixelImage> Create(int width, int height);

    /// The part whose bottom-left corner is (x, y); what lies outside the image is transparent. Null for a size
    /// below 1.
    Ref<ZYRTexturePixelImage> GetSubImage(int x, int y, int width, int height) const;
    /// Copies `source` with its bottom-left corner at (x, y), clipped to this image.
    void Paste(const ZYRPixelImage& source, int x, int y);
};

/// Makes a controller vibrate; the Headset window shows it.
namespace ZYRNRHapticFeedback {

/// `hand` is a hand id of ZYRImmersiveServices (0 right, 1 left); `level` from 0 to 1.
void LaunchControllerFeedback(std::uint32_t hand, double level);

}  // namespace ZYRNRHapticFeedback
