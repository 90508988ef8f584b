#include "appearance/IsoFeatureWeights.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

FeatureWeights ParseFeatureWeights(std::string_view text) {
    FeatureWeights weights;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end);
        if (text.starts_with("\r\n")) {
            text.remove_prefix(2);
        } else if (!text.empty()) {
            text.remove_prefix(1);
        }
        const std::size_t start = line.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) continue;
        line.remove_prefix(start);
        const std::size_t nameEnd = std::min(line.find_first_of(kBlanks), line.size());
        const std::string_view name = line.substr(0, nameEnd);
        line.remove_prefix(nameEnd);
        line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
        if (!line.empty() && line.front() == '+') line.remove_prefix(1);
        float weight = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), weight);
        if (error != std::errc() || !std::isfinite(weight)) continue;
        weights[std::string(name)] = double(weight);
    }
    return weights;
}

std::string FormatFeatureWeights(const FeatureWeights& weights) {
    std::string text;
    for (const auto& [name, weight] : weights) {
        char number[64];
        const auto [end, error] = std::to_chars(number, number + sizeof number, weight, std::chars_format::fixed, 6);
        if (error != std::errc()) continue;
        text.append(name).append(" ").append(number, end).append("\n");
    }
    return text;
}

void ApplyLoadedFeatureWeights(FeatureWeights& features, const FeatureWeights& loaded, double blend) {
    if (blend == 0) return;
    for (const auto& [name, weight] : loaded) features[name] = blend * weight;
}
