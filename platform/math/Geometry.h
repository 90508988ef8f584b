// Lines, planes and boxes.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "math/Transformation.h"

/// An unbounded line, or a ray from `origin`. Parameters are distances along it.
struct ZYRMathLine {
    ZYRMathPoint origin;
    ZYRMathDirection direction;

    ZYRMathPoint PointAt(double parameter) const { return origin + direction * parameter; }
    double ParameterOf(const ZYRMathPoint& point) const { return Dot(point - origin, direction); }
    ZYRMathPoint Project(const ZYRMathPoint& point) const { return PointAt(ParameterOf(point)); }
    double DistanceTo(const ZYRMathPoint& point) const { return Distance(point, Project(point)); }
    /// The parameter of this line's point nearest to `other`; none when they are parallel.
    std::optional<double> NearestParameter(const ZYRMathLine& other) const;
};

inline ZYRMathLine operator*(const ZYRMathTransformation& t, const ZYRMathLine& line) {
    return {t * line.origin, t * line.direction};
}

/// A plane with two orthonormal directions, which give its points coordinates. The XY plane by default.
class ZYRMathPlane {
public:
    struct Coordinates {
        double u = 0, v = 0;
    };

    ZYRMathPlane() = default;
    ZYRMathPlane(const ZYRMathPoint& origin, const ZYRMathVector& normal);
    /// `second` is made perpendicular to `first`.
    ZYRMathPlane(const ZYRMathPoint& origin, const ZYRMathVector& first, const ZYRMathVector& second);

    const ZYRMathPoint& GetOrigin() const { return _origin; }
    ZYRMathVector GetNormal() const { return Cross(_first, _second); }
    double SignedDistanceTo(const ZYRMathPoint& point) const { return Dot(point - _origin, GetNormal()); }
    Coordinates Project(const ZYRMathPoint& point) const {
        return {Dot(point - _origin, _first), Dot(point - _origin, _second)};
    }
    ZYRMathPoint PointAt(const Coordinates& at) const { return _origin + _first * at.u + _second * at.v; }
    /// None when the line is parallel to the plane.
    std::optional<ZYRMathPoint> Intersect(const ZYRMathLine& line) const;

private:
    ZYRMathPoint _origin;
    ZYRMathVector _first = ZYRMathI, _second = ZYRMathJ;
};

/// An axis-aligned box, empty until it is extended.
struct ZYRMathBox {
    static constexpr double Far = std::numeric_limits<double>::max();
    ZYRMathPoint low{Far, Far, Far}, high{-Far, -Far, -Far};

    constexpr bool IsEmpty() const { return low.x > high.x; }
    constexpr ZYRMathPoint Center() const { return IsEmpty() ? ZYRMathPoint() : Lerp(low, high, 0.5); }
    constexpr ZYRMathVector Size() const { return IsEmpty() ? ZYRMathVector() : high - low; }
    /// Of the sphere through its corners.
    double Radius() const { return Size().Norm() / 2; }

    constexpr void Extend(const ZYRMathPoint& p) { Extend(ZYRMathBox{p, p}); }
    constexpr void Extend(const ZYRMathBox& box) {
        low = {std::min(low.x, box.low.x), std::min(low.y, box.low.y), std::min(low.z, box.low.z)};
        high = {std::max(high.x, box.high.x), std::max(high.y, box.high.y), std::max(high.z, box.high.z)};
    }
    constexpr bool Overlaps(const ZYRMathBox& box) const {
        return low.x <= box.high.x && box.low.x <= high.x && low.y <= box.high.y && box.low.y <= high.y &&
               low.z <= box.high.z && box.low.z <= high.z;
    }
    constexpr bool Contains(const ZYRMathPoint& p) const { return Overlaps({p, p}); }
    /// The parameter at which `ray` enters the box (0 when it starts inside); none when it misses.
    std::optional<double> Intersect(const ZYRMathLine& ray) const;
};

/// The box around the transformed corners of `box`.
ZYRMathBox operator*(const ZYRMathTransformation& t, const ZYRMathBox& box);
