// The feature-weights file: one "name weight" line a feature, the weight with a decimal point whatever the locale.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "human/runtime/IsoHuman.h"

using FeatureWeights = std::map<std::string, double>;

/// Lines end at a carriage return, a line feed or both; blanks around the name are skipped. A line without a name or
/// without a finite weight is passed over; a later line replaces an earlier one of the same name.
FeatureWeights ParseFeatureWeights(std::string_view text);

struct FeatureWeightsFile {
    /// Only features of the body, each within the weights that a feature takes.
    FeatureWeights weights;
    /// The numbers, from 1, of the lines left out: those that give no weight, name no feature of the body or give one
    /// a weight out of its range. Blank lines are none of them.
    std::vector<std::size_t> skippedLines;
};
/// The weights that a file gives the body's `features`, as ParseFeatureWeights reads its lines.
FeatureWeightsFile ReadFeatureWeights(std::string_view text, std::span<const IsoFeature> features);
/// Those of the weights that ReadFeatureWeights would keep: a file is written of them only, so that it reads back
/// whole.
FeatureWeights BodyFeatureWeights(const FeatureWeights& weights, std::span<const IsoFeature> features);
/// In name order, each weight with six decimals.
std::string FormatFeatureWeights(const FeatureWeights& weights);
/// When `blend` is 0 nothing changes; otherwise each loaded weight, times the blend, replaces the feature's.
void ApplyLoadedFeatureWeights(FeatureWeights& features, const FeatureWeights& loaded, double blend);
