/*
 * Holds a part of a skeleton, or its gaze, to a target, and creates such constraints anew or from
 * a record. The target is stored relative to an anchor: the reference joint for a local kind, the
 * outer world for a world kind. The methods with a W in their name convert through GetAnchor at
 * each call, so a target follows its anchor without being updated. ApplyConstraint hands the
 * converted target to the member's solver or to the skeleton's LookAt, and passes on whether it
 * was reached.
 */
#include "human/skeleton/Constraint.h"

#include "human/skeleton/Skeleton.h"

namespace {

bool IsLookAt(ConstraintKind kind) {
    return kind == ConstraintKind::LookAtLocal || kind == ConstraintKind::LookAtWorld;
}

/// The member whose end a constraint holds; null for a look-at, and for a member that does not exist.
ZYRRTHumanCCDIKMember* MemberOf(const ZYRRTHumanSkeleton& skeleton, const ConstraintRecord& record) {
    // A look-at is tested first because it has no member. The cyclop eye kinds ignore the record's
    // memberID and work through the spine.
    if (IsLookAt(record.kind)) return nullptr;
    const bool isIK = record.kind == ConstraintKind::IKLocal || record.kind == ConstraintKind::IKWorld;
    return skeleton.GetMemberIK(isIK ? record.memberID : MemberId::Spine);
}

// The look-at type is only a filler here. The target stays empty until the base constructor, which
// knows the anchor, sets it.
ConstraintRecord MemberRecord(ConstraintKind kind, int memberID, bool hard, bool positionOnly,
                              int referenceJointID = JointId::None) {
    return {kind, memberID, LookAtType::Eyes, hard, positionOnly, referenceJointID, {}};
}

// A look-at aims at a point and has no orientation to hold, hence position only; -1 stands for no
// member.
ConstraintRecord LookAtRecord(ConstraintKind kind, LookAtType type, bool hard, int referenceJointID = JointId::None) {
    return {kind, -1, type, hard, true, referenceJointID, {}};
}

Ref<ZYRRTHumanSkeletonConstraint> CreateOfKind(ZYRRTHumanSkeleton& skeleton, const ConstraintRecord& record) {
    // Binds by position, so the names must keep the order in which ConstraintRecord declares its
    // fields.
    const auto& [kind, member, type, hard, positionOnly, reference, target] = record;
    // Some constructors take fewer settings than the record holds: the look-at at a world point
    // takes no hardness, for example. FromRecord makes up for it afterwards.
    switch (kind) {
        case ConstraintKind::LookAtLocal:
            return MakeRef<ZYRRTHumanSkeletonLookAtLocalConstraint>(skeleton, type, hard, reference, ZYRMathPoint());
        case ConstraintKind::LookAtWorld:
            return MakeRef<ZYRRTHumanSkeletonLookAtWorldConstraint>(skeleton, type);
        case ConstraintKind::IKLocal:
            return MakeRef<ZYRRTHumanSkeletonIKLocalConstraint>(skeleton, member, hard, positionOnly, reference,
                                                                target);
        case ConstraintKind::IKWorld:
            return MakeRef<ZYRRTHumanSkeletonIKWorldConstraint>(skeleton, member, hard, positionOnly, target);
        case ConstraintKind::CyclopEyeLocal:
            return MakeRef<ZYRRTHumanSkeletonCyclopEyeLocalConstraint>(skeleton, hard, reference, positionOnly, target);
        case ConstraintKind::CyclopEyeWorld:
            return MakeRef<ZYRRTHumanSkeletonCyclopEyeWorldConstraint>(skeleton, hard, positionOnly);
    }
    return nullptr;
}

}  // namespace

Ref<ZYRRTHumanSkeletonConstraint> ZYRRTHumanSkeletonConstraint::FromRecord(ZYRRTHumanSkeleton& skeleton,
                                                                           const ConstraintRecord& record) {
    // Checked before anything is created: a record whose member or reference joint this skeleton
    // lacks gives null, not a constraint without effect.
    if (!IsLookAt(record.kind) && !MemberOf(skeleton, record)) return nullptr;
    if (IsLocal(record.kind) && !skeleton.GetJoint(record.referenceJointID)) return nullptr;
    Ref<ZYRRTHumanSkeletonConstraint> constraint = CreateOfKind(skeleton, record);
    // The constructors take a target in the skeleton's frame and convert it, but a record's target
    // is relative to its anchor already. Putting the whole record back undoes that conversion and
    // restores the settings that the constructor did not take.
    if (constraint) constraint->_record = record;
    return constraint;
}

