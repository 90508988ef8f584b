/*
 * Tells whether a human is in balance by testing its centre of gravity against the polygon of its
 * support.
 */
#include "posing/panel/ZYRRTHumanBehavior.h"

#include "core/Diagnostics.h"
#include "human/plm/HanPLMServices.h"

ZYRRTHumanBehavior::ZYRRTHumanBehavior(HumanData* human, ZYRIMovable& movable) : _human(human), _movable(movable) {
    HAN_ASSERT(human);
}

bool ZYRRTHumanBehavior::isBalanced() const {
    const std::optional<ZYRMathPoint> centre = HanPLMServices::ComputeCoG(_human, _movable);
    const std::vector<ZYRMathPoint> support = HanPLMServices::ComputeSP(_human, _movable, 0);
    if (!centre || support.size() < 3) return false;

    ZYRMathPoint previous = support.back();
    for (const ZYRMathPoint& corner : support) {
        // Expects the corners counterclockwise: a negative z puts the centre outside that edge. A
        // centre exactly on an edge gives 0 and still counts as balanced.
        if (Cross(corner - previous, *centre - previous).z < 0) return false;
        previous = corner;
    }
    return true;
}
