/*
 * Checks the arithmetic between the controls of a parametric human and its body: stature from
 * percentile, body type from a point on a disc, a body value from weights and height, feature
 * weights from text, and mesh size from the level of detail. The first two and the weights file
 * need no human. The body value and the level of detail are tested on a ZYRRTHuman built from a
 * template's recipe, whose iso parameters or meshes are then read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "appearance/IsoFeatureWeights.h"
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "human/figure/HumanTemplate.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(GrowthStandard, PercentileAndHeightAreInverseAndCentredOnTheSurvey) {
    // The arguments are percentile, age and sex, with 1 for a man and 0 for a woman. The result is
    // in millimetres, whereas ComputeWHOPercentile takes centimetres, hence the factor of 10 in
    // the loop below.
    EXPECT_NEAR(HumanAnthro::ComputeWHOHeight(50, 30, 1), 1755, 0.5) << "the survey's median man";
    EXPECT_LT(HumanAnthro::ComputeWHOHeight(50, 30, 0), 1650) << "women are shorter";
    EXPECT_EQ(HumanAnthro::ComputeWHOHeight(50, 8, 1), HumanAnthro::ComputeWHOHeight(50, 18, 1))
        << "the survey holds no children: a child counts as 18";
    for (const double sex : {0.0, 1.0})
        for (const double age : {10.0, 25.0, 70.0})
            for (const double centimetres : {120.0, 150.0, 165.0, 180.0, 200.0}) {
                const double percentile = HumanAnthro::ComputeWHOPercentile(centimetres, age, sex);
                // A height far out in the tail can land so close to 0 or 100 that the way back
                // loses its precision, so such cases are passed over.
                if (percentile < 0.001 || percentile > 99.999) continue;
                EXPECT_NEAR(HumanAnthro::ComputeWHOHeight(percentile, age, sex), centimetres * 10, 1)
                    << sex << " " << age << " " << centimetres;
            }
    EXPECT_LT(HumanAnthro::ComputeWHOHeight(0.001, 30, 1), HumanAnthro::ComputeWHOHeight(99.999, 30, 1));
}

TEST(PolarWeights, TheTentsMixTheBodyTypesAroundStandard) {
    struct Case {
        float radius, angle;
        double standard, bodybuilded, obese, starved;
    };
    // The three types sit at 90, -30 and -150 degrees, 120 apart, and a type's share falls evenly
    // to nothing at its neighbours. At 180 degrees bodybuilded is 90 away and gets 1 - 90/120 =
    // 0.25, while starved is 30 away and gets 0.75. The radius scales these shares and standard
    // takes the rest, so a radius of 0.5 leaves it 0.5.
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0},           {1, kPi / 2, 0, 1, 0, 0},
        {1, -kPi / 6, 0, 0, 1, 0},    {1, -5 * kPi / 6, 0, 0, 0, 1},
        {1, kPi, 0, 0.25, 0, 0.75},   {0.5F, kPi / 2, 0.5, 0.5, 0, 0},
        {1, kPi / 6, 0, 0.5, 0.5, 0},
    };
    for (const Case& c : cases) {
        const auto weights = ZYRHumanIsoHumanSectionCtl::PolarWeights({c.radius, c.angle});
        EXPECT_NEAR(weights.at("standard"), c.standard, 1e-5) << c.radius << " " << c.angle;
        EXPECT_NEAR(weights.at("bodybuilded"), c.bodybuilded, 1e-5) << c.radius << " " << c.angle;
        EXPECT_NEAR(weights.at("obese"), c.obese, 1e-5) << c.radius << " " << c.angle;
        EXPECT_NEAR(weights.at("starved"), c.starved, 1e-5) << c.radius << " " << c.angle;
    }
    // On the rim standard has no share, so the three types alone must add up to 1 all the way
    // round.
    for (float angle = -3.1F; angle < 3.1F; angle += 0.1F) {
        double sum = 0;
        for (const auto& [name, weight] : ZYRHumanIsoHumanSectionCtl::PolarWeights({1, angle})) sum += weight;
        EXPECT_NEAR(sum, 1, 1e-5) << angle;
    }
}

TEST(IsoMorphBody, TheBodyValueGrowsFromStarvedThroughStandardToObese) {
    HumanTemplate body =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    body.iso_params = defaultIsoParams(0, 2);
    HumanData data;
    const Ref<ZYRRTHuman> human = MakeRef<ZYRRTHuman>(data, LoadRecipe(body).recipe.value());
    ASSERT_TRUE(human->iso);
    const auto value = [&](IsoPolar polar) {
        // Works on a copy, so that one polar point's weights don't leak into the next call or into
        // the human.
        IsoParams params = *human->iso;
        for (const auto& [name, weight] : ZYRHumanIsoHumanSectionCtl::PolarWeights(polar))
            params.weights[name] = weight;
        return CalculateIsoMorphBody(params, human);
    };
    const double starved = value({1, -5 * kPi / 6}), standard = value({0, 0});
    // At 30 degrees the body is half bodybuilded and half obese, so its value must fall between
    // standard and pure obese.
    const double mixed = value({1, kPi / 6}), obese = value({1, -kPi / 6});
    EXPECT_LT(starved, value({0.5F, -5 * kPi / 6}));
    EXPECT_LT(value({0.5F, -5 * kPi / 6}), standard);
    EXPECT_LT(standard, mixed);
    EXPECT_LT(mixed, obese);
    EXPECT_GT(standard, 20);
    EXPECT_LT(standard, 32);

    IsoParams none = *human->iso;
    none.height = 0;
    EXPECT_EQ(CalculateIsoMorphBody(none, human), 0) << "no height, no body value";
    // NaN fails comparisons such as height <= 0, so it is tested apart from zero. The result must
    // be a plain 0, since a NaN would not compare equal.
    none.height = std::nan("");
    EXPECT_EQ(CalculateIsoMorphBody(none, human), 0);
}

TEST(FeatureWeightsFile, ReadsWhatItWritesAndPassesOverLinesItCannotUse) {
    // Lines end in \n, \r\n or a lone \r, and name and weight may be parted by a tab or a space.
    // Three names survive: nose from its second line, chin, and cheeks, whose last line is in
    // exponent form.
    const FeatureWeights read =
        ParseFeatureWeights("  nose\t0.8\r\nchin -0.25\rjaw nan\ncheeks inf\n   \n0.5\nbrow\nnose 0.5\n\ncheeks 1e-1");
    EXPECT_EQ(read.size(), 3U);
    EXPECT_DOUBLE_EQ(read.at("nose"), 0.5) << "a later line replaces an earlier one";
    EXPECT_DOUBLE_EQ(read.at("chin"), -0.25);
    EXPECT_FLOAT_EQ(float(read.at("cheeks")), 0.1F);
    EXPECT_FALSE(read.contains("jaw")) << "not a number";
    EXPECT_FALSE(read.contains("brow")) << "no weight";
    EXPECT_FALSE(read.contains("0.5")) << "a number alone is a name without a weight";
    EXPECT_TRUE(ParseFeatureWeights("").empty());

    // The output is ordered by name, not by the order given, and has six decimals.
    EXPECT_EQ(FormatFeatureWeights({{"nose", 0.8}, {"chin", -0.25}}), "chin -0.250000\nnose 0.800000\n");
    FeatureWeights features{{"nose", 0.3}, {"jaw", 0.2}};
    ApplyLoadedFeatureWeights(features, {{"nose", 0.8}}, 0);
    EXPECT_DOUBLE_EQ(features.at("nose"), 0.3) << "a blend of 0 changes nothing";
    // The result is 0.8 * 0.5 = 0.4: the loaded weight times the blend takes the place of 0.3.
    // Mixing the two halfway would give 0.55. The jaw isn't among the loaded weights and keeps its
    // own.
    ApplyLoadedFeatureWeights(features, {{"nose", 0.8}}, 0.5);
    EXPECT_DOUBLE_EQ(features.at("nose"), 0.4);
    EXPECT_DOUBLE_EQ(features.at("jaw"), 0.2);
}

TEST(LevelOfDetail, EachLevelIsAnotherMeshOfTheSameBody) {
    HumanTemplate body =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    body.iso_params = defaultIsoParams(0, 2);
    body.iso_params->SetClothes("clothsets.Casual");
    HumanData data;
    const Ref<ZYRRTHuman> human = MakeRef<ZYRRTHuman>(data, LoadRecipe(body).recipe.value());
    const auto vertices = [&] {
        std::vector<std::size_t> counts;
        for (const auto& mesh : human->GetSkinnedMeshes()) counts.push_back(mesh->GetVertices().size());
        return counts;
    };
    EXPECT_EQ(human->GetLevelOfDetail(), 1);
    const std::vector<std::size_t> medium = vertices();
    const double height = human->GetSkeleton()->ComputeHeight();

    ASSERT_EQ(human->SetLevelOfDetail(0), S_OK);
    EXPECT_EQ(human->GetLevelOfDetail(), 0);
    const std::vector<std::size_t> low = vertices();
    ASSERT_EQ(low.size(), medium.size()) << "the same meshes";
    EXPECT_LT(low.front() * 3, medium.front()) << "the skin, coarser";
    EXPECT_NEAR(human->GetSkeleton()->ComputeHeight(), height, 0.01 * height);

    // A refused level must leave the current one standing, here 0.
    EXPECT_EQ(human->SetLevelOfDetail(3), E_INVALIDARG);
    EXPECT_EQ(human->GetLevelOfDetail(), 0);
    ASSERT_EQ(human->SetLevelOfDetail(-1), S_OK) << "the default";
    // Going back to the default must restore the same vertex counts as at the start, mesh by mesh.
    EXPECT_EQ(vertices(), medium);
}

}  // namespace
