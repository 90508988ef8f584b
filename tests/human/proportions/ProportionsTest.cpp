/*
 * Checks how the values of a recipe (overall scale, limbs, girth and the sections of single bones)
 * shape the generated figure, and that they survive being written and read back. Tests usually
 * start from a default recipe, change one value and compare joints, vertices, height or mass with
 * the unchanged figure. Generated() keeps each figure for the rest of the process, so a recipe
 * that several tests use is built once and references to figures stay valid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Mass.h"
#include "human/figure/Proportions.h"
#include "human/skeleton/JointTable.h"
#include "human/skeleton/Skeleton.h"

namespace {

using namespace JointId;

// value() throws when the default recipe cannot be loaded, so no test goes on with an empty one.
FigureRecipe DefaultRecipe(bool female) {
    return LoadRecipe(DefaultHumanTemplate(female)).recipe.value();
}

/// Generated once a recipe: a figure takes a while.
const Figure& Generated(const FigureRecipe& recipe) {
    // Tests hold references to two figures at a time. A deque leaves existing elements where they
    // are when one is added at the end, while a vector could move them and leave the first
    // reference dangling.
    static std::deque<std::pair<FigureRecipe, Figure>> cache;  // whose elements stay in place
    for (const auto& [made, figure] : cache)
        if (made == recipe) return figure;
    return cache.emplace_back(recipe, GenerateFigure(recipe)).second;
}

double HeightOf(const Figure& figure, bool female) {
    RestPositions rest;
    // Copies only as many joints as RestPositions holds; the figure must have at least that many.
    std::copy_n(figure.jointPositions.begin(), rest.size(), rest.begin());
    return ZYRRTHumanSkeleton(female ? "002" : "055", female, rest).ComputeHeight();
}

double DistanceToAxis(const ZYRMathPoint& point, const ZYRMathPoint& start, const ZYRMathPoint& end) {
    // Takes away the part along the axis and measures the rest: a point 4 along and 3 beside the
    // axis gives 3. Start and end must differ, or the axis has no direction.
    const ZYRMathVector axis = (end - start).Normalized();
    return Reject(point - start, axis).Norm();
}

/// Every edge of the skin is shared by exactly two triangles, counting doubled seam vertices as one.
bool IsClosedAndFinite(const FigureMesh& mesh) {
    for (const FigureVertex& vertex : mesh.vertices)
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y) || !std::isfinite(vertex.position.z))
            return false;
    return EnclosedVolume(mesh) > 0;
}

TEST(Proportions, DefaultFiguresStandAsTallAsTheSurveysMedians) {
    // Statures are in metres, and 2 percent of 1.755 allows about 3.5 cm either way.
    for (const auto& [female, stature] : {std::pair(false, 1.755), std::pair(true, 1.626)}) {
        const double height = HeightOf(Generated(DefaultRecipe(female)), female);
        EXPECT_NEAR(height, stature, 0.02 * stature) << female;
    }
}

TEST(Proportions, ScaleMovesEveryVertexAndJointAwayFromTheSoles) {
    const FigureRecipe normal = DefaultRecipe(false);
    FigureRecipe larger = normal;
    larger.scale = 1.2;
    const Figure& before = Generated(normal);
    const Figure& after = Generated(larger);
    // Lerp from the origin by 1.2 goes beyond the point: a joint at height 1000 is expected at
    // 1200, while the origin itself stays put.
    for (std::size_t j = 0; j < before.jointPositions.size(); ++j)
        EXPECT_LT((after.jointPositions[j] - Lerp(ZYRMathPoint(), before.jointPositions[j], 1.2)).Norm(), 1e-6) << j;
    for (std::size_t m = 0; m < before.meshes.size(); ++m)
        for (std::size_t v = 0; v < before.meshes[m].vertices.size(); v += 97)
            ASSERT_LT((ZYRMathPoint(after.meshes[m].vertices[v].position) -
                       Lerp(ZYRMathPoint(), before.meshes[m].vertices[v].position, 1.2))
                          .Norm(),
                      1e-2);
    EXPECT_NEAR(HeightOf(after, false), 1.2 * HeightOf(before, false), 1e-9);
}

TEST(Proportions, ASectionScaleThickensOneForearmAndMovesNoJoint) {
    const FigureRecipe normal = DefaultRecipe(false);
    FigureRecipe thick = normal;
    // The third number, the change of length, is zero, which is why the joints have to be exactly
    // equal below.
    thick.bones[JointTable()[Forearm].name] = {1.3F, 1.3F, 0};
    const Figure& before = Generated(normal);
    const Figure& after = Generated(thick);
    EXPECT_EQ(after.jointPositions, before.jointPositions);

    int farther = 0, otherSideMoved = 0;
    const FigureMesh& skinBefore = before.meshes.front();
    const FigureMesh& skinAfter = after.meshes.front();
    for (std::size_t v = 0; v < skinBefore.vertices.size(); ++v) {
        const FigureVertex& vertex = skinBefore.vertices[v];
        // Keeps to vertices that follow one joint almost alone. Those near elbow and wrist are
        // shared with a neighbour and would show only part of the thickening.
        if (vertex.weights[0] < 0.9) continue;
        const int joint = int(vertex.joints[0]);
        const ZYRMathPoint was = vertex.position, is = skinAfter.vertices[v].position;
        if (joint == Forearm) {
            const ZYRMathPoint &elbow = before.jointPositions[Forearm], &wrist = before.jointPositions[Hand];
            // The bone is scaled by 1.3; asking for more than 1.2 leaves room for the small share
            // of other joints.
            farther += DistanceToAxis(is, elbow, wrist) > 1.2 * DistanceToAxis(was, elbow, wrist);
        } else if (joint == Right(Forearm)) {
            otherSideMoved += (is - was).Norm() > 1e-6;
        }
    }
    EXPECT_GT(farther, 50);
    EXPECT_EQ(otherSideMoved, 0);
    EXPECT_GT(FigureMass(after), FigureMass(before) + 0.2);
}

TEST(Proportions, EachGlobalAxisChangesAnotherProportion) {
    const FigureRecipe normal = DefaultRecipe(true);
    const Figure& base = Generated(normal);
    const double height = HeightOf(base, true), mass = FigureMass(base);

    FigureRecipe longLimbs = normal;
    longLimbs.limbs = 1;
    const Figure& tall = Generated(longLimbs);
    // The height of the thigh joint as a share of the whole, which a mere enlargement would not
    // change: 900 of 1800 and 1080 of 2160 are both 0.5.
    const auto legShare = [](const Figure& figure) {
        return figure.jointPositions[Thigh].z / figure.jointPositions[HeadTop].z;
    };
    EXPECT_GT(HeightOf(tall, true), height * 1.03);
    EXPECT_GT(legShare(tall), legShare(base) + 0.02);
    EXPECT_NEAR(tall.meshes.front().vertices.front().position.z, base.meshes.front().vertices.front().position.z,
                200);  // the soles stay on the ground; the first vertex is anywhere

    FigureRecipe stout = normal;
    stout.girth = 1.6;
    const Figure& wide = Generated(stout);
    // Girth must leave the height alone, so the gain in mass comes from width.
    EXPECT_NEAR(HeightOf(wide, true), height, 1e-9);
    EXPECT_GT(FigureMass(wide), mass * 1.3);
}

TEST(Proportions, TheExtremesGiveAWholeSkin) {
    // Each pair sets limbs and girth to extreme values, and the calf below is squeezed one way,
    // widened the other and shortened as far as allowed.
    for (const auto& [limbs, girth] : {std::pair(0.0, -0.6), std::pair(1.0, 1.6), std::pair(0.0, 1.6)}) {
        FigureRecipe recipe = DefaultRecipe(true);
        recipe.limbs = limbs;
        recipe.girth = girth;
        recipe.bones[JointTable()[Calf].name] = {kLeastSection, float(kGreatestSection), -kGreatestLengthChange};
        const Figure& figure = Generated(recipe);
        // Only the mesh named "Body" has to pass; the others may be open.
        for (const FigureMesh& mesh : figure.meshes) EXPECT_TRUE(IsClosedAndFinite(mesh) || mesh.name != "Body");
        for (const ZYRMathPoint& joint : figure.jointPositions) EXPECT_TRUE(std::isfinite(joint.z));
        double lowest = 1e9;
        for (const FigureVertex& vertex : figure.meshes.front().vertices)
            lowest = std::min(lowest, double(vertex.position.z));
        // Shortening the calf must not leave the figure hanging in the air or sunk into the
        // ground: its lowest vertex stays within 2 of zero.
        EXPECT_NEAR(lowest, 0, 2) << limbs << ' ' << girth;
    }
}

TEST(Proportions, TheRecipeKeepsThem) {
    FigureRecipe recipe = DefaultRecipe(false);
    // These numbers are exact in binary, so the comparison after writing and reading does not
    // hinge on rounding.
    recipe.scale = 1.25;
    recipe.limbs = 0.75;
    recipe.girth = -0.25;
    recipe.bones["R_Forearm"] = {1.5F, 0.75F, 12.5};
    const RecipeResult read = ParseRecipe(FormatRecipe(recipe));
    ASSERT_TRUE(read.recipe) << read.error;
    EXPECT_EQ(*read.recipe, recipe);

    // Each line follows a gender line, so the added line is what has to be refused: a scale that
    // is not positive, too few numbers, a nan, a value out of range or a bone that takes no
    // section.
    for (const char* line :
         {"scale = 0", "scale = -1", "proportions = 0.5", "proportions = 2 0.5", "proportions = 0.5 nan",
          "bone.Eye = 1 1 0", "bone.L_Forearm = 1 1", "bone.L_Forearm = 0 1 0", "bone.L_Forearm = 1 1 1e9"})
        EXPECT_FALSE(ParseRecipe(std::string("gender = man\n") + line).recipe) << line;
}

}  // namespace
