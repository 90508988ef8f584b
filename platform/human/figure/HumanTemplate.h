// The record that a human is created from: a recipe file and, for a parametric body, its parameters.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "human/figure/FigureRecipe.h"
#include "math/Transformation.h"

/// A position on the body-type pad: the radius in [0, 1] and the angle in radians.
struct IsoPolar {
    float radius = 0, angle = 0;

    bool operator==(const IsoPolar&) const = default;
};

/// The clothing set of a body that wears none: there is no file of it.
inline constexpr std::string_view kNakedClothes = "clothsets.naked";

/// The parameters of a parametric body, which override its recipe file. The run-time human keeps them, and generates
/// its figure anew from them.
struct IsoParams {
    /// Red, green, blue and a spare value. A negative red asks for the default colour.
    using V4 = std::array<float, 4>;
    struct Mesh {
        std::string name;
        V4 color;

        bool operator==(const Mesh&) const = default;
    };

    /// Chooses a clothing set, such as "clothsets.Casual".
    void SetClothes(std::string name) { clothes = std::move(name); }
    /// Adds a mesh, such as "body.hair.M_hair", in place of any other of its set.
    void AddMesh(std::string name, const V4& color) { meshes.push_back({std::move(name), color}); }

    double gender = 0;
    int version = 2;
    /// In years.
    double age = 25;
    /// Of the stature among the people of the gender and age, in (0, 100).
    double heightPercentile = 50;
    /// The stature in metres, as the growth standard gives it for the percentile; 0 before the human is made.
    double height = 0;
    /// The body's build: at any stature it weighs for its height what the survey's people at this percentile of the
    /// stature weigh for theirs, so that a taller body is not a fatter one. 0 lets the mass follow the stature.
    double buildPercentile = 50;
    /// The level of detail of the meshes; negative stands for the default.
    int lod = -1;
    /// Where the body-type pad puts the body; the weights follow from it.
    IsoPolar polar;
    /// Weights of the face's morphs, of the skin colours and of the hair colours, by name.
    std::map<std::string, double> features, skinColors, hairColors;
    /// Weights of the skin's masks, and their overall factor.
    std::map<std::string, double> masks;
    double maskFactor = 1;
    /// Morph weights by name. "05th", "50th" and "95th" stand for those percentiles of the stature and the mass; a
    /// weight between 0 and 1 moves the body that far from the median towards the percentile.
    std::map<std::string, double> weights;
    std::string clothes;
    std::vector<Mesh> meshes;

    bool operator==(const IsoParams&) const = default;
};

IsoParams defaultIsoParams(double gender, int version);
/// The mass percentile at which a body of `stature` millimetres has the weight for its height of the build
/// `buildPercentile` (see IsoParams); 0 when either is not positive or the survey cannot be read.
double MassPercentileOfBuild(double gender, double buildPercentile, double stature);
/// The bricks of a clothing set or of an added mesh, such as "clothsets.Casual.M" or "body.hair.M_hair".
RecipeResult ReadIsoPart(std::string_view name);
/// Puts the bricks of such a part on the recipe, in `color` unless its red is negative; the part, or why there is none.
RecipeResult WearIsoPart(FigureRecipe& recipe, std::string_view name, const IsoParams::V4& color);

struct HumanTemplate {
    FigureKind type = FigureKind::Combinable;
    bool female = false;
    /// The recipe file; for a provided template, the class name of its provider.
    std::string source_path;
    std::string model_name;
    /// From the axes of the file to the human's own.
    ZYRMathTransformation transformation;
    std::optional<IsoParams> iso_params;
};

/// Recipes are written in the human's own axes, so this is the identity.
ZYRMathTransformation getColladaImportTransfo();

/// A template whose file is `path`, unchanged.
HumanTemplate CreateHumanTemplate(FigureKind type, std::string path, std::string modelName = {},
                                  const ZYRMathTransformation& transformation = {});
/// A template whose file lies in the installation, such as "resources/humans/klv/Man/Kalvo_male_template_01.klv".
HumanTemplate CreateHumanTemplateRelative(FigureKind type, std::string_view relativePath, std::string modelName = {},
                                          const ZYRMathTransformation& transformation = {});

/// The first combinable man or woman, whose measures are the population's medians.
HumanTemplate DefaultHumanTemplate(bool female);

/// Reads the template's file and applies its parameters. The error for a missing or damaged file names it.
RecipeResult LoadRecipe(const HumanTemplate& humanTemplate);

/// What a gallery tells of a template before it builds it.
struct TemplateSummary {
    /// The first comment of the template's file, such as "A tall, slim man in a white shirt."; may be empty.
    std::string description;
    /// Barefoot, in millimetres.
    double stature = 0;
    /// 5, 50 or 95 when the stature is that percentile of the survey's men, or of its women.
    std::optional<int> percentile;
};

/// Nothing when the template's file cannot be read.
std::optional<TemplateSummary> SummarizeTemplate(const HumanTemplate& humanTemplate);
