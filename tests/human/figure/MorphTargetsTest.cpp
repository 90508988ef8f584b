/*
 * Checks that blending precomputed body types gives nearly the figure that full generation gives.
 * One dressed man is the base for the targets; a weighted recipe then goes both through Mix and
 * through GenerateFigure, and the two results are compared by mesh boxes, joints and mass. Boxes
 * stand in for single vertices there, while the unweighted mix is held to its generated figure
 * vertex by vertex.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Mass.h"
#include "human/figure/MorphTargets.h"
#include "math/Geometry.h"

namespace {

// The morphs the targets are made for; a recipe that also weights "aged" is refused by Serves.
const std::vector<std::string> kBodyTypes = {"bodybuilded", "obese", "starved"};

FigureRecipe ParametricMan() {
    HumanTemplate body =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    body.iso_params = defaultIsoParams(0, 2);
    // Comes after the assignment above, which would replace the clothes along with the other
    // parameters.
    body.iso_params->SetClothes("clothsets.Casual");
    return LoadRecipe(body).recipe.value();
}

/// The farthest that a vertex of `a` lies from the same vertex of `b`, in millimetres, over every mesh.
double Farthest(const Figure& a, const Figure& b) {
    // The counts of `a` index both figures, so `b` needs at least as many meshes and vertices.
    // Without vertices the result is 0.
    double farthest = 0;
    for (std::size_t m = 0; m < a.meshes.size(); ++m)
        for (std::size_t v = 0; v < a.meshes[m].vertices.size(); ++v)
            farthest = std::max(farthest, Distance(a.meshes[m].vertices[v].position, b.meshes[m].vertices[v].position));
    return farthest;
}

/// How far the boxes around the same mesh of two figures lie apart, at the farthest corner, in millimetres.
double BoxesApart(const FigureMesh& a, const FigureMesh& b) {
    const auto box = [](const FigureMesh& mesh) {
        ZYRMathBox bounds;
        for (const FigureVertex& vertex : mesh.vertices) bounds.Extend(vertex.position);
        return bounds;
    };
    const ZYRMathBox x = box(a), y = box(b);
    return std::max(Distance(x.low, y.low), Distance(x.high, y.high));
}

TEST(MorphTargets, MixTheBodyTypesCloseToTheGeneratedBodyWithItsTopology) {
    const FigureRecipe man = ParametricMan();
    const std::optional<MorphTargets> targets = MorphTargets::Make(man, kBodyTypes);
    // Fatal, because the optional is dereferenced from here on.
    ASSERT_TRUE(targets) << "the body types keep the topology of the dressed man";

    EXPECT_TRUE(targets->Serves(man));
    FigureRecipe typed = man;
    typed.morphs["bodybuilded"] = 0.6;
    typed.morphs["obese"] = 0.3;
    EXPECT_TRUE(targets->Serves(typed));
    FigureRecipe older = typed;
    older.morphs["aged"] = 0.5;
    EXPECT_FALSE(targets->Serves(older)) << "another morph";
    FigureRecipe woman = typed;
    woman.gender = 1;
    EXPECT_FALSE(targets->Serves(woman));

    const Figure generated = GenerateFigure(typed), mixed = targets->Mix(typed), plain = targets->Mix(man);
    EXPECT_EQ(Farthest(plain, GenerateFigure(man)), 0) << "at the weights it was made at, exactly";
    // Fatal, because the loop indexes both figures by the count of the mixed one.
    ASSERT_EQ(mixed.meshes.size(), generated.meshes.size());
    for (std::size_t m = 0; m < mixed.meshes.size(); ++m) {
        EXPECT_EQ(mixed.meshes[m].indices, plain.meshes[m].indices) << "the topology stays";
        EXPECT_EQ(mixed.meshes[m].material.texture, plain.meshes[m].material.texture) << "nor is anything painted";
        EXPECT_LT(BoxesApart(mixed.meshes[m], generated.meshes[m]), 6.0) << mixed.meshes[m].name;
    }
    // A mix that ignored the weights would fail here.
    EXPECT_GT(Farthest(mixed, plain), 20.0) << "the body types move the body";
    for (std::size_t j = 0; j < mixed.jointPositions.size(); ++j)
        EXPECT_LT(Distance(mixed.jointPositions[j], generated.jointPositions[j]), 3.0) << j;
    EXPECT_NEAR(targets->Mass(typed), FigureMass(mixed), 1e-6 * FigureMass(mixed));
    // Half a percent: 0.4 kg for a body of 80 kg.
    EXPECT_NEAR(targets->Mass(typed), FigureMass(generated), 0.005 * FigureMass(generated));
}

}  // namespace
