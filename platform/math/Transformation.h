// Matrices, affine transformations and axis systems. `A * B` applies B first; angles are radians, right-handed.
#pragma once

#include <array>

#include "math/Vector.h"

/// A linear map, held as the images of X, Y and Z. The identity by default.
class ZYRMath3x3Matrix {
public:
    constexpr ZYRMath3x3Matrix() = default;
    constexpr ZYRMath3x3Matrix(const ZYRMathVector& first, const ZYRMathVector& second, const ZYRMathVector& third)
        : _columns{first, second, third} {}

    /// `axis` need not be a unit vector; a null one gives the identity.
    static ZYRMath3x3Matrix Rotation(const ZYRMathVector& axis, double angle);
    /// The shortest turn that takes the direction of `from` to that of `to`.
    static ZYRMath3x3Matrix RotationBetween(const ZYRMathVector& from, const ZYRMathVector& to);
    /// Rz(angles.z) * Ry(angles.y) * Rx(angles.x).
    static ZYRMath3x3Matrix FromEuler(const ZYRMathVector& angles);
    static constexpr ZYRMath3x3Matrix Scaling(double x, double y, double z) {
        return {{x, 0, 0}, {0, y, 0}, {0, 0, z}};
    }
    static constexpr ZYRMath3x3Matrix Scaling(double factor) { return Scaling(factor, factor, factor); }

    constexpr const ZYRMathVector& Column(int i) const { return _columns[i]; }
    constexpr ZYRMathVector& Column(int i) { return _columns[i]; }
    constexpr ZYRMathVector Row(int i) const { return {_columns[0][i], _columns[1][i], _columns[2][i]}; }
    constexpr double operator()(int row, int column) const { return _columns[column][row]; }
    constexpr double& operator()(int row, int column) { return _columns[column][row]; }

    constexpr double Determinant() const { return Dot(_columns[0], Cross(_columns[1], _columns[2])); }
    constexpr ZYRMath3x3Matrix Transposed() const { return {Row(0), Row(1), Row(2)}; }
    /// The identity for a singular matrix.
    ZYRMath3x3Matrix Inverse() const;
    /// The rotation that keeps the first column's direction and the plane of the first two: removes scale and drift.
    ZYRMath3x3Matrix Orthonormalized() const;
    /// Of a rotation: the inverse of FromEuler, with y in [-pi/2, pi/2].
    ZYRMathVector ToEuler() const;
    /// Of a rotation: its axis times its angle, the angle in [0, pi].
    ZYRMathVector ToRotationVector() const;

    constexpr bool operator==(const ZYRMath3x3Matrix&) const = default;
    constexpr ZYRMathVector operator*(const ZYRMathVector& v) const {
        return _columns[0] * v.x + _columns[1] * v.y + _columns[2] * v.z;
    }
    constexpr ZYRMath3x3Matrix operator*(const ZYRMath3x3Matrix& b) const {
        return {*this * b._columns[0], *this * b._columns[1], *this * b._columns[2]};
    }

private:
    ZYRMathVector _columns[3] = {ZYRMathI, ZYRMathJ, ZYRMathK};
};

/// A rotation as a unit quaternion.
struct ZYRMathQuaternion {
    double w = 1, x = 0, y = 0, z = 0;

    static ZYRMathQuaternion FromMatrix(const ZYRMath3x3Matrix& rotation);
    ZYRMath3x3Matrix ToMatrix() const;
};

/// The rotation at `t` in [0, 1] on the shortest arc from `a` to `b`.
ZYRMathQuaternion Slerp(const ZYRMathQuaternion& a, const ZYRMathQuaternion& b, double t);
ZYRMath3x3Matrix Slerp(const ZYRMath3x3Matrix& a, const ZYRMath3x3Matrix& b, double t);

/// An origin and three directions; the world's by default.
struct ZYRMathAxis {
    ZYRMathPoint origin;
    ZYRMathVector first = ZYRMathI, second = ZYRMathJ, third = ZYRMathK;

    constexpr const ZYRMathVector& Direction(int i) const { return i == 0 ? first : i == 1 ? second : third; }
    constexpr bool operator==(const ZYRMathAxis&) const = default;
};

