/*
 * Finds, loads and adapts the recipe files behind human templates. LoadRecipe reads the template's
 * file, lets the template decide the kind, and applies the ISO parameters if there are any: first
 * the body, then the clothing set, then the single meshes, each read from a part file whose bricks
 * are put on the recipe. Failures travel back as a RecipeResult with a message and no recipe. The
 * rest creates templates, sums one up for display and converts a build into a mass percentile.
 */
#include "human/figure/HumanTemplate.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Files.h"
#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Curves.h"
#include "human/figure/private/RecipeError.h"

namespace {

constexpr std::size_t kMaxRecipeSize = 64 << 10;

/// The weights that stand for percentiles of the stature and the mass, and the percentiles they stand for.
constexpr std::pair<std::string_view, double> kPercentiles[] = {{"05th", 5}, {"50th", 50}, {"95th", 95}};
constexpr double kMedian = 50;

// Tells two failures apart: a file that could not be read, and one whose text ParseRecipe refused.
// The second message wraps the parser's own, so the user sees both path and line.
RecipeResult ReadRecipeFile(const std::string& path) {
    const std::optional<std::string> text = ReadEntireFile(path, kMaxRecipeSize);
    if (!text) return {std::nullopt, RecipeError("Missing", {path})};
    RecipeResult result = ParseRecipe(*text);
    if (!result.recipe) result.error = RecipeError("Damaged", {path, result.error});
    return result;
}

void ApplyBody(FigureRecipe& recipe, const IsoParams& params) {
    constexpr double kYoung = 25, kOld = 80;
    recipe.gender = std::clamp(params.gender, 0.0, 1.0);
    // Grows evenly from 0 at 25 years to 1 at 80 and stays there: 52.5 years give 27.5 / 55 = 0.5.
    // Up to 25 the recipe's own value is kept.
    if (params.age > kYoung) recipe.morphs["aged"] = std::min((params.age - kYoung) / (kOld - kYoung), 1.0);
    // Runs after the age, so an explicit weight for the same morph wins. Names that are no morphs
    // are skipped here; the percentile names are dealt with below.
    for (const auto& [name, weight] : params.weights)
        if (IsMorph(name)) recipe.morphs[name] = weight;
    for (const auto& [name, percentile] : kPercentiles) {
        const auto weight = params.weights.find(std::string(name));
        if (weight == params.weights.end()) continue;
        // A percentile figure has the stature and the mass of that percentile, not a median build at another stature.
        recipe.stature = 0;
        // The weight moves from the median towards the named percentile: "95th" at 0.5 gives 72.5.
        // If several are named, the last in the table decides; they do not add up.
        recipe.staturePercentile = Mix(kMedian, percentile, std::clamp(weight->second, 0.0, 1.0));
        recipe.massPercentile = 0;
        // Needs the gender and the percentile set above, so it has to stay behind them.
        recipe.mass = SurveyMass(recipe.gender, recipe.staturePercentile);
    }
}

/// Clothing sets and added meshes are recipe files too, of which only the bricks count.
RecipeResult ApplyIsoParams(FigureRecipe recipe, const IsoParams& params) {
    // Must come first, as the gender it sets chooses between the ".W" and ".M" clothing files
    // below.
    ApplyBody(recipe, params);
    std::vector<IsoParams::Mesh> parts = params.meshes;
    // The clothing set goes in front, so that a mesh named on its own replaces the set's brick of
    // the same kind. The -1 stands for "keep the colours of the file".
    if (!params.clothes.empty() && params.clothes != kNakedClothes)
        parts.insert(parts.begin(), {params.clothes + (recipe.IsFemale() ? ".W" : ".M"), {-1}});
    for (const auto& [name, color] : parts)
        if (RecipeResult part = WearIsoPart(recipe, name, color); !part.recipe) return part;
    return {std::move(recipe), {}};
}

}  // namespace

RecipeResult ReadIsoPart(std::string_view name) {
    return ReadRecipeFile(ResourcePath("humans/parts/" + ZYRFilePath(name).basename + ".han"));
}

// Leaves `recipe` untouched when the part cannot be read. A negative first component keeps each
// brick's colour; otherwise the colour is replaced but the trim is not.
RecipeResult WearIsoPart(FigureRecipe& recipe, std::string_view name, const IsoParams::V4& color) {
    RecipeResult part = ReadIsoPart(name);
    if (!part.recipe) return part;
    for (FigureBrick brick : part.recipe->bricks) {
        if (color[0] >= 0) brick.color = {color[0], color[1], color[2]};
        recipe.Choose(std::move(brick));
    }
    return part;
}

