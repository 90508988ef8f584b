/*
 * Ties a gizmo to a viewpoint and searches for a pixel at which a press would take one of its
 * elements. The tie has two ends, a weak reference here and an entry in the viewpoint's list, and
 * SetViewpoint changes both together. Changes that show ask the viewer, if there is one, to draw
 * again.
 */
#include "scene/ZYRGizmo.h"

#include "scene/ZYRViewer.h"
#include "scene/private/GizmoDrawing.h"

ZYRGizmo::~ZYRGizmo() {
    // Leaves no entry in the viewpoint's list for a gizmo that is gone.
    SetViewpoint(nullptr);
}

void ZYRGizmo::SetViewpoint(ZYRViewpoint* viewpoint) {
    // Drawn once for the viewer that loses the gizmo and, at the end, once for the one that gains
    // it.
    RequestRedraw();
    if (_viewpoint) std::erase(_viewpoint->_gizmos, this);
    _viewpoint = viewpoint;
    if (viewpoint) viewpoint->_gizmos.push_back(this);
    RequestRedraw();
}

std::optional<ZYRMathPoint2Df> ZYRGizmo::FindPixelOf(int element) const {
    const ZYRViewer* viewer = _viewpoint ? _viewpoint->GetViewer() : nullptr;
    if (!viewer) return std::nullopt;
    const auto takesElement = [&](const ZYRMathPoint2Df& pixel) {
        const GizmoHit hit = PickGizmo(*viewer, pixel);
        return hit.gizmo == this && hit.element == element;
    };

    // The shapes in front come last. Of each, the middle of a fill is tried, or a stroke from its middle onwards.
    const GizmoDrawing drawing(*this, Projection(*viewer));
    for (auto shape = drawing.GetShapes().rbegin(); shape != drawing.GetShapes().rend(); ++shape) {
        if (shape->style.element != element) continue;
        const std::vector<ZYRMathPoint2Df>& pixels = shape->pixels;
        const std::size_t count = pixels.size();
        for (std::size_t i = count / 2; i < count / 2 + count; ++i) {
            // In a fill, a corner is averaged with the one half way round: of 4 corners, i = 2
            // pairs with 4 % 4 = 0, which gives the middle of a quad. A stroke's point pairs with
            // itself.
            const std::size_t opposite = shape->kind == GizmoDrawing::Kind::Fill ? i + count / 2 : i;
            const ZYRMathPoint2Df middle = (pixels[i % count] + pixels[opposite % count]) * 0.5;
            const ZYRMathPoint2Df pixel(std::round(middle.x), std::round(middle.y));
            if (takesElement(pixel)) return pixel;
        }
    }
    return std::nullopt;
}

void ZYRGizmo::SetHoveredElement(int element) {
    // The exchange returns the old element, so an unchanged hover draws nothing.
    if (std::exchange(_hoveredElement, element) != element) RequestRedraw();
}

void ZYRGizmo::RequestRedraw() const {
    if (_viewpoint && _viewpoint->GetViewer()) _viewpoint->GetViewer()->Draw();
}
