// Between the services that change a template figure's recipe.
#pragma once

#include <functional>

#include "core/Component.h"

struct FigureRecipe;
struct HumanData;

/// Edits the recipe of a template figure, rebuilds its body and measures it anew. S_FALSE when the edit changes
/// nothing; on a failure the recipe is as it was.
HRESULT RebuildFigure(HumanData* data, const std::function<void(FigureRecipe&)>& edit);
