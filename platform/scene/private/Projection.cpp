/*
 * Converts between scene points and pixels for one camera. The constructor bounds the camera's
 * values and derives a view frame and a slope from them, and PixelSizeAt turns the slope into the
 * scene length of a pixel at a given depth. ToPixel, ToPoint and Clip scale by that length, so
 * perspective and parallel views share their formulas.
 */
#include "scene/private/Projection.h"

#include "scene/ZYRViewer.h"

namespace {

constexpr float kWidestAngle = 85;

ZYRMathTransformation ViewFrame(const ZYRCamera& camera) {
    ZYRMathVector right = Cross(camera.sight, camera.up);
    // With sight parallel to up the cross product vanishes and could not be normalized.
    if (right.Norm() < 1e-6) right = AnyPerpendicular(camera.sight);
    right = right.Normalized();
    return {{right, Cross(right, camera.sight), -camera.sight}, camera.eye.AsVector()};
}

}  // namespace

// The tangent grows without bound towards 90 degrees, hence the cap; an angle of zero or less
// takes the default. Sides of at least 1 keep PixelSizeAt from dividing by zero.
Projection::Projection(const ZYRCamera& camera, const ZYRMathPoint2Df& size)
    : _camera(camera),
      _size(std::max(size.x, 1.f), std::max(size.y, 1.f)),
      _frame(ViewFrame(camera)),
      _slope(std::tan(ToRadians(camera.angle > 0 ? std::min(camera.angle, kWidestAngle) : ZYRCamera::kDefaultAngle))) {
    _camera.nearPlane = std::max(camera.nearPlane, 0.1);
    _camera.focus = std::max(camera.focus, _camera.nearPlane);
}

Projection::Projection(const ZYRViewer& viewer)
    : Projection(viewer.GetMain3DViewpoint()->GetCamera(), viewer.GetGraphicSize()) {}

double Projection::PixelSizeAt(double depth) const {
    // With slope 0.5, height 100 and depth 1000, a pixel covers 2 * 0.5 * 1000 / 100 = 10.
    return 2 * _slope * (IsPerspective() ? std::max(depth, _camera.nearPlane) : _camera.focus) / _size.y;
}

ZYRMathVector Projection::SightTo(const ZYRMathPoint& point) const {
    return IsPerspective() ? ZYRMathDirection(point - _camera.eye) : _camera.sight;
}

ZYRMathPoint2Df Projection::ToPixel(const ZYRMathPoint& point) const {
    const ZYRMathVector offset = (point - _camera.eye) / PixelSizeAt(point);
    return {_size.x / 2 + Dot(offset, GetRight()), _size.y / 2 - Dot(offset, GetUp())};
}

ZYRMathPoint Projection::ToPoint(const ZYRMathPoint2Df& pixel, double depth) const {
    const ZYRMathVector offset = GetRight() * (pixel.x - _size.x / 2) + GetUp() * (_size.y / 2 - pixel.y);
    return _camera.eye + _camera.sight * depth + offset * PixelSizeAt(depth);
}

ZYRMathLine Projection::RayThrough(const ZYRMathPoint2Df& pixel) const {
    const ZYRMathPoint start = ToPoint(pixel, _camera.nearPlane);
    return {start, SightTo(start)};
}

bool Projection::Clip(ZYRMathPoint& a, ZYRMathPoint& b) const {
    // Keeps the part on which `inside`, an affine function of the point, is positive.
    const auto keep = [&](auto inside) {
        const double atA = inside(a), atB = inside(b);
        if (!(atA >= 0) && !(atB >= 0)) return false;
        // With atA = -1 and atB = 3, a moves a quarter of the way to b.
        if (atA < 0 || atB < 0) (atA < 0 ? a : b) = Lerp(a, b, atA / (atA - atB));
        return true;
    };
    // The near plane goes first: beyond it the pixel size is linear in depth, as the side tests
    // below need.
    if (!keep([&](const ZYRMathPoint& p) { return DepthOf(p) - _camera.nearPlane; })) return false;

    // A segment that passes the eye would otherwise be millions of pixels long.
    const double reach = std::max(_size.x, _size.y);
    return std::ranges::all_of(std::array{GetRight(), -GetRight(), GetUp(), -GetUp()}, [&](const ZYRMathVector& side) {
        return keep([&](const ZYRMathPoint& p) { return reach * PixelSizeAt(p) - Dot(p - _camera.eye, side); });
    });
}

float DistanceToSegment(const ZYRMathPoint2Df& point, const ZYRMathPoint2Df& a, const ZYRMathPoint2Df& b) {
    const ZYRMathVector2Df along = b - a, offset = point - a;
    const float squareLength = along.x * along.x + along.y * along.y;
    // A segment without length counts as the point a.
    const float t = squareLength > 0 ? (offset.x * along.x + offset.y * along.y) / squareLength : 0;
    return (offset - along * std::clamp(t, 0.f, 1.f)).Norm();
}