double MassPercentileOfBuild(double gender, double buildPercentile, double stature) {
    // Written as negated comparisons so that NaN is caught too. A result of 0 is what FigureRecipe
    // takes as "follow the stature's percentile".
    if (!(buildPercentile > 0) || !(stature > 0) || !BodyShapesAreReadable()) return 0;
    // The weight for the height is the mass over the square of the stature.
    const double ratio = stature / SurveyStature(gender, buildPercentile);
    // Someone 1.1 times as tall as the survey's figure of that build is given 1.21 times its mass.
    const double mass = SurveyMass(gender, buildPercentile) * ratio * ratio;
    double low = 1, high = 99;
    // Halves the interval 40 times, which shrinks 98 percentiles to less than a billionth. This
    // relies on the mass rising with the percentile; a mass beyond the survey's ends up at 1 or
    // 99.
    for (int i = 0; i < 40; ++i) (SurveyMass(gender, (low + high) / 2) < mass ? low : high) = (low + high) / 2;
    return (low + high) / 2;
}

IsoParams defaultIsoParams(double gender, int version) {
    IsoParams params;
    params.gender = gender;
    params.version = version;
    return params;
}

ZYRMathTransformation getColladaImportTransfo() {
    return {};
}

HumanTemplate CreateHumanTemplate(FigureKind type, std::string path, std::string modelName,
                                  const ZYRMathTransformation& transformation) {
    return {type, false, std::move(path), std::move(modelName), transformation, std::nullopt};
}

HumanTemplate CreateHumanTemplateRelative(FigureKind type, std::string_view relativePath, std::string modelName,
                                          const ZYRMathTransformation& transformation) {
    // A path that is not found is kept as given, so the trouble surfaces when the recipe is
    // loaded, with that path in the message.
    return CreateHumanTemplate(type, ZYRFindPath(relativePath, ZYRInstallPath).value_or(std::string(relativePath)),
                               std::move(modelName), transformation);
}

HumanTemplate DefaultHumanTemplate(bool female) {
    HumanTemplate result = CreateHumanTemplateRelative(
        FigureKind::Combinable, female ? "resources/humans/klv/Woman/Kalvo_female_template_01.klv"
                                       : "resources/humans/klv/Man/Kalvo_male_template_01.klv");
    result.female = female;
    return result;
}

std::optional<TemplateSummary> SummarizeTemplate(const HumanTemplate& humanTemplate) {
    constexpr double kPercentileTolerance = 5;  // mm
    static constexpr std::pair<Percentile, int> kNamedPercentiles[] = {
        {Percentile::Fifth, 5}, {Percentile::Median, 50}, {Percentile::NinetyFifth, 95}};
    const RecipeResult result = LoadRecipe(humanTemplate);
    if (!result.recipe) return std::nullopt;
    const FigureRecipe& recipe = *result.recipe;
    // Blends the statures of the two genders as the body itself is blended: a gender of 0.5 is
    // measured against the value halfway between them.
    const auto survey = [&](Percentile which) {
        return Mix(SurveyMeasures(false, which)->stature, SurveyMeasures(true, which)->stature, recipe.gender);
    };

    TemplateSummary summary;
    summary.stature = recipe.stature > 0 ? recipe.stature : survey(Percentile::Median);
    for (const auto& [which, number] : kNamedPercentiles) {
        // The percentile stays unset when the stature is more than 5 mm from all three. 4 mm off
        // the median still counts as 50.
        if (std::abs(summary.stature - survey(which)) <= kPercentileTolerance) summary.percentile = number;
    }
    // The file is read a second time because the parser skips comments, and the description is the
    // comment on the very first line.
    const std::string text = ReadEntireFile(humanTemplate.source_path, kMaxRecipeSize).value_or("");
    if (text.starts_with('#')) {
        // For "# Tall man" the line break is at 10, so 9 characters are taken after the "#".
        // Without a line break the count is huge and substr stops at the end of the text.
        std::string_view line = std::string_view(text).substr(1, text.find('\n') - 1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        summary.description = line;
    }
    return summary;
}

RecipeResult LoadRecipe(const HumanTemplate& humanTemplate) {
    RecipeResult result = ReadRecipeFile(humanTemplate.source_path);
    if (!result.recipe) return result;
    // The template's kind overrides the one in the file, except for Provided, which is no kind of
    // recipe.
    if (humanTemplate.type != FigureKind::Provided) result.recipe->kind = humanTemplate.type;
    return humanTemplate.iso_params ? ApplyIsoParams(std::move(*result.recipe), *humanTemplate.iso_params) : result;
}
