#include <gtest/gtest.h>

#include <cstdio>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Mass.h"
#include "human/figure/Measure.h"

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

/// Lengths, heights and breadths within 2 %, girths and the mass within 5 %, with two exceptions in the tails. A body
/// at the 5th or 95th percentile of every measure at once weighs some 6 % less or more than the survey's 5th or 95th
/// percentile of mass, because nobody is at the same percentile of all; and the eyes keep the head's proportions,
/// while the survey's pupil distances spread more widely than its head breadths.
double Tolerance(const BodyMeasure& row, Percentile percentile) {
    const bool tail = percentile != Percentile::Median;
    if (tail && row.field == &BodyMeasures::mass) return 0.08;
    if (tail && row.field == &BodyMeasures::pupilDistance) return 0.05;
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

TEST(Measure, HullLengthIsWhatATautTapeGives) {
    // A square with points inside and on its sides: the tape touches only the corners.
    EXPECT_NEAR(HullLength({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}, {2, 3}}), 40, 1e-9);
    EXPECT_NEAR(HullLength({{0, 0}, {3, 4}}), 10, 1e-9);
    EXPECT_EQ(HullLength({{1, 1}}), 0);
    EXPECT_EQ(MeasureFigure({}).stature, 0);
}

}  // namespace