/// p -> matrix * p + vector. The identity by default.
class ZYRMathTransformation {
public:
    constexpr ZYRMathTransformation() = default;
    constexpr ZYRMathTransformation(const ZYRMath3x3Matrix& matrix, const ZYRMathVector& vector)
        : _matrix(matrix), _vector(vector) {}
    constexpr explicit ZYRMathTransformation(const ZYRMath3x3Matrix& matrix) : _matrix(matrix) {}
    constexpr explicit ZYRMathTransformation(const ZYRMathVector& translation) : _vector(translation) {}
    /// Takes the world's axis system to `axis`.
    constexpr explicit ZYRMathTransformation(const ZYRMathAxis& axis)
        : _matrix(axis.first, axis.second, axis.third), _vector(axis.origin.AsVector()) {}

    /// Applies `matrix` with `centre` held still.
    static constexpr ZYRMathTransformation About(const ZYRMathPoint& centre, const ZYRMath3x3Matrix& matrix) {
        return {matrix, centre.AsVector() - matrix * centre.AsVector()};
    }
    static ZYRMathTransformation Rotation(const ZYRMathPoint& centre, const ZYRMathVector& axis, double angle) {
        return About(centre, ZYRMath3x3Matrix::Rotation(axis, angle));
    }

    constexpr const ZYRMath3x3Matrix& GetMatrix() const { return _matrix; }
    constexpr void SetMatrix(const ZYRMath3x3Matrix& matrix) { _matrix = matrix; }
    constexpr const ZYRMathVector& GetVector() const { return _vector; }
    constexpr void SetVector(const ZYRMathVector& vector) { _vector = vector; }
    /// The translation, as the image of the origin.
    constexpr ZYRMathPoint GetOrigin() const { return ZYRMathPoint(_vector); }
    constexpr void SetOrigin(const ZYRMathPoint& origin) { _vector = origin.AsVector(); }
    constexpr ZYRMathAxis ToAxis() const {
        return {GetOrigin(), _matrix.Column(0), _matrix.Column(1), _matrix.Column(2)};
    }

    /// The matrix column after column, then the translation.
    std::array<double, 12> GetCoefficients() const;
    void SetCoefficients(const std::array<double, 12>& coefficients);

    ZYRMathTransformation Inverse() const {
        const ZYRMath3x3Matrix inverse = _matrix.Inverse();
        return {inverse, -(inverse * _vector)};
    }
    /// Faster than Inverse, for a rotation and a translation only.
    constexpr ZYRMathTransformation RigidInverse() const {
        const ZYRMath3x3Matrix inverse = _matrix.Transposed();
        return {inverse, -(inverse * _vector)};
    }

    /// (a, b, c) for a matrix Rz(a) * Ry(c) * Rx(b): the turn about Z, then those about X and Y, in radians.
    ZYRMathVector GetEulerAngles() const;
    /// Whether the matrix keeps lengths and angles: orthonormal, within `tolerance`.
    bool IsIsometry(double tolerance = 1e-9) const;
    /// Replaces the matrix by the nearest rotation of its own hand, keeping the translation. kMadeIsometry when done,
    /// kAlreadyIsometry when there was nothing to do, kSingular when no rotation fits.
    enum IsometryCode { kMadeIsometry = 0, kSingular = 1, kAlreadyIsometry = 3 };
    int MakeIsometry();

    constexpr bool operator==(const ZYRMathTransformation&) const = default;
    constexpr ZYRMathPoint operator*(const ZYRMathPoint& p) const {
        return ZYRMathPoint(_matrix * p.AsVector() + _vector);
    }
    constexpr ZYRMathVector operator*(const ZYRMathVector& v) const { return _matrix * v; }
    constexpr ZYRMathTransformation operator*(const ZYRMathTransformation& b) const {
        return {_matrix * b._matrix, _matrix * b._vector + _vector};
    }
    constexpr ZYRMathAxis operator*(const ZYRMathAxis& axis) const {
        return (*this * ZYRMathTransformation(axis)).ToAxis();
    }

private:
    ZYRMath3x3Matrix _matrix;
    ZYRMathVector _vector;
};

/// The rigid pose at `t` in [0, 1]: the rotation on the shortest arc, the translation on the straight line.
ZYRMathTransformation Interpolate(const ZYRMathTransformation& a, const ZYRMathTransformation& b, double t);
/// Whether no coefficient differs by more than `tolerance`.
bool IsNear(const ZYRMathTransformation& a, const ZYRMathTransformation& b, double tolerance = 1e-9);
