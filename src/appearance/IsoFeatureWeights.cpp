/*
 * Turns feature-weight text into name-to-weight maps and back, and merges a loaded map into a
 * current one. Both readers share one line splitter and differ in what they accept: one takes any
 * finite weight, the other also checks name and range against the body's features. Formatting
 * applies no such check, so a map must pass through the body filter first.
 */
#include "appearance/IsoFeatureWeights.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

/// Calls `line` (number from 1, name, weight or nothing) for each line that is not blank.
template <class Line>
void ForEachLine(std::string_view text, Line line) {
    // The count advances on blank lines too, so reported numbers match the text's own lines.
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end);
        // A pair counts as one line end; taken singly, it would add an empty line and shift later
        // numbers.
        if (text.starts_with("\r\n")) {
            text.remove_prefix(2);
        } else if (!text.empty()) {
            text.remove_prefix(1);
        }
        const std::size_t start = rest.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) continue;
        rest.remove_prefix(start);
        const std::size_t nameEnd = std::min(rest.find_first_of(kBlanks), rest.size());
        const std::string_view name = rest.substr(0, nameEnd);
        rest.remove_prefix(nameEnd);
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
        // std::from_chars rejects a leading plus, so "+0.5" is read as "0.5".
        if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
        float weight = 0;
        const auto [after, error] = std::from_chars(rest.data(), rest.data() + rest.size(), weight);
        // The finite test is needed because from_chars also accepts "inf" and "nan". Text after
        // the number is ignored.
        line(number, name,
             error == std::errc() && std::isfinite(weight) ? std::optional(double(weight)) : std::nullopt);
    }
}

bool IsFeatureWeight(std::string_view name, double weight, std::span<const IsoFeature> features) {
    // Both bounds are inclusive, and a NaN fails the comparisons.
    return weight >= IsoFeature::kLeastWeight && weight <= IsoFeature::kGreatestWeight &&
           std::ranges::any_of(features, [name](const IsoFeature& feature) { return feature.name == name; });
}

}  // namespace

FeatureWeights ParseFeatureWeights(std::string_view text) {
    FeatureWeights weights;
    ForEachLine(text, [&](std::size_t, std::string_view name, std::optional<double> weight) {
        if (weight) weights[std::string(name)] = *weight;
    });
    return weights;
}

FeatureWeightsFile ReadFeatureWeights(std::string_view text, std::span<const IsoFeature> features) {
    FeatureWeightsFile file;
    ForEachLine(text, [&](std::size_t number, std::string_view name, std::optional<double> weight) {
        if (weight && IsFeatureWeight(name, *weight, features)) {
            file.weights[std::string(name)] = *weight;
        } else {
            // An earlier valid weight of the same name stays in force.
            file.skippedLines.push_back(number);
        }
    });
    return file;
}

FeatureWeights BodyFeatureWeights(const FeatureWeights& weights, std::span<const IsoFeature> features) {
    FeatureWeights kept;
    for (const auto& [name, weight] : weights)
        if (IsFeatureWeight(name, weight, features)) kept.emplace(name, weight);
    return kept;
}

std::string FormatFeatureWeights(const FeatureWeights& weights) {
    std::string text;
    for (const auto& [name, weight] : weights) {
        char number[64];
        const auto [end, error] = std::to_chars(number, number + sizeof number, weight, std::chars_format::fixed, 6);
        // A number too long for the buffer drops its whole line.
        if (error != std::errc()) continue;
        text.append(name).append(" ").append(number, end).append("\n");
    }
    return text;
}

void ApplyLoadedFeatureWeights(FeatureWeights& features, const FeatureWeights& loaded, double blend) {
    if (blend == 0) return;
    // Features absent from the loaded map keep their weights; with blend 0.5, a loaded 0.8 sets
    // 0.4, whatever was there before.
    for (const auto& [name, weight] : loaded) features[name] = blend * weight;
}
