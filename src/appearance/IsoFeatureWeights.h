// The feature-weights file: one "name weight" line a feature, the weight with a decimal point whatever the locale.
#pragma once

#include <map>
#include <string>
#include <string_view>

using FeatureWeights = std::map<std::string, double>;

/// Lines end at a carriage return, a line feed or both; blanks around the name are skipped. A line without a name or
/// without a finite weight is passed over; a later line replaces an earlier one of the same name.
FeatureWeights ParseFeatureWeights(std::string_view text);
/// In name order, each weight with six decimals.
std::string FormatFeatureWeights(const FeatureWeights& weights);
/// When `blend` is 0 nothing changes; otherwise each loaded weight, times the blend, replaces the feature's.
void ApplyLoadedFeatureWeights(FeatureWeights& features, const FeatureWeights& loaded, double blend);
