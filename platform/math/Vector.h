// Points, vectors and directions. Arithmetic is in double; the float kin are storage that converts both ways.
#pragma once

#include <cmath>

inline constexpr double ZYRPI = 3.14159265358979323846;
inline constexpr double ZYRPIBY2 = ZYRPI / 2;
inline constexpr double ZYR2PI = ZYRPI * 2;
/// Lengths below this count as zero.
inline constexpr double ZYREpsilon = 1e-12;

constexpr double ToRadians(double degrees) {
    return degrees * (ZYRPI / 180);
}
constexpr double ToDegrees(double radians) {
    return radians * (180 / ZYRPI);
}
/// The same angle in [-pi, pi].
inline double WrapAngle(double radians) {
    return std::remainder(radians, ZYR2PI);
}

/// A displacement: transformations turn it and do not move it.
struct ZYRMathVector {
    double x = 0, y = 0, z = 0;

    constexpr ZYRMathVector() = default;
    constexpr ZYRMathVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr double SquareNorm() const { return x * x + y * y + z * z; }
    double Norm() const { return std::sqrt(SquareNorm()); }
    /// The unit vector along this one; the null vector stays null.
    ZYRMathVector Normalized() const {
        const double norm = Norm();
        return norm > ZYREpsilon ? ZYRMathVector(x / norm, y / norm, z / norm) : ZYRMathVector();
    }
};

