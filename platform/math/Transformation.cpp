/*
 * Builds rotations, takes them apart and repairs matrices that have drifted from being rotations.
 * Quaternions and the singular value decomposition go through Eigen, while the rest works on the
 * matrix columns directly. Blending two poses passes from matrix to quaternion and back, so it
 * expects rotations and drops any scale.
 */
#include "math/Transformation.h"

#include <algorithm>

#include "math/private/EigenConversions.h"

namespace {

Eigen::Quaterniond ToEigen(const ZYRMathQuaternion& q) {
    return {q.w, q.x, q.y, q.z};
}
ZYRMathQuaternion ToQuaternion(const Eigen::Quaterniond& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace

ZYRMath3x3Matrix ZYRMath3x3Matrix::Rotation(const ZYRMathVector& axis, double angle) {
    const ZYRMathVector n = axis.Normalized();
    if (n == ZYRMathVector()) return {};
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' formula: the part along `n` stays and the rest turns. A quarter turn about Z
    // takes X to Y.
    const auto turned = [&](const ZYRMathVector& v) { return v * c + Cross(n, v) * s + n * (Dot(n, v) * (1 - c)); };
    return {turned(ZYRMathI), turned(ZYRMathJ), turned(ZYRMathK)};
}

ZYRMath3x3Matrix ZYRMath3x3Matrix::RotationBetween(const ZYRMathVector& from, const ZYRMathVector& to) {
    const ZYRMathVector a = from.Normalized(), b = to.Normalized();
    const ZYRMathVector axis = Cross(a, b);
    if (axis.Norm() > 1e-9) return Rotation(axis, AngleBetween(a, b));
    // The cross product vanishes for parallel and for opposite directions alike. The dot product
    // tells them apart, and an opposite pair gets a half turn about an arbitrary perpendicular.
    return Dot(a, b) < 0 ? Rotation(AnyPerpendicular(a), ZYRPI) : ZYRMath3x3Matrix();
}

ZYRMath3x3Matrix ZYRMath3x3Matrix::FromEuler(const ZYRMathVector& angles) {
    const double cx = std::cos(angles.x), sx = std::sin(angles.x);
    const double cy = std::cos(angles.y), sy = std::sin(angles.y);
    const double cz = std::cos(angles.z), sz = std::sin(angles.z);
    return {{cz * cy, sz * cy, -sy},
            {cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx},
            {cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx}};
}

// The hypotenuse is the cosine of y without its sign, which keeps y within a quarter turn of 0. At
// y = 90 degrees only x - z can be recovered: FromEuler of (30, 90, 10) degrees comes back as (20,
// 90, 0).
ZYRMathVector ZYRMath3x3Matrix::ToEuler() const {
    const ZYRMath3x3Matrix& m = *this;
    const double cy = std::hypot(m(0, 0), m(1, 0));
    const double y = std::atan2(-m(2, 0), cy);
    // At the poles X and Z turn about the same line: give the whole turn to X.
    if (cy < 1e-9) return {std::atan2(-m(1, 2), m(1, 1)), y, 0};
    return {std::atan2(m(2, 1), m(2, 2)), y, std::atan2(m(1, 0), m(0, 0))};
}

ZYRMathVector ZYRMath3x3Matrix::ToRotationVector() const {
    const Eigen::AngleAxisd turn(::ToEigen(*this));
    return ToVector(turn.axis()) * turn.angle();
}

ZYRMath3x3Matrix ZYRMath3x3Matrix::Inverse() const {
    const double determinant = Determinant();
    // Zero, subnormal, infinite and NaN determinants all give the identity, so a caller cannot
    // tell from the result that the inversion failed.
    if (!std::isnormal(determinant)) return {};
    const auto& [a, b, c] = _columns;
    return ZYRMath3x3Matrix(Cross(b, c) / determinant, Cross(c, a) / determinant, Cross(a, b) / determinant)
        .Transposed();
}

ZYRMath3x3Matrix ZYRMath3x3Matrix::Orthonormalized() const {
    const ZYRMathDirection first = _columns[0];
    ZYRMathVector second = Reject(_columns[1], first).Normalized();
    // The second column was null or parallel to the first, so any perpendicular serves. The third
    // input column is not read, and the cross product makes the result right-handed even for a
    // mirrored input.
    if (second == ZYRMathVector()) second = AnyPerpendicular(first);
    return {first, second, Cross(first, second)};
}

ZYRMathQuaternion ZYRMathQuaternion::FromMatrix(const ZYRMath3x3Matrix& rotation) {
    return ToQuaternion(Eigen::Quaterniond(::ToEigen(rotation)).normalized());
}

ZYRMath3x3Matrix ZYRMathQuaternion::ToMatrix() const {
    // The leading :: is needed because this member hides the free function of the same name.
    return ::ToMatrix(ToEigen(*this).normalized().toRotationMatrix());
}

ZYRMathQuaternion Slerp(const ZYRMathQuaternion& a, const ZYRMathQuaternion& b, double t) {
    // q and -q are the same rotation; Eigen flips the sign where needed to take the shorter arc.
    return ToQuaternion(ToEigen(a).slerp(t, ToEigen(b)));
}

ZYRMath3x3Matrix Slerp(const ZYRMath3x3Matrix& a, const ZYRMath3x3Matrix& b, double t) {
    return Slerp(ZYRMathQuaternion::FromMatrix(a), ZYRMathQuaternion::FromMatrix(b), t).ToMatrix();
}

std::array<double, 12> ZYRMathTransformation::GetCoefficients() const {
    std::array<double, 12> coefficients{};
    // Column by column: i = 5 is row 2 of column 1. SetCoefficients relies on the same order.
    for (int i = 0; i < 9; ++i) coefficients[i] = _matrix(i % 3, i / 3);
    for (int i = 0; i < 3; ++i) coefficients[9 + i] = _vector[i];
    return coefficients;
}

void ZYRMathTransformation::SetCoefficients(const std::array<double, 12>& coefficients) {
    for (int i = 0; i < 9; ++i) _matrix(i % 3, i / 3) = coefficients[i];
    for (int i = 0; i < 3; ++i) _vector[i] = coefficients[9 + i];
}

ZYRMathTransformation Interpolate(const ZYRMathTransformation& a, const ZYRMathTransformation& b, double t) {
    return {Slerp(a.GetMatrix(), b.GetMatrix(), t), Lerp(a.GetVector(), b.GetVector(), t)};
}

bool IsNear(const ZYRMathTransformation& a, const ZYRMathTransformation& b, double tolerance) {
    // One tolerance serves both the matrix entries and the translation, whatever the unit of
    // length.
    return std::ranges::equal(a.GetCoefficients(), b.GetCoefficients(),
                              [=](double x, double y) { return std::abs(x - y) <= tolerance; });
}

ZYRMathVector ZYRMathTransformation::GetEulerAngles() const {
    const ZYRMathVector euler = _matrix.ToEuler();
    // Reorders (x, y, z) to (z, x, y): turns of 10, 20 and 30 degrees about X, Y and Z come back
    // as (30, 10, 20).
    return {euler.z, euler.x, euler.y};
}

bool ZYRMathTransformation::IsIsometry(double tolerance) const {
    // The entries are the dot products of the columns, so a mirror passes too; the determinant's
    // sign is not looked at.
    const ZYRMath3x3Matrix product = _matrix.Transposed() * _matrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (std::abs(product(row, column) - (row == column ? 1 : 0)) > tolerance) return false;
        }
    }
    return true;
}

int ZYRMathTransformation::MakeIsometry() {
    if (IsIsometry()) return kAlreadyIsometry;
    // The determinant grows with the cube of a uniform scale, so a scale of 0.00005 (1.25e-13) is
    // already refused and the matrix stays as it was.
    if (std::abs(_matrix.Determinant()) < 1e-12) return kSingular;
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(::ToEigen(_matrix), Eigen::ComputeFullU | Eigen::ComputeFullV);
    // Leaving out the singular values removes stretch and shear: a scaling by (2, 1, 1) becomes
    // the identity.
    Eigen::Matrix3d nearest = svd.matrixU() * svd.matrixV().transpose();
    if (nearest.determinant() * _matrix.Determinant() < 0) {
        Eigen::Matrix3d u = svd.matrixU();
        // Eigen sorts the singular values in decreasing order, so the last column is the one whose
        // flip strays least from the matrix.
        u.col(2) = -u.col(2);
        nearest = u * svd.matrixV().transpose();
    }
    for (int column = 0; column < 3; ++column) {
        _matrix.Column(column) = {nearest(0, column), nearest(1, column), nearest(2, column)};
    }
    return kMadeIsometry;
}
