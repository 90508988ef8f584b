// Measures a generated body as the survey measures a person, so that a figure can be compared with the people it
// stands for: heights from the floor to a landmark, breadths and depths as a caliper takes them on the skin, girths
// as a taut tape gives them round a horizontal section, lengths between landmarks, and the arms hanging where the
// survey has them hang. docs/figure.md says where each measure is taken.
#pragma once

#include <array>
#include <vector>

#include "human/figure/Figure.h"
#include "human/skeleton/BodyMeasures.h"

/// Every measure of the survey, taken on the skin (mesh 0) of a figure in the T-pose; the mass is FigureMass. All
/// zero for a figure without a skin or without a joint for each id.
BodyMeasures MeasureFigure(const Figure& figure);

/// The length of the convex hull of points in a plane, given as their two coordinates in it: what a taut tape gives.
double HullLength(std::vector<std::array<double, 2>> points);
