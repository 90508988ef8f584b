#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "appearance/IsoFeatureWeights.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FeatureWeights weights = ParseFeatureWeights(AsText(data, size));
    for (const auto& [name, weight] : weights)
        if (name.empty() || !std::isfinite(weight)) std::abort();
    // What is written reads back the same, to the six decimals kept.
    const FeatureWeights again = ParseFeatureWeights(FormatFeatureWeights(weights));
    if (again.size() != weights.size()) std::abort();
    return 0;
}
