/*
 * Makes and combines pixel images: filled with one colour, rendered offscreen from scene objects,
 * recoloured from another image, or blended into one. Both recolouring methods go through
 * MapPixels, which reads three or four bytes a pixel and always writes RGBA, so they differ only
 * in the function they hand it. InsertPixelImage instead changes its destination in place: Clip
 * first finds the shared columns and rows, then BlendPixel mixes them one pixel at a time. The
 * methods that make an image return null when they can't, so callers must test the result.
 */
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "model/Product.h"
#include "model/Selection.h"
#include "scene/Offscreen.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/ZYRViewer.h"

namespace {

// Applies to each side, so a supersampled picture is rendered with 16 pixels for each one that is
// kept.
constexpr int kSupersampling = 4;

Ref<ZYRPixelImage> CreateFilledImage(ZYRPixelImage::Format format, ZYRColorRGBA color, int width, int height) {
    Ref<ZYRPixelImage> image = ZYRPixelImage::Create(width, height, format);
    if (image) image->Fill(color);
    return image;
}

/// The object's representation at its absolute position, or null.
Ref<ZYR3DBagRep> PlaceInScene(ZYRBaseUnknown* object) {
    // An object needs both interfaces: one gives the position, the other the representation.
    // Lacking either, it yields null.
    const Ref<ZYRIMovable> movable = Query<ZYRIMovable>(object);
    const Ref<ZYRI3DGeoVisu> visu = Query<ZYRI3DGeoVisu>(object);
    ZYR3DRep* rep = movable && visu ? visu->GetRep() : nullptr;
    if (!rep) return nullptr;

    const auto* bag = Cast<ZYR3DBagRep>(rep);
    Ref<ZYR3DBagRep> placed = ZYR3DBagRep::CreateRep();
    // The representation goes in as a child and brings its own matrix along if it is a bag.
    // Multiplying by the inverse of that matrix cancels it, so the object ends up at its absolute
    // position and isn't moved twice. Anything but a bag has no matrix to cancel, hence the
    // identity.
    placed->SetMatrix(movable->GetAbsPosition() * (bag ? bag->GetMatrix().Inverse() : ZYRMathTransformation()));
    placed->AddSharedChild(rep);
    return placed;
}

/// An RGBA image of the source's size, each pixel of which is `convert` of the source's.
template <class Convert>
Ref<ZYRPixelImage> MapPixels(const ZYRPixelImage* source, Convert convert) {
    if (!source) return nullptr;
    const int srcBpp = source->GetBytesPerPixel();
    HAN_REQUIRE(srcBpp >= 3 && srcBpp <= 4, nullptr);
    Ref<ZYRPixelImage> dsti =
        ZYRPixelImage::Create(source->GetWidth(), source->GetHeight(), ZYRPixelImage::Format::RGBA);
    HAN_REQUIRE(dsti, nullptr);

    const std::span<const std::uint8_t> from = source->GetPixels();
    std::uint8_t* to = dsti->GetPixelsToModify().data();
    // Walks the source as one run of pixels with no gap between rows. A three-byte source has no
    // alpha, so the converter is given 255, fully opaque.
    for (std::size_t i = 0; i < from.size(); i += srcBpp) {
        const ZYRColorRGBA color =
            convert({from[i], from[i + 1], from[i + 2], srcBpp == 4 ? from[i + 3] : std::uint8_t(255)});
        // The copy returns the position after the four bytes written, which is where the next
        // pixel starts.
        to = std::ranges::copy(std::array{color.red, color.green, color.blue, color.alpha}, to).out;
    }
    return dsti;
}

// The sum is taken as int, so it can't overflow a byte. The division drops the fraction: 255, 255
// and 254 give 254.
std::uint8_t MeanGrey(ZYRColorRGBA color) {
    return (color.red + color.green + color.blue) / 3;
}

// Clamps before the cast, because converting an out-of-range float to a byte is undefined. The
// fraction is dropped, not rounded: 150.45 becomes 150.
std::uint8_t Truncate(float level) {
    return std::uint8_t(std::clamp(level, 0.f, 255.f));
}

/// The pixels that a source and a destination have in common along one axis.
struct Overlap {
    int source = 0, destination = 0, length = 0;
};

// A negative length, or one that runs past the source, means up to the source's end. Pixels that
// would fall before the destination's start are cut from both sides. For 10 source pixels placed
// at -3 in a destination of 5, cut is 3 and the result is source 3, destination 0, length 5. A
// start beyond the destination's end gives a length of zero or less, so callers must test for less
// than 1.
Overlap Clip(int sourceStart, int length, int sourceSize, int destinationStart, int destinationSize) {
    sourceStart = std::max(sourceStart, 0);
    if (length < 0 || length > sourceSize - sourceStart) length = sourceSize - sourceStart;
    if (length < 1 || destinationStart <= -length) return {};
    const int cut = std::max(-destinationStart, 0);
    return {sourceStart + cut, destinationStart + cut,
            std::min(length - cut, destinationSize - destinationStart - cut)};
}

void BlendPixel(std::uint8_t* destination, int dstBpp, const std::uint8_t* source, int srcBpp, float opacity) {
    constexpr float kUnit = 1.f / 255;
    const float sourceAlpha = srcBpp == 4 ? source[3] * kUnit : 1;
    // The share of the destination that still shows through the source. It is worked out before
    // the loop, from the destination's old alpha, which is overwritten last. An opaque source
    // makes it 0; a fully transparent one leaves the destination's own alpha.
    const float remainder = (dstBpp == 4 ? destination[3] * kUnit : 1) * (1 - sourceAlpha);
    for (int i = 0; i < 3; ++i) {
        destination[i] =
            Truncate((destination[i] * kUnit * remainder + source[i] * kUnit * sourceAlpha * opacity) * 255);
    }
    if (dstBpp == 4) destination[3] = Truncate((remainder + sourceAlpha) * 255);
}

}  // namespace

