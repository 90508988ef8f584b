#include "human/skeleton/ShoulderRhythm.h"

#include <algorithm>
#include <cmath>

namespace {

/// Shares of the clavicle's breadth, from the breastbone to the arm's joint: the tip of the shoulder turns up and
/// inwards with the shoulder blade, about a point beside the spine.
constexpr double kDrawnIn = 0.19, kRisen = 0.28;
/// The arm's elevation from the side up to which the shoulder girdle stays where the hanging arm holds it.
constexpr double kStill = ToRadians(20);

}  // namespace

ZYRMathVector ShoulderRaise(const RestPositions& rest) {
    using namespace JointId;
    const double clavicle = std::abs(rest[UpperArm].y - rest[Clavicle].y);
    return {0, -kDrawnIn * clavicle, kRisen * clavicle};
}

double ShoulderRaiseShare(const ZYRMathVector& reach, const ZYRMathVector& down) {
    const double t = std::clamp((AngleBetween(reach, down) - kStill) / (ZYRPIBY2 - kStill), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
