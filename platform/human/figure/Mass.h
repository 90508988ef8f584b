// The mass of a body is the volume of its closed skin times the density of the human body.
#pragma once

#include <span>

#include "human/figure/Figure.h"

/// Whole-body density in kg/mm³: 1.06 kg/L lies within the range that underwater weighing gives for adults
/// (about 1.03 for an obese body to 1.09 for a lean one; Brozek and Keys, 1963) and is the usual value for a body of
/// average composition with its lungs at rest.
inline constexpr double kBodyDensity = 1.06e-6;

/// The volume in mm³ enclosed by a mesh whose triangles are counter-clockwise from outside. Every triangle counts,
/// also those hidden under clothes; a mesh that is not closed gives the volume of the cone from the origin.
double EnclosedVolume(const FigureMesh& mesh);
/// The same of the mesh's triangles over other positions of its vertices.
double EnclosedVolume(std::span<const ZYRMathPointf> positions, std::span<const std::uint32_t> indices);

/// In kilograms: the skin's (mesh 0) enclosed volume times kBodyDensity; 0 for a figure without meshes.
double FigureMass(const Figure& figure);