ZYRRTHumanSkeletonConstraint::ZYRRTHumanSkeletonConstraint(ZYRRTHumanSkeleton& skeleton, const ConstraintRecord& record,
                                                           const ZYRMathTransformation& target)
    : _skeleton(skeleton), _record(record) {
    // GetAnchor reads the kind and the reference joint, so `_record` must be filled before this
    // line. The incoming target is in the skeleton's frame, as GetTargetWMatrix returns it.
    _record.target = GetAnchor().Inverse() * target;
    // Should it fail at the next edit, the posture to go back to is this one and not that of some earlier drag.
    skeleton.UpdateDefaultPostureIfFailed();
}

// For a world kind the inverse placement leads from the outer world into the skeleton's frame.
// With the skeleton placed at x = 1000, a target at 300 is stored as 1300; once the skeleton moves
// to 1200, the same record gives 100, so the target has stayed where it was in the world. A
// reference joint that does not exist counts as the identity.
ZYRMathTransformation ZYRRTHumanSkeletonConstraint::GetAnchor() const {
    if (!IsLocal(_record.kind)) return _skeleton.GetPlacement().Inverse();
    const ZYRRTHumanSkeletonJoint* reference = _skeleton.GetJoint(_record.referenceJointID);
    return reference ? reference->GetJointWMatrix() : ZYRMathTransformation();
}

void ZYRRTHumanSkeletonConstraint::SetHardConstraintType(bool hard) {
    _record.hard = hard;
    _skeleton.UpdateDefaultPostureIfFailed();
}

void ZYRRTHumanSkeletonConstraint::SetPositionOnly(bool positionOnly) {
    // While only the position was held, the stored orientation may have fallen behind the posture.
    // Taking over the present one keeps the part from turning as soon as its orientation counts.
    if (_record.positionOnly && !positionOnly) SetTargetWOrientation(GetHeldFrame().GetMatrix());
    _record.positionOnly = positionOnly;
}

void ZYRRTHumanSkeletonConstraint::SetReferenceJointID(int id) {
    if (!IsLocal(_record.kind) || !_skeleton.GetJoint(id)) return;
    // Taken before the joint changes, because it depends on the old anchor. Storing it again
    // relative to the new one leaves the target in place; only what it follows from now on is
    // different.
    const ZYRMathTransformation target = GetTargetWMatrix();
    _record.referenceJointID = id;
    _record.target = GetAnchor().Inverse() * target;
}

// Offers the joints that a local constraint may refer to; a world kind has none.
JointList ZYRRTHumanSkeletonConstraint::GetReferenceJoints() const {
    if (!IsLocal(_record.kind)) return {};
    const ZYRRTHumanCCDIKMember* member = MemberOf(_skeleton, _record);
    JointList joints;
    for (ZYRRTHumanSkeletonJoint* joint : _skeleton.listJointsNoEndsite) {
        // Joints without a counterpart on the other side, and the end joints of members. They are
        // few and easy to tell apart.
        const bool landmark = !joint->GetSymetricJoint() || joint->isEndJointOfIKID >= 0;
        // A part cannot sensibly be held relative to itself: a member leaves out its own end
        // joint, a look-at the head.
        const bool held = member ? joint == member->pEndJoint : joint->GetJointID() == JointId::Head;
        // The current reference is listed in any case, so that a choice made from this list can
        // show it.
        if ((landmark && !held) || joint->GetJointID() == _record.referenceJointID) joints.push_back(joint);
    }
    return joints;
}

ZYRMathTransformation ZYRRTHumanSkeletonConstraint::GetTargetWMatrix() const {
    return GetAnchor() * _record.target;
}

void ZYRRTHumanSkeletonConstraint::SetTargetWPosition(const ZYRMathPoint& position) {
    // Replaces the position alone; the stored orientation stays. A point needs the full inverse of
    // the anchor, its translation included.
    _record.target.SetOrigin(GetAnchor().Inverse() * position);
}

void ZYRRTHumanSkeletonConstraint::SetTargetWOrientation(const ZYRMath3x3Matrix& orientation) {
    // An orientation has no place, so the rotation part of the anchor is enough.
    _record.target.SetMatrix(GetAnchor().GetMatrix().Inverse() * orientation);
}

// Makes the present posture the target, so that the constraint is met as the body stands.
void ZYRRTHumanSkeletonConstraint::UpdateConstraintFromPosture() {
    _record.target = GetAnchor().Inverse() * GetHeldFrame();
}

// Only switches the hold off; the record with its target stays. Without `orientationToo` an
// orientation goes on being held.
void ZYRRTHumanSkeletonConstraint::Desactivate(bool orientationToo) {
    _positionActive = false;
    if (orientationToo) _orientationActive = false;
}

ZYRMathTransformation ZYRRTHumanSkeletonMemberConstraint::GetHeldFrame() const {
    const ZYRRTHumanCCDIKMember* member = MemberOf(_skeleton, GetRecord());
    // Without a member the target itself is returned, so that the held frame and the target do not
    // differ.
    return member ? member->GetTargetWMatrix() : GetTargetWMatrix();
}

