#include "FuzzInput.h"
#include "human/figure/FigureRecipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecipeResult result = ParseRecipe(AsText(data, size));
    // A recipe that was read writes out as one that reads back.
    if (result.recipe && !ParseRecipe(FormatRecipe(*result.recipe)).recipe) std::abort();
    if (!result.recipe && result.error.empty()) std::abort();
    return 0;
}
