// Pictures of the bricks of a combinable figure, drawn from the real meshes: a thumbnail for each brick, an icon for
// each of its colours, and the body on which the navigator lays its buttons.
#pragma once

#include <string>

#include "human/figure/FigureRecipe.h"
#include "scene/ZYRPixelImage.h"

inline constexpr int kBrickThumbnailSide = 128;
inline constexpr int kBrickColorSide = 80;

/// The brick `style` of `set` as the figure of `recipe` wears it, alone on a clear background, `side` pixels square; in
/// `color` when one is given, else in the colours of the set's brick of the recipe. Null when the set makes no mesh,
/// or without OpenGL.
Ref<ZYRPixelImage> PaintBrick(FigureRecipe recipe, const std::string& set, const std::string& style, int side,
                              const FigureColor* color = nullptr);

/// The whole figure, standing at ease, in one slate tone: a map of its parts that shows no clothes. Null without
/// OpenGL.
Ref<ZYRPixelImage> PaintBody(const FigureRecipe& recipe, int width, int height);
