/*
 * Turns a gizmo's points into pixel shapes and finds the one nearest to the pointer. The
 * constructor lets the gizmo describe itself, and its calls come back through Add, which needs
 * `_view` to be set by then. HitTest ranks the shapes of one gizmo by DistanceTo, and PickGizmo
 * compares the winners of several.
 */
#include "scene/private/GizmoDrawing.h"

#include "scene/ZYRGizmo.h"
#include "scene/ZYRViewer.h"

namespace {

/// The inside of a fill counts as this far away, so that a stroke that crosses it can still be taken.
constexpr float kInsideDistance = 1.5;

bool Encloses(const std::vector<ZYRMathPoint2Df>& outline, const ZYRMathPoint2Df& pixel) {
    bool inside = false;
    for (std::size_t i = 0, previous = outline.size() - 1; i < outline.size(); previous = i++) {
        const ZYRMathPoint2Df &a = outline[i], &b = outline[previous];
        // Counts the edges that a ray towards larger x crosses; an odd count means inside. With
        // `>` on both ends, a corner level with the pixel is not counted twice, and a level edge
        // is skipped before the division by its zero height.
        if ((a.y > pixel.y) != (b.y > pixel.y) && pixel.x < a.x + (pixel.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceTo(const GizmoDrawing::Shape& shape, const ZYRMathPoint2Df& pixel) {
    const bool filled = shape.kind == GizmoDrawing::Kind::Fill;
    if (filled && Encloses(shape.pixels, pixel)) return kInsideDistance;
    float distance = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < shape.pixels.size(); ++i) {
        distance = std::min(distance, DistanceToSegment(pixel, shape.pixels[i - 1], shape.pixels[i]));
    }
    // From the edge of a stroke, not its middle.
    if (!filled) distance = std::max(0.f, distance - shape.style.width / 2);
    // What is drawn faintly lies behind, and gives way.
    const bool faint = !filled && shape.style.color.alpha < 128;
    // A strong stroke under the pointer scores 0, the inside of a fill 1.5 and a faint stroke 3,
    // so they win in that order.
    return distance + (filled || faint ? 2 * kInsideDistance : 0);
}

}  // namespace

GizmoDrawing::GizmoDrawing(const ZYRGizmo& gizmo, const Projection& view) : _view(view) {
    gizmo.Describe(*this);
}

void GizmoDrawing::Label(ZYRColorRGBA color, const ZYRMathPoint& center, const char* text) {
    Add(Kind::Label, {0, color}, {center}, text);
}

void GizmoDrawing::Add(Kind kind, const Style& style, const std::vector<ZYRMathPoint>& points, const char* text) {
    Shape shape{kind, style, {}, text};
    shape.pixels.reserve(points.size());
    for (const ZYRMathPoint& point : points) {
        // One point behind the camera drops the whole shape, which can then be neither painted nor
        // taken.
        if (!_view.IsInFront(point)) return;
        shape.pixels.push_back(_view.ToPixel(point));
    }
    _shapes.push_back(std::move(shape));
}

std::vector<ZYRMathPoint> GizmoDrawing::Arc(const ZYRMathPoint& center, const ZYRMathVector& unitAxis,
                                            const ZYRMathVector& from, double angle) {
    // An arc of 20 degrees gets 2 + 1 = 3 steps, so 4 points. The 1 also keeps the division below
    // from meeting zero when the angle is 0.
    const int steps = int(std::abs(angle) / ToRadians(7.5)) + 1;
    const ZYRMath3x3Matrix step = ZYRMath3x3Matrix::Rotation(unitAxis, angle / steps);
    std::vector<ZYRMathPoint> points;
    points.reserve(steps + 2);
    for (ZYRMathVector radius = from; std::ssize(points) <= steps; radius = step * radius) {
        points.push_back(center + radius);
    }
    return points;
}

std::vector<ZYRMathPoint> GizmoDrawing::Circle(const ZYRMathPoint& center, double radiusInPixels) const {
    return Arc(center, _view.GetCamera().sight, _view.GetRight() * (radiusInPixels * _view.PixelSizeAt(center)));
}

std::optional<GizmoDrawing::Hit> GizmoDrawing::HitTest(const ZYRMathPoint2Df& pixel) const {
    std::optional<Hit> nearest;
    for (const Shape& shape : _shapes) {
        if (!shape.style.element) continue;
        const float distance = DistanceTo(shape, pixel);
        // On a tie the later shape wins, which is also the one painted on top.
        if (distance <= (nearest ? nearest->distance : kHandleReach)) nearest = {shape.style.element, distance};
    }
    return nearest;
}

GizmoHit PickGizmo(const ZYRViewer& viewer, const ZYRMathPoint2Df& pixel) {
    GizmoHit nearest;
    float distance = kHandleReach;
    for (ZYRGizmo* gizmo : viewer.GetMainViewpoint()->GetGizmos()) {
        const auto hit = GizmoDrawing(*gizmo, Projection(viewer)).HitTest(pixel);
        if (!hit || hit->distance > distance) continue;
        nearest = {gizmo, hit->element};
        distance = hit->distance;
    }
    return nearest;
}
