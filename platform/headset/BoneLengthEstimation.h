// Measures a user's body segments from the placements of the two hand controllers, sampled once a frame: which hand
// is held still, how steady it stays, and the length of the segment about which the other hand swings.
//
// Every test is const and keeps nothing between calls, so that the user-interface thread may test still states and
// variations while a worker estimates a length on the same object.
#pragma once

#include <cstddef>
#include <vector>

#include "math/Geometry.h"

/// One estimate of a segment: its length in millimetres, its quality (the fit's error in millimetres: lower is
/// better) and the plane of the swing through the segment's centre.
struct EstimationResult {
    double value = 0;
    double quality = 0;
    ZYRMathPlane plane;
};

class ZYRRTHumanIVBoneLengthEstimation {
public:
    using Samples = std::vector<ZYRMathTransformation>;

    /// Which hand stays still over the last samples: 0 the first (the second moves), 1 the second (the first moves),
    /// 2 neither, 3 both.
    enum StillState { FirstStill = 0, SecondStill = 1, NoneStill = 2, BothStill = 3 };
    int GetStillState(const Samples& first, const Samples& second) const;

    /// How far, in millimetres, the still hand strayed over the last `count` samples from where it was before them,
    /// or from where it was at the first sample when they are all there are: the first hand with `firstIsStill`,
    /// else the second.
    double StillSegVariationTest(const Samples& second, const Samples& first, std::size_t count,
                                 bool firstIsStill) const;

    /// Fits a sphere to the moving controller's positions in the still controller's frame and appends its radius,
    /// from the centre to the controller. `points` keeps those positions from one call to the next, so that only the
    /// new samples are transformed. Nothing is appended for fewer than kLeastPoints samples or a degenerate swing.
    void EstimateBoneLength(const Samples& moving, const Samples& still, std::vector<ZYRMathPoint>& points,
                            std::vector<EstimationResult>& results) const;

    /// With both hands still and the arms spread: the distance between the controllers over the last samples.
    EstimationResult EstimateShoulderLength(const Samples& first, const Samples& second) const;

    /// Samples over which the still state is judged.
    static constexpr std::size_t kWindow = 25;
    /// A hand that stays within this distance of where it stood, in millimetres, is still.
    static constexpr double kStillRange = 20;
    static constexpr std::size_t kLeastPoints = 10;
};
