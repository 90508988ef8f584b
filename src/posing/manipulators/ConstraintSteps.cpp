/*
 * Keeps chosen constraints from pulling while the others are applied, then aims them at the
 * posture that comes out. Free switches a member's constraint off and notes the member; the
 * destructor re-aims and switches it on, so ApplyConstraints has to run while the FreedMembers
 * object is still alive. AimGaze comes before ApplyConstraintsAroundGaze, which frees the look-at
 * constraint too.
 */
#include "posing/manipulators/ConstraintSteps.h"

FreedMembers::~FreedMembers() {
    for (const ZYRRTHumanCCDIKMember* member : _members) {
        ZYRRTHumanSkeletonConstraint& constraint = *member->getConstraint();
        const ZYRMathTransformation end = member->pEndJoint->GetJointWMatrix();
        constraint.SetTargetWPosition(end.GetOrigin());
        // After Part::Position the constraint keeps its earlier target orientation, and only its
        // place follows the end.
        if (_retargeted == Part::Pose) constraint.SetTargetWOrientation(end.GetMatrix());
        constraint.Activate();
    }
}

void FreedMembers::Free(const ZYRRTHumanCCDIKMember* member, Part part) {
    if (!member || !member->getConstraint()) return;
    member->getConstraint()->Desactivate(part == Part::Pose);
    _members.push_back(member);
}

bool ApplyConstraints(ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement) {
    return SUCCEEDED(skeleton.ApplyAllConstraints(placement, 1));
}

bool AimGaze(ZYRRTHumanSkeleton& skeleton, const ZYRMathPoint& target) {
    const bool reached = skeleton.LookAt(target);
    if (reached && skeleton.pLookAtConstraint) skeleton.pLookAtConstraint->SetTargetWPosition(target);
    return reached;
}

LookAtType LookAtTypeFor(const ZYRRTHumanSkeleton& skeleton, const ZYRMathPoint& target) {
    return skeleton.WillUseOnlyEyesForLookAt(target) ? LookAtType::Eyes : skeleton.lookAtType;
}

bool ApplyConstraintsAroundGaze(ZYRRTHumanSkeleton& skeleton, const ZYRMathTransformation& placement) {
    ZYRRTHumanSkeletonConstraint* gaze = skeleton.pLookAtConstraint;
    if (!gaze) return ApplyConstraints(skeleton, placement);

    FreedMembers carried(FreedMembers::Part::Pose);
    for (const ZYRRTHumanCCDIKMember* member : skeleton.listIKMember) {
        const ZYRRTHumanSkeletonConstraint* constraint = member->getConstraint();
        // Constraints of another kind, or on limbs that do not descend from the root joint, stay
        // active and are applied below.
        if (skeleton.lookAtType == LookAtType::Spine && constraint &&
            constraint->GetKind() == ConstraintKind::IKLocal &&
            member->pEndJoint->hasAncestor(skeleton.GetRootJoint())) {
            carried.Free(member, FreedMembers::Part::Pose);
        }
    }
    gaze->Desactivate(true);
    const bool held = ApplyConstraints(skeleton, placement);
    // No new target is set here, so the one from AimGaze stands.
    gaze->Activate();
    return held;
}