bool ZYRRTHumanSkeletonMemberConstraint::ApplyConstraint() {
    ZYRRTHumanCCDIKMember* member = MemberOf(_skeleton, GetRecord());
    // With nothing to hold the constraint counts as met, so it cannot make an edit fail.
    if (!member || !IsInForce()) return true;
    // When only the orientation is held, the solver still needs a position and gets the present
    // one. An orientation that is not held stays unset.
    IkTarget target{HoldsPosition() ? GetTargetWPosition() : GetHeldFrame().GetOrigin(), {}};
    if (HoldsOrientation()) target.orientation = GetTargetWOrientation();
    return member->Hold(target, _skeleton.GetJoint(GetReferenceJointID()));
}

ZYRMathTransformation ZYRRTHumanSkeletonLookAtConstraint::GetHeldFrame() const {
    // Only a translation: the point looked at, with no rotation.
    return ZYRMathTransformation(_skeleton.GetLookAtTarget().AsVector());
}

bool ZYRRTHumanSkeletonLookAtConstraint::ApplyConstraint() {
    // When the position is not held, LookAt is not called and the result is true.
    return !HoldsPosition() ||
           _skeleton.LookAt(GetTargetWPosition(), GetRecord().lookAtType, _skeleton.GetJoint(GetReferenceJointID()));
}

ZYRRTHumanSkeletonIKWorldConstraint::ZYRRTHumanSkeletonIKWorldConstraint(ZYRRTHumanSkeleton& skeleton, int memberID,
                                                                         bool hard, bool positionOnly,
                                                                         const ZYRMathTransformation& target)
    : ZYRRTHumanSkeletonMemberConstraint(skeleton, MemberRecord(ConstraintKind::IKWorld, memberID, hard, positionOnly),
                                         target) {}

ZYRRTHumanSkeletonIKLocalConstraint::ZYRRTHumanSkeletonIKLocalConstraint(ZYRRTHumanSkeleton& skeleton, int memberID,
                                                                         bool hard, bool positionOnly,
                                                                         int referenceJointID,
                                                                         const ZYRMathTransformation& target)
    : ZYRRTHumanSkeletonMemberConstraint(
          skeleton, MemberRecord(ConstraintKind::IKLocal, memberID, hard, positionOnly, referenceJointID), target) {}

// Takes no target: it starts from the present head matrix, so creating it does not ask the head to
// move.
ZYRRTHumanSkeletonCyclopEyeWorldConstraint::ZYRRTHumanSkeletonCyclopEyeWorldConstraint(ZYRRTHumanSkeleton& skeleton,
                                                                                       bool hard, bool positionOnly)
    : ZYRRTHumanSkeletonMemberConstraint(skeleton, MemberRecord(ConstraintKind::CyclopEyeWorld, -1, hard, positionOnly),
                                         skeleton.GetHeadMatrix()) {}

ZYRRTHumanSkeletonCyclopEyeLocalConstraint::ZYRRTHumanSkeletonCyclopEyeLocalConstraint(
    ZYRRTHumanSkeleton& skeleton, bool hard, int referenceJointID, bool positionOnly, const ZYRMathTransformation& head)
    : ZYRRTHumanSkeletonMemberConstraint(
          skeleton, MemberRecord(ConstraintKind::CyclopEyeLocal, -1, hard, positionOnly, referenceJointID), head) {}

// Starts at the point looked at now, and not hard. Another hardness comes from
// SetHardConstraintType or from a record.
ZYRRTHumanSkeletonLookAtWorldConstraint::ZYRRTHumanSkeletonLookAtWorldConstraint(ZYRRTHumanSkeleton& skeleton,
                                                                                 LookAtType type)
    : ZYRRTHumanSkeletonLookAtConstraint(skeleton, LookAtRecord(ConstraintKind::LookAtWorld, type, false),
                                         ZYRMathTransformation(skeleton.GetLookAtTarget().AsVector())) {}

// The target is a point in the skeleton's frame; the base constructor stores it relative to the
// reference joint.
ZYRRTHumanSkeletonLookAtLocalConstraint::ZYRRTHumanSkeletonLookAtLocalConstraint(ZYRRTHumanSkeleton& skeleton,
                                                                                 LookAtType type, bool hard,
                                                                                 int referenceJointID,
                                                                                 const ZYRMathPoint& target)
    : ZYRRTHumanSkeletonLookAtConstraint(skeleton,
                                         LookAtRecord(ConstraintKind::LookAtLocal, type, hard, referenceJointID),
                                         ZYRMathTransformation(target.AsVector())) {}
