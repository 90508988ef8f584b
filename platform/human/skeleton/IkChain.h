// Inverse kinematics of a chain of swing-and-twist joints within limits: damped least squares, from which joints that
// press against a limit are dropped. It works on plain values and allocates nothing.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "math/Transformation.h"

struct IkLink {
    /// The joint's rest frame in the frame of the link before it.
    ZYRMathTransformation rest;
    /// 0, 1 or 2 for X, Y or Z.
    int twistAxis = 0;
    /// The bounds of its angles about X, Y and Z, in radians. An angle with equal bounds does not change.
    ZYRMathVector low, high;
    /// How readily it turns, compared with the other links.
    double mobility = 1;
};

/// The shoulder girdle that an arm's first joint rides on, which glides as the arm rises (ShoulderRhythm.h). In the
/// frame that the first link hangs from.
struct IkShoulder {
    /// Its glide once the arm is level or higher, and the glide that the frame already holds.
    ZYRMathVector raise, now;
    /// The trunk's downward direction.
    ZYRMathVector down;
};

/// Of the last link, in the frame that the first link hangs from.
struct IkTarget {
    ZYRMathPoint position;
    /// Without one, any orientation will do.
    std::optional<ZYRMath3x3Matrix> orientation;
};

struct IkChain {
    static constexpr int kMaxLinks = 5;
    /// A target counts as reached within these, in millimetres and radians.
    static constexpr double kPositionTolerance = 0.05, kAngleTolerance = 5e-4;

    /// The angles of each link.
    using Pose = std::array<ZYRMathVector, kMaxLinks>;

    ZYRMathTransformation ComputeEnd(const Pose& pose) const;
    bool Reaches(const Pose& pose, const IkTarget& target) const;
    Pose MidRange() const;

    /// Moves `pose` to a solution near it: a small change of target gives a small change of pose. When it finds none it
    /// comes as near as it can, the position before the orientation, and gives false.
    bool Follow(Pose& pose, const IkTarget& target) const;
    /// Looks for a solution anywhere within the limits, from `pose` and then from other guesses. When it finds none,
    /// `pose` is as it was.
    bool Search(Pose& pose, const IkTarget& target) const;

    std::array<IkLink, kMaxLinks> links;
    int size = 0;
    /// The chain is a ball joint, a hinge and an end joint; the hinge is this axis of the middle link. The solver then
    /// starts from the exact solution of the triangle, which also gets a straight limb to bend.
    std::optional<ZYRMathVector> hinge;
    /// For an arm.
    std::optional<IkShoulder> shoulder;
};
