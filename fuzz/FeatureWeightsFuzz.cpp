// Feature-weights files, loaded into the parametric body's features.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "appearance/IsoFeatureWeights.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("features.txt", [](const std::string& path) { return bool(ReadEntireFile(path)); });
    const std::vector<IsoFeature>& features = GetIsoDB(nullptr).features;
    const FeatureWeightsFile file = ReadFeatureWeights(AsText(data, size), features);
    // Only the body's features are kept, each within the weights that a feature takes; every other line is named.
    for (const auto& [name, weight] : file.weights) {
        if (!(weight >= IsoFeature::kLeastWeight && weight <= IsoFeature::kGreatestWeight)) std::abort();
        if (std::ranges::none_of(features, [&](const IsoFeature& feature) { return feature.name == name; }))
            std::abort();
    }
    if (file.weights.size() > features.size()) std::abort();
    for (std::size_t index = 1; index < file.skippedLines.size(); ++index)
        if (file.skippedLines[index] <= file.skippedLines[index - 1]) std::abort();
    // What is written reads back whole: the same features, to the six decimals kept, and no line skipped.
    const FeatureWeightsFile again =
        ReadFeatureWeights(FormatFeatureWeights(BodyFeatureWeights(file.weights, features)), features);
    if (again.weights.size() != file.weights.size() || !again.skippedLines.empty()) std::abort();
    for (const auto& [name, weight] : again.weights)
        if (std::abs(weight - file.weights.at(name)) > 1e-6) std::abort();
    return 0;
}
