#include <gtest/gtest.h>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Mass.h"

namespace {

/// A cube of side `side` mm with its corner at `origin`, wound counter-clockwise from outside.
FigureMesh Cube(double side, ZYRMathPoint origin) {
    FigureMesh mesh;
    for (int i = 0; i < 8; ++i) {
        FigureVertex& corner = mesh.vertices.emplace_back();
        corner.position =
            ZYRMathPoint(origin.x + side * (i & 1), origin.y + side * ((i >> 1) & 1), origin.z + side * ((i >> 2) & 1));
    }
    mesh.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                    2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

TEST(Mass, EnclosedVolumeOfAClosedMeshDoesNotDependOnWhereItLies) {
    EXPECT_NEAR(EnclosedVolume(Cube(100, {0, 0, 0})), 1e6, 1e-6);
    EXPECT_NEAR(EnclosedVolume(Cube(100, {-500, 300, 1200})), 1e6, 1e-3);
}

TEST(Mass, DefaultFiguresWeighAsTheirSkinEncloses) {
    for (const bool female : {false, true}) {
        const Figure figure = GenerateFigure(LoadRecipe(DefaultHumanTemplate(female)).recipe.value());
        const double mass = FigureMass(figure);
        EXPECT_NEAR(mass, EnclosedVolume(figure.meshes.front()) * kBodyDensity, 1e-9);
        // Loose bounds: a body made inside out or of a few triangles fails them; the survey's figures are the
        // figure's own tests.
        EXPECT_GT(mass, 35) << female;
        EXPECT_LT(mass, 140) << female;
        std::printf("%s: %.1f kg\n", female ? "woman" : "man", mass);
    }
}

}  // namespace
