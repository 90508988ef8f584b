// A figure with its offsets at the full weight of some of its morphs, so that a change of those weights alone, such as
// a drag over the body-type pad, moves the vertices without generating the figure anew. The topology, the skin
// weights and the textures are those of the figure made first; positions, normals and joints are mixed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "human/figure/Figure.h"

class MorphTargets {
public:
    /// Generates the figure of `recipe` with `morphs` at 0, and with each of them at 1, side by side. None when their
    /// meshes do not share one topology, so that mixing them would not make a body.
    static std::optional<MorphTargets> Make(const FigureRecipe& recipe, std::vector<std::string> morphs);

    /// Whether `recipe` differs from the one made from in the weights of the morphs alone.
    bool Serves(const FigureRecipe& recipe) const;
    /// The figure of a recipe that it serves: close to GenerateFigure's, as the body is close to linear in the weights.
    Figure Mix(const FigureRecipe& recipe) const;
    /// In kilograms, as FigureMass of Mix weighs it, without making the meshes: the skin's volume is a cubic in the
    /// weights, whose coefficients are summed once.
    double Mass(const FigureRecipe& recipe) const;

    const std::vector<std::string>& Morphs() const { return _morphs; }

private:
    /// By mesh, then by vertex of the first figure.
    struct Offsets {
        std::vector<std::vector<ZYRMathVectorf>> positions, normals;
        std::vector<ZYRMathVector> joints;
    };

    std::vector<float> WeightsOf(const FigureRecipe& recipe) const;
    void SumVolume();

    FigureRecipe _recipe;
    std::vector<std::string> _morphs;
    Figure _figure;
    /// One a morph, in the order of `_morphs`.
    std::vector<Offsets> _offsets;
    /// Six times the skin's volume is the sum of volume[i][j][k] w[i] w[j] w[k] over the targets' weights w, after a
    /// first weight of 1 for the figure itself; in mm³.
    std::vector<double> _volume;
};
