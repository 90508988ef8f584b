// The proportions of a template figure: its scale, its global proportions and the girth and length of each proportion
// bone, as a recipe holds them. They change the generated body, never its topology, so the skin stays closed.
#pragma once

#include <span>
#include <string_view>

#include "human/figure/Figure.h"

/// The bones whose proportions can be changed, by the joint at their start: a left joint stands for its twin too.
struct ProportionBone {
    int from, to;
};

/// The bones of the trunk, the head and the left limbs; the right ones are their twins.
std::span<const ProportionBone> ProportionBones();
/// Whether the joint of that name starts a proportion bone.
bool IsProportionJoint(std::string_view name);

// What a recipe accepts.
inline constexpr double kLeastScale = 0.05, kGreatestScale = 20;
/// The grid spans 0.5 ± 1.1 for a woman.
inline constexpr double kLeastGirth = -0.6, kGreatestGirth = 1.6;
inline constexpr double kLeastSection = 0.05, kGreatestSection = 20;
/// In millimetres.
inline constexpr double kGreatestLengthChange = 500;

/// The factor of the length of the arms and legs for the global proportion `limbs` (0 to 1).
double LimbFactor(double limbs);
/// The factor of the distance to the bones' axes, over the trunk and the limbs, for the global proportion `girth`.
double GirthFactor(double girth);

/// The recipe with the default proportions: what the body is generated from before ApplyProportions.
FigureRecipe WithoutProportions(FigureRecipe recipe);
/// Whether the two recipes differ at most in their proportions.
bool HasSameBody(const FigureRecipe& a, const FigureRecipe& b);

/// Gives a body generated at the default proportions those of its recipe: section scales and girth first, then the
/// lengths, then the scale about the soles, which stay on z = 0.
void ApplyProportions(Figure& figure, const FigureRecipe& recipe);
