// The rotation that a joint's three angles stand for: a twist about one axis, then a swing about an axis across it.
#pragma once

#include "human/skeleton/Joint.h"

/// The index of the axis that a joint twists about; Z for a joint whose axes are not defined yet.
inline int TwistAxisOf(const ZYRRTHumanSkeletonJoint& joint) {
    const int index = IndexOf(joint.GetAxis(Degree::Pronation));
    return index < 0 ? 2 : index;
}

/// The rotation vector of the swing.
inline ZYRMathVector SwingOf(ZYRMathVector angles, int twistAxis) {
    angles[twistAxis] = 0;
    return angles;
}

ZYRMath3x3Matrix SwingTwistRotation(const ZYRMathVector& angles, int twistAxis);

/// The inverse of SwingTwistRotation, with a swing and a twist of at most a half turn each.
ZYRMathVector SwingTwistAngles(const ZYRMath3x3Matrix& rotation, int twistAxis);

/// Column i is the angular velocity, in the joint's rest frame, of a unit change of angle i. `rotation` is that of
/// `angles`.
ZYRMath3x3Matrix SwingTwistRates(const ZYRMathVector& angles, int twistAxis, const ZYRMath3x3Matrix& rotation);
