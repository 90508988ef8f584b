// How one step of an edit gets on with the skeleton's constraints: those on what the user moves let go, the others are
// applied, and the first then hold the new posture.
#pragma once

#include "human/skeleton/Skeleton.h"

/// The IK constraints that have let go for one step. At the end of its scope each takes hold again where its end is.
class [[nodiscard]] FreedMembers {
public:
    /// What lets go, or what is aimed anew.
    enum class Part { Position, Pose };

    explicit FreedMembers(Part retargeted) : _retargeted(retargeted) {}
    FreedMembers(const FreedMembers&) = delete;
    FreedMembers& operator=(const FreedMembers&) = delete;
    ~FreedMembers();

    /// Ignores a null member, and one without a constraint.
    void Free(const ZYRRTHumanCCDIKMember* member, Part part);

private:
    Part _retargeted;
    std::vector<const ZYRRTHumanCCDIKMember*> _members;
};

/// Whether every hard constraint could be held; otherwise the skeleton is back in its default posture.
bool ApplyConstraints(ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement);

/// Looks at a point of the human's frame, and moves the look-at constraint there. False when it is out of sight.
bool AimGaze(ZYRRTHumanSkeleton& skeleton, const ZYRMathPoint& target);

/// The look-at type for one aim at `target`: the skeleton's own, or the eyes when they alone will do.
LookAtType LookAtTypeFor(const ZYRRTHumanSkeleton& skeleton, const ZYRMathPoint& target);

/// ApplyConstraints after AimGaze. The gaze is left as it was aimed; limbs that a turning spine carries along keep
/// their local constraints where it has taken them.
bool ApplyConstraintsAroundGaze(ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement);