Ref<ZYRPixelImage> HanUIServices::CreateRGBPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, int width,
                                                      int height) {
    return CreateFilledImage(ZYRPixelImage::Format::RGB, {r, g, b}, width, height);
}

Ref<ZYRPixelImage> HanUIServices::CreateRGBAPixelImage(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                                                       int width, int height) {
    return CreateFilledImage(ZYRPixelImage::Format::RGBA, {r, g, b, a}, width, height);
}

Ref<ZYRPixelImage> HanUIServices::GenerateImage(int width, int height, ZYRSO* objects, ZYR3DRep* rep,
                                                ZYR3DViewpoint* viewpoint, bool keepDialogViewpoints, bool supersample,
                                                ZYRViewer* viewer) {
    if (!viewer) viewer = GetViewer();
    // The size limit is tested on the size asked for, before any supersampling.
    if (!viewer || std::min(width, height) < 1 || std::max(width, height) > ZYRPixelImage::kMaxSide) return nullptr;

    const Ref<ZYR3DBagRep> root = ZYR3DBagRep::CreateRep();
    for (const ZYRPathElement* path : objects ? objects->GetElements() : ZYRPathList()) {
        root->AddChild(PlaceInScene(path->GetLeaf()));
    }
    root->AddSharedChild(rep);
    if (viewpoint) root->AddSharedChild(&viewpoint->GetRootRep());
    // Without a viewpoint of its own, the picture is taken from where the viewer's main 3D
    // viewpoint stands.
    const ZYRCamera& camera = (viewpoint ? viewpoint : viewer->GetMain3DViewpoint())->GetCamera();

    const int scale = supersample ? kSupersampling : 1;
    const ZYRPictureOptions options{.lights = viewer->GetLightSources(),
                                    .environment = {},
                                    .samples = 1,
                                    .referenceAxis = keepDialogViewpoints && viewer->ShowsReferenceAxis(),
                                    .overlayScale = scale};
    const Ref<ZYRPixelImage> image = RenderImage(*root, camera, scale * width, scale * height, options);
    // With supersampling, a 100 by 50 picture is rendered at 400 by 200 and then reduced. A failed
    // rendering is passed on as null.
    return image && supersample ? image->CreateZoomedImage(width, height) : image;
}

// Each pixel gets the same given colour, and only its alpha varies with the source's brightness.
// The source's own alpha is ignored. A grey of 200 gives alpha 200, or 55 when inverted.
Ref<ZYRPixelImage> HanUIServices::GenerateGreyscaleToAlphaPixelImage(const ZYRPixelImage* source, std::uint8_t r,
                                                                     std::uint8_t g, std::uint8_t b, bool invert) {
    return MapPixels(source, [=](ZYRColorRGBA color) {
        return ZYRColorRGBA{r, g, b, std::uint8_t(invert ? 255 - MeanGrey(color) : MeanGrey(color))};
    });
}

Ref<ZYRPixelImage> HanUIServices::GenerateRGBToGreyscalePixelImage(const ZYRPixelImage* source, bool weighted) {
    return MapPixels(source, [weighted](ZYRColorRGBA color) {
        const std::uint8_t grey =
            weighted ? Truncate(float(0.3 * color.red + 0.59 * color.green + 0.11 * color.blue)) : MeanGrey(color);
        return ZYRColorRGBA{grey, grey, grey, color.alpha};
    });
}

HRESULT HanUIServices::InsertPixelImage(ZYRPixelImage* destination, const ZYRPixelImage* source, int x, int y,
                                        float opacity, int sourceX, int sourceY, int width, int height) {
    if (!destination || !source) return E_FAIL;
    const Overlap columns = Clip(sourceX, width, source->GetWidth(), x, destination->GetWidth());
    const Overlap rows = Clip(sourceY, height, source->GetHeight(), y, destination->GetHeight());
    // S_FALSE tells the caller that nothing overlapped and the destination is unchanged. It still
    // counts as success for FAILED.
    if (columns.length < 1 || rows.length < 1) return S_FALSE;
    const int dstBpp = destination->GetBytesPerPixel(), srcBpp = source->GetBytesPerPixel();
    HAN_REQUIRE(dstBpp >= 3 && dstBpp <= 4 && srcBpp >= 3 && srcBpp <= 4, E_FAIL);

    const std::span<std::uint8_t> canvas = destination->GetPixelsToModify();
    for (int row = 0; row < rows.length; ++row) {
        const std::uint8_t* from =
            &source->GetPixels()[((rows.source + row) * source->GetWidth() + columns.source) * srcBpp];
        std::uint8_t* to = &canvas[((rows.destination + row) * destination->GetWidth() + columns.destination) * dstBpp];
        for (int i = 0; i < columns.length; ++i)
            BlendPixel(to + i * dstBpp, dstBpp, from + i * srcBpp, srcBpp, opacity);
    }
    return S_OK;
}
