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

/// The parameters of a parametric body, which override its recipe file.
struct IsoParams {
    /// Red, green, blue and a spare value. A negative red asks for the default colour.
    using V4 = std::array<float, 4>;
    struct Mesh {
        std::string name;
        V4 color;
    };

    /// Chooses a clothing set, such as "clothsets.Casual".
    void SetClothes(std::string name) { clothes = std::move(name); }
    /// Adds a mesh, such as "body.hair.M_hair", in place of any other of its set.
    void AddMesh(std::string name, const V4& color) { meshes.push_back({std::move(name), color}); }

    double gender = 0;
    int version = 2;
    /// In years.
    double age = 25;
    /// Morph weights by name. "05th", "50th" and "95th" stand for those percentiles of the stature and the mass; a
    /// weight between 0 and 1 moves the body that far from the median towards the percentile.
    std::map<std::string, double> weights;
    std::string clothes;
    std::vector<Mesh> meshes;
};

IsoParams defaultIsoParams(double gender, int version);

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
