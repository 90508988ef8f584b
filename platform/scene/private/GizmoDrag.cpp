/*
 * Follows the pointer in one plane that the constructor fixes for the whole drag. MoveTo meets the
 * pointer's ray with that plane and builds the motion anew from the point taken at the press. Only
 * a turn that is not rolled adds up its angle from call to call, through `_previous`.
 */
#include "scene/private/GizmoDrag.h"

namespace {

/// The cosine between a ring's axis and the sight below which the ring counts as seen edge on.
constexpr double kEdgeOn = 0.25;
/// How many times as far as the gizmo the pointer may reach.
constexpr double kFarthestReach = 20;

}  // namespace

GizmoDrag::GizmoDrag(Kind kind, const ZYRMathLine& axis, double radius, const Projection& view,
                     const ZYRMathPoint2Df& press)
    : _kind(kind), _axis(axis), _radius(radius * view.PixelSizeAt(axis.origin)) {
    const ZYRMathVector toEye = -view.SightTo(axis.origin);
    _rolls = kind == Kind::Turn && std::abs(Dot(toEye, axis.direction)) < kEdgeOn;
    if (kind == Kind::Tumble) {
        _plane = {axis.origin, toEye};
    } else if (kind == Kind::Slide || _rolls) {
        const ZYRMathDirection facing = Reject(toEye, axis.direction);
        // The plane of a rolled ring touches it on the side nearest the eye, so `_radius` must
        // already be in millimetres here.
        _plane = {_rolls ? axis.origin + facing * _radius : axis.origin, facing};
    } else {
        _plane = {axis.origin, axis.direction};
    }
    _taken = _previous = PointUnder(view, press).value_or(axis.origin);
}

std::optional<ZYRMathPoint> GizmoDrag::PointUnder(const Projection& view, const ZYRMathPoint2Df& pixel) const {
    const std::optional<ZYRMathPoint> point = _plane.Intersect(view.RayThrough(pixel));
    if (point && view.IsInFront(*point) && view.DepthOf(*point) < kFarthestReach * view.DepthOf(_axis.origin)) {
        return point;
    }
    return std::nullopt;
}

const ZYRMathTransformation& GizmoDrag::MoveTo(const Projection& view, const ZYRMathPoint2Df& pixel) {
    const std::optional<ZYRMathPoint> point = PointUnder(view, pixel);
    // `_previous` stays as it is too, so a turn resumes from the last point that counted.
    if (!point) return _motion;

    const ZYRMathVector way = *point - _taken;
    switch (_kind) {
        case Kind::Slide:
            _motion = ZYRMathTransformation(_axis.direction * Dot(way, _axis.direction));
            break;
        case Kind::Glide:
            _motion = ZYRMathTransformation(way);
            break;
        case Kind::Turn:
            Turn(*point);
            break;
        case Kind::Tumble:
            // The way is taken as an arc: a drag as long as the radius turns by 1 radian, about 57
            // degrees.
            _angle = way.Norm() / _radius;
            _motion = ZYRMathTransformation::Rotation(_axis.origin, Cross(_plane.GetNormal(), way), _angle);
            break;
    }
    _previous = *point;
    return _motion;
}

void GizmoDrag::Turn(const ZYRMathPoint& point) {
    if (_rolls) {
        _angle = Dot(point - _taken, Cross(_axis.direction, _plane.GetNormal())) / _radius;
    } else {
        // Summing the steps carries the angle past half a circle: two steps of 170 degrees give
        // 340, where a single measurement from `_taken` would give -20.
        _angle += SignedAngle(_previous - _axis.origin, point - _axis.origin, _axis.direction);
    }
    _motion = ZYRMathTransformation::Rotation(_axis.origin, _axis.direction, _angle);
}