constexpr bool operator==(const ZYRMathVector& a, const ZYRMathVector& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr ZYRMathVector operator+(const ZYRMathVector& a, const ZYRMathVector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr ZYRMathVector operator-(const ZYRMathVector& a, const ZYRMathVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr ZYRMathVector operator-(const ZYRMathVector& v) {
    return {-v.x, -v.y, -v.z};
}
constexpr ZYRMathVector operator*(const ZYRMathVector& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr ZYRMathVector operator*(double s, const ZYRMathVector& v) {
    return v * s;
}
constexpr ZYRMathVector operator/(const ZYRMathVector& v, double s) {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr ZYRMathVector& operator+=(ZYRMathVector& a, const ZYRMathVector& b) {
    return a = a + b;
}
constexpr ZYRMathVector& operator-=(ZYRMathVector& a, const ZYRMathVector& b) {
    return a = a - b;
}
constexpr ZYRMathVector& operator*=(ZYRMathVector& v, double s) {
    return v = v * s;
}
constexpr ZYRMathVector& operator/=(ZYRMathVector& v, double s) {
    return v = v / s;
}

constexpr double Dot(const ZYRMathVector& a, const ZYRMathVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr ZYRMathVector Cross(const ZYRMathVector& a, const ZYRMathVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr ZYRMathVector Lerp(const ZYRMathVector& a, const ZYRMathVector& b, double t) {
    return a + (b - a) * t;
}
/// In [0, pi].
inline double AngleBetween(const ZYRMathVector& a, const ZYRMathVector& b) {
    return std::atan2(Cross(a, b).Norm(), Dot(a, b));
}
/// The part of `v` that is perpendicular to `unit`.
constexpr ZYRMathVector Reject(const ZYRMathVector& v, const ZYRMathVector& unit) {
    return v - unit * Dot(v, unit);
}
/// The turn about `unitAxis`, in [-pi, pi], that takes `a` to `b` as seen along that axis.
inline double SignedAngle(const ZYRMathVector& a, const ZYRMathVector& b, const ZYRMathVector& unitAxis) {
    return std::atan2(Dot(Cross(a, b), unitAxis), Dot(Reject(a, unitAxis), b));
}
/// Some unit vector at a right angle to `v`.
inline ZYRMathVector AnyPerpendicular(const ZYRMathVector& v) {
    return (std::abs(v.x) > std::abs(v.z) ? ZYRMathVector(-v.y, v.x, 0) : ZYRMathVector(0, -v.z, v.y)).Normalized();
}

inline constexpr ZYRMathVector ZYRMathI{1, 0, 0}, ZYRMathJ{0, 1, 0}, ZYRMathK{0, 0, 1};

/// A vector that is normalised when it is made; +X by default and for the null vector.
struct ZYRMathDirection : ZYRMathVector {
    constexpr ZYRMathDirection() : ZYRMathVector(ZYRMathI) {}
    ZYRMathDirection(const ZYRMathVector& v) : ZYRMathVector(v.Norm() > ZYREpsilon ? v.Normalized() : ZYRMathI) {}
    ZYRMathDirection(double x_, double y_, double z_) : ZYRMathDirection(ZYRMathVector(x_, y_, z_)) {}
};

/// A position: transformations turn and move it.
struct ZYRMathPoint {
    double x = 0, y = 0, z = 0;

    constexpr ZYRMathPoint() = default;
    constexpr ZYRMathPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit ZYRMathPoint(const ZYRMathVector& fromOrigin)
        : x(fromOrigin.x), y(fromOrigin.y), z(fromOrigin.z) {}

    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr ZYRMathVector AsVector() const { return {x, y, z}; }
};

constexpr bool operator==(const ZYRMathPoint& a, const ZYRMathPoint& b) {
    return a.AsVector() == b.AsVector();
}
constexpr ZYRMathVector operator-(const ZYRMathPoint& a, const ZYRMathPoint& b) {
    return a.AsVector() - b.AsVector();
}
constexpr ZYRMathPoint operator+(const ZYRMathPoint& p, const ZYRMathVector& v) {
    return ZYRMathPoint(p.AsVector() + v);
}
constexpr ZYRMathPoint operator-(const ZYRMathPoint& p, const ZYRMathVector& v) {
    return ZYRMathPoint(p.AsVector() - v);
}
constexpr ZYRMathPoint& operator+=(ZYRMathPoint& p, const ZYRMathVector& v) {
    return p = p + v;
}
constexpr ZYRMathPoint& operator-=(ZYRMathPoint& p, const ZYRMathVector& v) {
    return p = p - v;
}
constexpr ZYRMathPoint Lerp(const ZYRMathPoint& a, const ZYRMathPoint& b, double t) {
    return a + (b - a) * t;
}
inline double Distance(const ZYRMathPoint& a, const ZYRMathPoint& b) {
    return (a - b).Norm();
}

/// Three packed floats that stand for a `Wide`, as vertex arrays hold them.
template <class Wide>
struct ZYRMathPacked {
    float x = 0, y = 0, z = 0;

    constexpr ZYRMathPacked() = default;
    constexpr ZYRMathPacked(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr ZYRMathPacked(const Wide& v) : x(float(v.x)), y(float(v.y)), z(float(v.z)) {}
    constexpr operator Wide() const { return {x, y, z}; }
};
using ZYRMathVectorf = ZYRMathPacked<ZYRMathVector>;
using ZYRMathPointf = ZYRMathPacked<ZYRMathPoint>;
using ZYRMathDirectionf = ZYRMathPacked<ZYRMathDirection>;

/// A position, a size or a displacement on the screen or in a plane.
struct ZYRMathPoint2Df {
    float x = 0, y = 0;

    constexpr ZYRMathPoint2Df() = default;
    constexpr ZYRMathPoint2Df(double x_, double y_) : x(float(x_)), y(float(y_)) {}

    float Norm() const { return std::hypot(x, y); }
    constexpr bool operator==(const ZYRMathPoint2Df&) const = default;
    constexpr ZYRMathPoint2Df operator+(const ZYRMathPoint2Df& b) const { return {x + b.x, y + b.y}; }
    constexpr ZYRMathPoint2Df operator-(const ZYRMathPoint2Df& b) const { return {x - b.x, y - b.y}; }
    constexpr ZYRMathPoint2Df operator*(double s) const { return {x * s, y * s}; }
};
using ZYRMathVector2Df = ZYRMathPoint2Df;
