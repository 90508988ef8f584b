// The sentences that tell a user what is wrong with a recipe.
#pragma once

#include "core/Catalogues.h"

inline std::string RecipeError(std::string_view key, const ZYRMsgCatalog::Parameters& parameters) {
    return ZYRMsgCatalog::BuildMessage("HumanFigure", key, parameters);
}
