/*
 * Judges estimates by the distances between their values alone, reading the span as ordered with
 * the newest last.
 */
#include "immersive/CalibrationConsensus.h"

#include <cmath>

namespace Calibration {

bool IsStable(std::span<const EstimationResult> results, int count, double tolerance) {
    if (std::ssize(results) <= count) return false;
    const double last = results.back().value;
    // With six results and a count of 3, indexes 2 to 4 are compared with index 5.
    for (std::size_t i = results.size() - 1 - std::size_t(count); i + 1 < results.size(); ++i)
        if (std::abs(results[i].value - last) > tolerance) return false;
    return true;
}

const EstimationResult& GetConsensus(std::span<const EstimationResult> results, double tolerance) {
    constexpr std::size_t kLeastForConsensus = 5;
    if (results.size() < kLeastForConsensus) return results.back();
    std::size_t best = 0;
    int mostAgreeing = -1;
    for (std::size_t i = 0; i < results.size(); ++i) {
        int agreeing = 0;
        for (std::size_t j = 0; j < results.size(); ++j)
            if (j != i && std::abs(results[j].value - results[i].value) < tolerance) ++agreeing;
        // Ties go to the later estimate, so when no two agree and all score 0, the last one is
        // returned.
        if (agreeing >= mostAgreeing) {
            mostAgreeing = agreeing;
            best = i;
        }
    }
    return results[best];
}

}  // namespace Calibration
