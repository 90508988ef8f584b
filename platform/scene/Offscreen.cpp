/*
 * Draws a scene into an image in two layers: the renderer fills in the surfaces, then a painter
 * lays the markers and the optional axes over them. Both layers use one snapshot, so they show the
 * same state.
 */
#include "scene/Offscreen.h"

#include <QPainter>
#include <algorithm>

#include "scene/private/Overlay.h"
#include "scene/private/QtImages.h"
#include "scene/private/Renderer.h"

Ref<ZYRPixelImage> RenderImage(ZYR3DRep& rep, const ZYRCamera& camera, int width, int height,
                               const ZYRPictureOptions& options) {
    Renderer* renderer = Renderer::Get();
    if (!renderer || std::max(width, height) > ZYRPixelImage::kMaxSide) return nullptr;

    const Snapshot snapshot(rep, Projection(camera, {double(width), double(height)}), Snapshot::Highlights::LeftOut);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    RenderTarget target;
    if (!renderer->Render(snapshot, {options.lights, options.environment, options.samples}, target, image))
        return nullptr;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMarkers(painter, snapshot);
    if (options.referenceAxis) {
        // As a double it also keeps the divisions below exact. For 800 by 600 pixels and a scale
        // of 2, the axes are laid out in 400 by 300 and painted twice as large, which brings them
        // to the same corner.
        const double scale = std::max(options.overlayScale, 1);
        painter.scale(scale, scale);
        PaintReferenceAxis(painter, Projection(camera, {width / scale, height / scale}));
    }
    painter.end();
    return ToPixelImage(image);
}
