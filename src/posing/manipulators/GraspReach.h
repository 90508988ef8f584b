// Where a hand goes to take hold of an object: beside it, the palm towards it, the thumb up and the fingers pointing
// away from the shoulder, so that fingers closing from an open grasp wrap round it.
#pragma once

#include "math/Geometry.h"
#include "math/Transformation.h"

class ZYRRTHumanCCDIKMember;

struct GraspReach {
    /// The hand joint's frame to aim the arm at, in the human's frame.
    ZYRMathTransformation target;
    /// How far the hand stayed from that target once the arm was posed, in millimetres; 0 when it got there.
    double shortBy = 0;
};

/// The grip on an object whose bounds, in the human's frame, are `object`, for the arm `arm` as it is posed now.
ZYRMathTransformation GraspTarget(const ZYRRTHumanCCDIKMember& arm, const ZYRMathBox& object);

/// Poses `arm` at that grip, as near as it can come. The fingers are left as they are.
GraspReach ReachFor(ZYRRTHumanCCDIKMember& arm, const ZYRMathBox& object);

/// How far an arm that was aimed at `target` stays from it now, in millimetres.
double ShortOfTarget(const ZYRRTHumanCCDIKMember& arm, const ZYRMathPoint& target);
