#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Mass.h"
#include "human/figure/Measure.h"
#include "human/figure/private/BodyShape.h"
#include "human/skeleton/JointTable.h"

namespace {

struct Body {
    const char* name;
    bool female;
    Percentile percentile;
};

constexpr Body kBodies[] = {
    {"Man5", false, Percentile::Fifth},        {"Man50", false, Percentile::Median},
    {"Man95", false, Percentile::NinetyFifth}, {"Woman5", true, Percentile::Fifth},
    {"Woman50", true, Percentile::Median},     {"Woman95", true, Percentile::NinetyFifth},
};

double PercentOf(Percentile percentile) {
    return percentile == Percentile::Fifth ? 5 : percentile == Percentile::Median ? 50 : 95;
}

FigureRecipe RecipeOf(const Body& body) {
    FigureRecipe recipe;
    recipe.kind = FigureKind::Parametric;
    recipe.gender = body.female ? 1 : 0;
    recipe.staturePercentile = PercentOf(body.percentile);
    return recipe;
}

/// Lengths, heights and breadths within 2 %, girths and the mass within 5 %. The reach of the arm is made of
/// segments whose percentiles do not add, so at the 5th and 95th percentiles the span and the wrist's height are held
/// within 3 %.
double Tolerance(const BodyMeasure& row, Percentile percentile) {
    const bool reach = row.field == &BodyMeasures::span || row.field == &BodyMeasures::wristHeight;
    if (reach && percentile != Percentile::Median) return 0.03;
    return row.kind == MeasureKind::Length ? 0.02 : 0.05;
}

class SurveyedBody : public testing::TestWithParam<Body> {};
INSTANTIATE_TEST_SUITE_P(Figure, SurveyedBody, testing::ValuesIn(kBodies),
                         [](const auto& info) { return info.param.name; });

TEST_P(SurveyedBody, MeasuresAsTheSurveyAtItsPercentile) {
    const Body body = GetParam();
    const BodyMeasures measured = MeasureFigure(GenerateFigure(RecipeOf(body)));
    const BodyMeasures survey = SurveyMeasures(body.female, body.percentile).value();
    std::printf("%-38s %9s %9s %7s\n", body.name, "measured", "survey", "error");
    for (const BodyMeasure& row : BodyMeasureTable()) {
        const double got = measured.*row.field, wanted = survey.*row.field;
        const double tolerance = Tolerance(row, body.percentile);
        std::printf("%-38.*s %9.1f %9.1f %+6.1f%%\n", int(row.title.size()), row.title.data(), got, wanted,
                    100 * (got / wanted - 1));
        EXPECT_NEAR(got, wanted, tolerance * wanted) << row.title;
    }
}

/// As the gallery makes them: an aged parametric body with a percentile's weight.
HumanTemplate GalleryFigure(bool female, const char* percentile) {
    HumanTemplate result =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    result.iso_params = defaultIsoParams(female ? 1 : 0, 2);
    result.iso_params->age = 40;
    result.iso_params->weights[percentile] = 1;
    return result;
}

TEST(Measure, PercentileFiguresOfTheGalleryHaveTheSurveysStatureAndMass) {
    for (const auto& [female, weight, percentile] :
         {std::tuple{true, "05th", Percentile::Fifth}, std::tuple{false, "95th", Percentile::NinetyFifth},
          std::tuple{false, "50th", Percentile::Median}}) {
        const BodyMeasures survey = SurveyMeasures(female, percentile).value();
        const BodyMeasures measured =
            MeasureFigure(GenerateFigure(LoadRecipe(GalleryFigure(female, weight)).recipe.value()));
        EXPECT_NEAR(measured.stature, survey.stature, 0.005 * survey.stature) << weight;
        EXPECT_NEAR(measured.mass, survey.mass, 0.01 * survey.mass) << weight;
    }
}

TEST(Measure, ABodyThatAsksForAMassTakesItFromItsGirths) {
    FigureRecipe recipe;
    recipe.kind = FigureKind::Parametric;
    const BodyMeasures median = MeasureFigure(GenerateFigure(recipe));
    recipe.mass = 100;
    const BodyMeasures heavy = MeasureFigure(GenerateFigure(recipe));
    EXPECT_NEAR(heavy.mass, 100, 1);
    // The lengths stay; the bulk grows.
    EXPECT_NEAR(heavy.stature, median.stature, 1);
    EXPECT_NEAR(heavy.kneeHeight, median.kneeHeight, 1);
    EXPECT_GT(heavy.waistGirth, median.waistGirth * 1.08);
    EXPECT_GT(heavy.thighGirth, median.thighGirth * 1.03);
    EXPECT_GT(heavy.chestDepth, median.chestDepth * 1.05);
}

/// Whether a point is inside a closed mesh: a ray from it crosses the surface an odd number of times.
bool IsInside(const FigureMesh& mesh, ZYRMathPoint point) {
    // Off the seams of the mesh, which lie in the middle plane and at whole millimetres.
    point = point + ZYRMathVector(0, 0.0137, 0.0071);
    int crossings = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const ZYRMathPoint a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                           c = mesh.vertices[mesh.indices[i + 2]].position;
        // The ray runs along +X; where it meets the triangle's plane, in barycentric terms of (y, z).
        const double d = (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
        if (d == 0) continue;
        const double u = ((point.y - a.y) * (c.z - a.z) - (c.y - a.y) * (point.z - a.z)) / d;
        const double v = ((b.y - a.y) * (point.z - a.z) - (point.y - a.y) * (b.z - a.z)) / d;
        if (u < 0 || v < 0 || u + v > 1) continue;
        if (a.x + u * (b.x - a.x) + v * (c.x - a.x) > point.x) ++crossings;
    }
    return crossings % 2 == 1;
}

TEST(Measure, JointsStayInsideTheBodyAtEveryPercentileAndBodyType) {
    using namespace JointId;
    for (const Body& body : kBodies) {
        for (const char* type : {"standard", "starved", "bodybuilded", "obese"}) {
            FigureRecipe recipe = RecipeOf(body);
            if (IsMorph(type)) recipe.morphs[type] = 1;
            const Figure figure = GenerateFigure(recipe);
            for (const int joint : {Hips, Spine1, Spine2, Spine3, Neck, Head, Clavicle, UpperArm, Forearm, Hand, Thigh,
                                    Calf, Foot, Toe, Index2, Thumb2}) {
                for (const int side : {joint, Right(joint)})
                    EXPECT_TRUE(IsInside(figure.meshes.front(), figure.jointPositions[side]))
                        << body.name << ' ' << type << " joint " << side;
            }
            // Between the legs and in front of the chest is outside.
            EXPECT_FALSE(IsInside(figure.meshes.front(),
                                  Lerp(figure.jointPositions[Calf], figure.jointPositions[Right(Calf)], 0.5)));
            EXPECT_FALSE(IsInside(figure.meshes.front(), figure.jointPositions[Spine3] + ZYRMathI * 400));
        }
    }
}

TEST(Measure, TheLandmarksAreFoundOnTheSkinOfEveryBodyType) {
    // A body type changes the bulk, and not the heights: a stout belly or a thin one still shows its navel where the
    // survey has it, stout hips their trochanters and broad shoulders their acromia.
    for (const Body& body : kBodies) {
        const BodyMeasures survey = SurveyMeasures(body.female, body.percentile).value();
        for (const char* type : {"starved", "bodybuilded", "obese", "aged"}) {
            FigureRecipe recipe = RecipeOf(body);
            recipe.morphs[type] = 1;
            const Figure figure = GenerateFigure(recipe);
            const BodyMeasures measured = MeasureFigure(figure);
            // The shoulders' breadth is a body type's own: its acromia lie where its skeleton has them.
            const double acromia = 2 * (figure.jointPositions[JointId::UpperArm].y + 0.012 * measured.stature);
            EXPECT_NEAR(measured.shoulderBreadth, acromia, 0.02 * acromia) << body.name << ' ' << type;
            EXPECT_NEAR(measured.waistHeight, survey.waistHeight, 0.02 * survey.waistHeight)
                << body.name << ' ' << type;
            EXPECT_NEAR(measured.kneeHeight, survey.kneeHeight, 0.02 * survey.kneeHeight) << body.name << ' ' << type;
            EXPECT_NEAR(measured.hipHeight, survey.hipHeight, 0.02 * survey.hipHeight) << body.name << ' ' << type;
            EXPECT_NEAR(measured.ankleHeight, survey.ankleHeight, 0.02 * survey.ankleHeight)
                << body.name << ' ' << type;
        }
    }
}

TEST(Measure, HullLengthIsWhatATautTapeGives) {
    // A square with points inside and on its sides: the tape touches only the corners.
    EXPECT_NEAR(HullLength({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}, {2, 3}}), 40, 1e-9);
    EXPECT_NEAR(HullLength({{0, 0}, {3, 4}}), 10, 1e-9);
    EXPECT_EQ(HullLength({{1, 1}}), 0);
    EXPECT_EQ(MeasureFigure({}).stature, 0);
}

}  // namespace
