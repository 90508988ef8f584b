/*
 * Converts a joint's three angles to a rotation matrix and back, and gives the rates at which the
 * angles turn the joint. The rotation applies the twist first and the swing second, so the way
 * back removes the swing before it reads the twist. All three functions rotate or differentiate
 * through Series, fed with the coefficients of Exponential.
 */
#include "human/skeleton/private/SwingTwist.h"

namespace {

constexpr ZYRMathVector kUnit[] = {ZYRMathI, ZYRMathJ, ZYRMathK};

/// The coefficients of the exponential map and of its derivative, for a rotation by `angle`.
struct Exponential {
    explicit Exponential(double angle) {
        // Near zero the quotients lose precision and at zero they divide by zero, so the members
        // keep their limits 1, 1/2 and 1/6.
        if (angle < 1e-4) return;
        const double sine = std::sin(angle), square = angle * angle;
        a = sine / angle;
        b = (1 - std::cos(angle)) / square;
        c = (angle - sine) / (square * angle);
    }

    double a = 1, b = 1.0 / 2, c = 1.0 / 6;
};

/// v + first * (s x v) + second * (s x (s x v)).
ZYRMathVector Series(const ZYRMathVector& s, double first, double second, const ZYRMathVector& v) {
    const ZYRMathVector once = Cross(s, v);
    return v + once * first + Cross(s, once) * second;
}

}  // namespace

ZYRMath3x3Matrix SwingTwistRotation(const ZYRMathVector& angles, int twistAxis) {
    const int u = (twistAxis + 1) % 3, v = (twistAxis + 2) % 3;
    const double sine = std::sin(angles[twistAxis]), cosine = std::cos(angles[twistAxis]);
    const ZYRMathVector swing = SwingOf(angles, twistAxis);
    const Exponential e(swing.Norm());

    ZYRMath3x3Matrix rotation;
    // The twist leaves its own axis in place, so this column needs the swing alone.
    rotation.Column(twistAxis) = Series(swing, e.a, e.b, kUnit[twistAxis]);
    rotation.Column(u) = Series(swing, e.a, e.b, kUnit[u] * cosine + kUnit[v] * sine);
    // u and v follow the twist axis in cyclic order, which makes this product right-handed.
    rotation.Column(v) = Cross(rotation.Column(twistAxis), rotation.Column(u));
    return rotation;
}

ZYRMathVector SwingTwistAngles(const ZYRMath3x3Matrix& rotation, int twistAxis) {
    const ZYRMathVector& bone = kUnit[twistAxis];
    const ZYRMathVector& across = kUnit[(twistAxis + 1) % 3];
    const ZYRMathVector normal = Cross(bone, rotation.Column(twistAxis));
    // A bone that points exactly backwards may have swung about any axis.
    const ZYRMathVector swingAxis = normal.Norm() > ZYREpsilon ? normal.Normalized() : across;

    // The swing axis is perpendicular to the bone, so the twist's component is still zero here and
    // free for the twist.
    ZYRMathVector angles = swingAxis * AngleBetween(bone, rotation.Column(twistAxis));
    const Exponential e(angles.Norm());
    // The negated swing undoes the swing, leaving the twist to be measured. A quarter turn about Z
    // with twist axis 2 has no swing, takes X to Y and gives (0, 0, pi/2).
    angles[twistAxis] = SignedAngle(across, Series(-angles, e.a, e.b, rotation * across), bone);
    return angles;
}

ZYRMath3x3Matrix SwingTwistRates(const ZYRMathVector& angles, int twistAxis, const ZYRMath3x3Matrix& rotation) {
    const ZYRMathVector swing = SwingOf(angles, twistAxis);
    const Exponential e(swing.Norm());
    ZYRMath3x3Matrix rates;
    // The twist turns about the bone as already swung, hence the rotation's own column. The
    // swing's columns use the derivative coefficients b and c, and at zero swing they are the
    // plain unit axes.
    for (int i = 0; i < 3; ++i)
        rates.Column(i) = i == twistAxis ? rotation.Column(i) : Series(swing, e.b, e.c, kUnit[i]);
    return rates;
}
