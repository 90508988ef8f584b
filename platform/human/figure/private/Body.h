// The body's one closed surface, modelled as rings that are stitched into a cage, smoothed and then sculpted.
#pragma once

#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Surface.h"

/// The smoothed cage, with the atlas of the skin. Every shape gives the same topology.
Surface SmoothBody(const BodyShape& shape);

/// Lays edges along the crests of the bony landmarks that the rows of the skin are too sparse to show.
void MarkLandmarks(Surface& body, const BodyShape& shape);

/// Adds the shape's muscles and other swellings, and stands the soles flat on the floor.
void Sculpt(Surface& body, const BodyShape& shape);

/// The shape of a recipe, whose skin weighs the recipe's mass when it asks for one.
BodyShape ShapeOf(const FigureRecipe& recipe);

/// How much the figure of `recipe` is scaled from its shape, so that it has the recipe's stature.
double ScaleOf(const FigureRecipe& recipe, const BodyShape& shape);
