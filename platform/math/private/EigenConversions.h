// Conversions between the platform's value types and Eigen's.
#pragma once

#include <Eigen/Geometry>

#include "math/Transformation.h"

// Carries vectors, points, matrices and transformations over to Eigen and back, field by field and
// column by column, so that neither library's storage order matters.
inline Eigen::Vector3d ToEigen(const ZYRMathVector& v) {
    return {v.x, v.y, v.z};
}
inline Eigen::Vector3d ToEigen(const ZYRMathPoint& p) {
    return {p.x, p.y, p.z};
}
inline Eigen::Matrix3d ToEigen(const ZYRMath3x3Matrix& m) {
    Eigen::Matrix3d result;
    for (int i = 0; i < 3; ++i) result.col(i) = ToEigen(m.Column(i));
    return result;
}
inline Eigen::Isometry3d ToEigen(const ZYRMathTransformation& t) {
    Eigen::Isometry3d result = Eigen::Isometry3d::Identity();
    // Isometry3d takes this matrix as a pure rotation, as its inverse is computed by transposing;
    // a scaled one would give a wrong inverse.
    result.linear() = ToEigen(t.GetMatrix());
    result.translation() = ToEigen(t.GetVector());
    return result;
}

inline ZYRMathVector ToVector(const Eigen::Vector3d& v) {
    return {v.x(), v.y(), v.z()};
}
inline ZYRMath3x3Matrix ToMatrix(const Eigen::Matrix3d& m) {
    return {ToVector(m.col(0)), ToVector(m.col(1)), ToVector(m.col(2))};
}
