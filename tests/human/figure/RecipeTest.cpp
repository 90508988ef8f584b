/*
 * Checks how a figure recipe is read, written and derived from a template. ParseRecipe turns text
 * into a recipe and FormatRecipe turns it back, while LoadRecipe starts from a template, reads its
 * file and lays the template's iso parameters over it. Both ways end in a result whose recipe is
 * optional, and the failures tested through LoadRecipe also carry a message that names the
 * culprit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "human/figure/HumanTemplate.h"
#include "human/figure/Measure.h"
#include "human/skeleton/BodyMeasures.h"
#include "support/TestEnvironment.h"

namespace {

// The first argument, 1, makes the figure female, which ParametersOverrideTheFile relies on when
// it compares with the women's survey. Clothes are set so that the recipe has bricks besides the
// hair.
HumanTemplate ParametricWoman() {
    HumanTemplate result =
        CreateHumanTemplateRelative(FigureKind::Parametric, "resources/humans/genhuman/GenHuman_2.han");
    result.iso_params = defaultIsoParams(1, 2);
    result.iso_params->SetClothes("clothsets.Casual");
    return result;
}

TEST(Recipe, ReadsBackWhatItWrites) {
    // The text mixes a comment, a \r\n ending, plain \n endings and a last line without any
    // ending, so all of these must be accepted. Top takes two colours and Hair one, and together
    // they make the two bricks counted below.
    const FigureRecipe recipe =
        ParseRecipe(
            "# A comment\r\nkind = fixed\norigin = velora\ngender = 0.75\nstature = 1612.5\nmorph.obese = 0.3\n"
            "stature.percentile = 20\nmass.percentile = 70.5\nmass = 71.5\n"
            "skin = #102030\nskin.Mouth = Red\nskin.Mouth.strength = 0.25\neyes = #0000ff\nbrows = #00ff00\nTop = "
            "shirt #ffffff #000001\nHair = "
            "bun #332211\ndetail = 2")
            .recipe.value();
    EXPECT_EQ(recipe.stature, 1612.5);
    EXPECT_EQ(recipe.staturePercentile, 20);
    EXPECT_EQ(recipe.massPercentile, 70.5);
    EXPECT_EQ(recipe.mass, 71.5);
    // The recipe keeps a slot's texture as an index into SkinSlotTextures, so the name has to be
    // looked up.
    EXPECT_EQ(SkinSlotTextures(SkinSlot::Mouth)[recipe.skin[SkinSlot::Mouth]], "Red");
    EXPECT_EQ(recipe.skin.Strength(SkinSlot::Mouth), 0.25);
    EXPECT_EQ(recipe.bricks.size(), 2U);
    EXPECT_EQ(recipe.detail, 2);
    EXPECT_EQ(ParseRecipe(FormatRecipe(recipe)).recipe, recipe);
}

TEST(Recipe, ADamagedFileIsNamedWithItsLine) {
    // Among these are unknown keys, words in place of numbers, colours with five digits or a
    // letter past f, and values out of range. A percentile of 0 or 100 is refused, so both ends
    // lie outside the range. A detail of 3 or 0.5 fails where 2 passed above.
    for (const char* line : {"nonsense",
                             "gender = 2",
                             "stature = 17",
                             "stature = nan",
                             "skin = #12345",
                             "skin = #12345g",
                             "morph.wings = 1",
                             "morph.obese = 40",
                             "skin.Mouth = Green",
                             "skin.Mouth.strength = 2",
                             "skin.Tail.strength = 1",
                             "kind = provided",
                             "stature.percentile = 0",
                             "mass.percentile = 100",
                             "mass = 5",
                             "mass = nan",
                             "detail = 3",
                             "detail = 0.5",
                             "Top = shirt",
                             "Top = jeans #000000",
                             "Cape = long #000000"}) {
        const std::string path = WriteScratchFile("broken.klv", std::string("gender = man\n") + line);
        const RecipeResult result = LoadRecipe(CreateHumanTemplate(FigureKind::Combinable, path));
        EXPECT_FALSE(result.recipe) << line;
        EXPECT_EQ(result.error, "The template " + path + " is damaged. Line 2 is not understood.");
    }
    // Empty text gives no recipe, not one filled with defaults.
    EXPECT_FALSE(ParseRecipe("").recipe);
}

TEST(Recipe, AMissingFileIsNamed) {
    const RecipeResult result =
        LoadRecipe(CreateHumanTemplateRelative(FigureKind::Fixed, "resources/humans/Nobody.han"));
    EXPECT_FALSE(result.recipe);
    EXPECT_NE(result.error.find("Nobody.han"), std::string::npos);

    HumanTemplate undressed = ParametricWoman();
    undressed.iso_params->SetClothes("clothsets.Imperial");
    EXPECT_NE(LoadRecipe(undressed).error.find("clothsets.Imperial"), std::string::npos);
}

TEST(Recipe, ParametersOverrideTheFile) {
    HumanTemplate parametric = ParametricWoman();
    parametric.iso_params->age = 40;
    parametric.iso_params->weights["05th"] = 1;
    // Counted before the bun is added, so that the equal count below proves that the new hair
    // replaces the old.
    const size_t brickCount = LoadRecipe(parametric).recipe.value().bricks.size();
    parametric.iso_params->AddMesh("body.hair.W_hair_bun", {1, 0, 0, 0});

    const FigureRecipe recipe = LoadRecipe(parametric).recipe.value();
    EXPECT_TRUE(recipe.IsFemale());
    EXPECT_EQ(recipe.SkeletonID(), "GenHuman");
    EXPECT_EQ(recipe.staturePercentile, 5);
    EXPECT_NEAR(MeasureFigure(GenerateFigure(recipe)).stature, SurveyMeasures(true, Percentile::Fifth)->stature, 20);
    EXPECT_GT(recipe.morphs.at("aged"), 0);
    EXPECT_EQ(recipe.bricks.size(), brickCount);
    EXPECT_EQ(recipe.bricks[0].style, "bun");
    EXPECT_EQ(recipe.bricks[0].color, (FigureColor{1, 0, 0}));

    // The set that the identity section offers for no clothes has no file, and leaves only the hair.
    parametric.iso_params->SetClothes(std::string(kNakedClothes));
    const FigureRecipe naked = LoadRecipe(parametric).recipe.value();
    EXPECT_TRUE(std::ranges::all_of(naked.bricks, [](const FigureBrick& brick) { return brick.set == "Hair"; }));
    // all_of also holds for an empty list, so this makes sure that the hair is really there.
    EXPECT_FALSE(naked.bricks.empty());
}

}  // namespace
