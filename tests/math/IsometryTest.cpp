// Euler angles of a turn, and matrices brought back to rotations.
#include <gtest/gtest.h>

#include "math/Transformation.h"

namespace {

TEST(Isometry, EulerAnglesTurnAboutZThenXThenY) {
    const double a = 0.3, b = -0.2, c = 0.4;
    const ZYRMathTransformation turn(ZYRMath3x3Matrix::FromEuler({b, c, a}));
    const ZYRMathVector angles = turn.GetEulerAngles();
    EXPECT_NEAR(angles.x, a, 1e-12);
    EXPECT_NEAR(angles.y, b, 1e-12);
    EXPECT_NEAR(angles.z, c, 1e-12);
    // In the frame forward, left, up: a turn to the left is a positive a, one downwards a positive c.
    EXPECT_GT(ZYRMathTransformation(ZYRMath3x3Matrix::Rotation(ZYRMathK, 0.2)).GetEulerAngles().x, 0);
    EXPECT_GT((ZYRMath3x3Matrix::FromEuler({0, 0.2, 0}) * ZYRMathI).z * -1, 0);
}

TEST(Isometry, AMatrixIsMadeTheNearestRotationOrLeftAsItIs) {
    ZYRMathTransformation rotation(ZYRMath3x3Matrix::Rotation({1, 2, 3}, 0.7), {5, 6, 7});
    EXPECT_TRUE(rotation.IsIsometry());
    EXPECT_EQ(rotation.MakeIsometry(), ZYRMathTransformation::kAlreadyIsometry);

    ZYRMathTransformation skewed(ZYRMath3x3Matrix({1.1, 0.05, 0}, {0, 0.9, 0.02}, {0, 0, 1}), {1, 2, 3});
    EXPECT_FALSE(skewed.IsIsometry());
    EXPECT_EQ(skewed.MakeIsometry(), ZYRMathTransformation::kMadeIsometry);
    EXPECT_TRUE(skewed.IsIsometry());
    EXPECT_NEAR(skewed.GetMatrix().Determinant(), 1, 1e-9);
    EXPECT_EQ(skewed.GetVector(), ZYRMathVector(1, 2, 3));

    ZYRMathTransformation flat(ZYRMath3x3Matrix({1, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(flat.MakeIsometry(), ZYRMathTransformation::kSingular);
}

}  // namespace
