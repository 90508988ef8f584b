// The textures of the skin and the eyes.
#pragma once

#include <memory>

#include "human/figure/Figure.h"
#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Surface.h"

/// Mixes the recipe's skin colour and slots into the atlas of `skin`, whose face is modelled.
std::shared_ptr<const FigureImage> PaintSkin(const Surface& skin, const BodyShape& shape, const FigureRecipe& recipe);

std::shared_ptr<const FigureImage> PaintEye(const FigureColor& iris);
