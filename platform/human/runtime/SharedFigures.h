// What the humans of one template share: the body that a recipe generates, and the pictures of its generated textures.
// Both are immutable once made. A human that changes them (make-up, another recipe) takes a new one of its own, so that
// a change never reaches the others; what each human changes in place, its posed and proportioned vertices, it copies.
#pragma once

#include <memory>

#include "human/figure/Figure.h"
#include "scene/ZYRPixelImage.h"

/// The figure that `body` generates, made once for all the humans alive that share the recipe: a recipe always
/// generates the same figure. It is made again once the last of them has let it go.
std::shared_ptr<const Figure> SharedFigure(const FigureRecipe& body);

/// The picture of a generated texture, made once for all the meshes that show it, which share the view's copy too.
/// Nobody writes into it: a new look is a new texture, and an imported one is an image of its own. Null for none.
Ref<ZYRPixelImage> SharedPixelImage(const std::shared_ptr<const FigureImage>& texture);
