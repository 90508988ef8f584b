// How the estimates of one measured length are judged: whether the latest agree with the last one, and which of them
// most others agree with.
#pragma once

#include <span>

#include "headset/BoneLengthEstimation.h"

namespace Calibration {

/// Whether each of the `count` estimates before the last lies within `tolerance` of it; false for `count` or fewer.
bool IsStable(std::span<const EstimationResult> results, int count, double tolerance);
/// The estimate with the most others strictly within `tolerance` of it, the latest among equals; the last one for
/// fewer than five. `results` is not empty.
const EstimationResult& GetConsensus(std::span<const EstimationResult> results, double tolerance);

}  // namespace Calibration
