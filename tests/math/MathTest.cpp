/*
 * Checks transformations, rotations and intersections on cases with known answers, above all the
 * awkward ones: poles, opposite vectors and parallel lines.
 */
#include <gtest/gtest.h>

#include "math/Geometry.h"

namespace {

using Matrix = ZYRMath3x3Matrix;

bool Same(const Matrix& a, const Matrix& b) {
    return IsNear(ZYRMathTransformation(a), ZYRMathTransformation(b), 1e-8);
}

TEST(Transformation, AppliesItsRightOperandFirstAndDoesNotMoveVectors) {
    const ZYRMathTransformation turn(Matrix::Rotation(ZYRMathK, ZYRPIBY2)), shift(ZYRMathVector(10, 0, 0));
    // The shift acts first: the origin goes to (10, 0, 0), and the quarter turn takes it to (0,
    // 10, 0).
    EXPECT_LT(Distance((turn * shift) * ZYRMathPoint(), {0, 10, 0}), 1e-12);
    EXPECT_LT(((turn * shift) * ZYRMathI - ZYRMathJ).Norm(), 1e-12);

    const ZYRMathTransformation skewed({{2, 0, 1}, {0, 3, 0}, {1, 1, 4}}, {5, 6, 7});
    EXPECT_TRUE(IsNear(skewed.Inverse() * skewed, {}));
}

TEST(Rotation, EulerAnglesSurviveTheRoundTripEvenAtThePoles) {
    for (const ZYRMathVector angles :
         {ZYRMathVector(0.3, -1.1, 2.5), {-3, 0.2, -0.4}, {0.7, ZYRPIBY2, 0.2}, {0.7, -ZYRPIBY2, 0.2}}) {
        const Matrix m = Matrix::FromEuler(angles);
        EXPECT_TRUE(Same(m, Matrix::Rotation(ZYRMathK, angles.z) * Matrix::Rotation(ZYRMathJ, angles.y) *
                                Matrix::Rotation(ZYRMathI, angles.x)));
        // Matrices are compared, not angles, because at the poles different angles give the same
        // matrix.
        EXPECT_TRUE(Same(Matrix::FromEuler(m.ToEuler()), m));
    }
}

TEST(Rotation, JoinsOppositeVectorsAndTakesTheShortArc) {
    EXPECT_LT((Matrix::RotationBetween(ZYRMathJ, -ZYRMathJ) * ZYRMathJ + ZYRMathJ).Norm(), 1e-12);
    // From 3 to -3 radians the short way leads over pi, 0.28 rather than 6.
    EXPECT_TRUE(Same(Slerp(Matrix::Rotation(ZYRMathK, 3), Matrix::Rotation(ZYRMathK, -3), 0.5),
                     Matrix::Rotation(ZYRMathK, ZYRPI)));
}

TEST(Geometry, ParallelLinesMeetNothing) {
    const ZYRMathLine ray{{0, 0, 5}, ZYRMathI};
    EXPECT_FALSE(ZYRMathPlane().Intersect(ray));
    EXPECT_FALSE(ray.NearestParameter({{}, ZYRMathI}));
    EXPECT_EQ(ray.NearestParameter({{7, 3, 0}, ZYRMathJ}), 7);
    // The ray runs at z = 5 and enters this box at x = 2; the next box ends at z = 4, below it.
    EXPECT_EQ((ZYRMathBox{{2, -1, 0}, {4, 1, 6}}.Intersect(ray)), 2);
    EXPECT_FALSE((ZYRMathBox{{2, -1, 0}, {4, 1, 4}}.Intersect(ray)));
}

}  // namespace
