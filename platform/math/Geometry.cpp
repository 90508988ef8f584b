/*
 * Intersects lines with planes and boxes, and builds the planes' frames. Line directions are unit
 * vectors, so the parameters are distances along the line. An empty optional means that there is
 * no single answer, as for a parallel plane or a missed box.
 */
#include "math/Geometry.h"

std::optional<double> ZYRMathLine::NearestParameter(const ZYRMathLine& other) const {
    const ZYRMathVector across = Reject(direction, other.direction);
    // `across` is as long as the sine of the angle between the lines, so those within about 1e-6
    // radians count as parallel.
    if (across.SquareNorm() < ZYREpsilon) return std::nullopt;
    return Dot(other.origin - origin, across) / across.SquareNorm();
}

// The second direction is normal x first, so that first x second points back along `normal`.
ZYRMathPlane::ZYRMathPlane(const ZYRMathPoint& origin, const ZYRMathVector& normal)
    : ZYRMathPlane(origin, AnyPerpendicular(normal), Cross(normal, AnyPerpendicular(normal))) {}

ZYRMathPlane::ZYRMathPlane(const ZYRMathPoint& origin, const ZYRMathVector& first, const ZYRMathVector& second)
    : _origin(origin) {
    const ZYRMath3x3Matrix frame = ZYRMath3x3Matrix(first, second, {}).Orthonormalized();
    _first = frame.Column(0);
    _second = frame.Column(1);
}

std::optional<ZYRMathPoint> ZYRMathPlane::Intersect(const ZYRMathLine& line) const {
    const double slope = Dot(line.direction, GetNormal());
    if (std::abs(slope) < ZYREpsilon) return std::nullopt;
    // The point may lie behind the line's origin: from 5 above the XY plane along +Z, the
    // parameter is -5.
    return line.PointAt(-SignedDistanceTo(line.origin) / slope);
}

std::optional<double> ZYRMathBox::Intersect(const ZYRMathLine& ray) const {
    if (IsEmpty()) return std::nullopt;
    // Entry starts at 0, so a box wholly behind the ray ends with `leave` below `enter`.
    double enter = 0, leave = Far;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ray.direction[i]) < ZYREpsilon) {
            if (ray.origin[i] < low[i] || ray.origin[i] > high[i]) return std::nullopt;
            continue;
        }
        const double a = (low[i] - ray.origin[i]) / ray.direction[i], b = (high[i] - ray.origin[i]) / ray.direction[i];
        // For a box from 0 to 2 in x and a ray from x = 5 along -X, a is 5 and b is 3: entry is 3,
        // exit 5.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

ZYRMathBox operator*(const ZYRMathTransformation& t, const ZYRMathBox& box) {
    ZYRMathBox result;
    if (box.IsEmpty()) return result;
    for (int corner = 0; corner < 8; ++corner)
        result.Extend(t * ZYRMathPoint((corner & 1 ? box.high : box.low).x, (corner & 2 ? box.high : box.low).y,
                                       (corner & 4 ? box.high : box.low).z));
    return result;
}
