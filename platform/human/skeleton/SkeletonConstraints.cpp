// What holds a skeleton while it is posed: its constraints, and the lock of its root motion.
#include <algorithm>

#include "human/skeleton/Skeleton.h"

// Solves the skeleton's constraints in repeated passes, with a saved pose to fall back on when a
// hard one is not met. GetConstraints fixes the order, which both the solve and the exported
// records follow. Apart from the constraints, a lock can keep the root motion child, a joint or
// the middle of the eyes, at a stored world offset. Each solve restores that offset first, then
// lets the constraints pose the joints.
std::vector<ZYRRTHumanSkeletonConstraint*> ZYRRTHumanSkeleton::GetConstraints() const {
    // From the pelvis outwards, so that none is moved by a later one.
    std::vector<ZYRRTHumanSkeletonConstraint*> constraints = {listIKMember[MemberId::Hip]->getConstraint(),
                                                              listIKMember[MemberId::Spine]->getConstraint(),
                                                              pCyclopEyeConstraint, pLookAtConstraint};
    for (int id = MemberId::LeftArm; id <= MemberId::RightLeg; ++id)
        constraints.push_back(listIKMember[id]->getConstraint());
    std::erase(constraints, nullptr);
    return constraints;
}

HRESULT ZYRRTHumanSkeleton::ApplyAllConstraintsAsSoftConstraints(const ZYRMathTransformation& placement, int passes) {
    _placement = placement;
    HoldRootMotionLock();

    const std::vector<ZYRRTHumanSkeletonConstraint*> constraints = GetConstraints();
    bool hardOnesHeld = true;
    // Runs at most passes + 1 times: 2 allows three passes, and zero or less still gives one.
    // Without constraints the loop is skipped and the result is S_OK.
    for (int pass = 0; pass <= std::max(passes, 0) && !constraints.empty(); ++pass) {
        // A copy, since the pass changes the pose and the test at its end needs the matrices from
        // before.
        const std::vector<ZYRMathTransformation> before = GetJointsWMatrix();
        // Reset on each pass, because a hard constraint missed early may be met once the others
        // have settled. Only the last pass run decides the result.
        hardOnesHeld = true;
        for (ZYRRTHumanSkeletonConstraint* constraint : constraints)
            if (!constraint->ApplyConstraint() && constraint->IsHard()) hardOnesHeld = false;
        // A pass that leaves every joint within the tolerance has converged, so further ones would
        // change next to nothing.
        if (std::ranges::equal(before, GetJointsWMatrix(), [](auto& a, auto& b) { return IsNear(a, b, 1e-3); })) break;
    }
    return hardOnesHeld ? S_OK : S_FALSE;
}

HRESULT ZYRRTHumanSkeleton::ApplyAllConstraints(const ZYRMathTransformation& placement, int passes) {
    if (ApplyAllConstraintsAsSoftConstraints(placement, passes) == S_OK) return S_OK;
    // The pose restored is the one stored by UpdateDefaultPostureIfFailed, not the one held just
    // before this call.
    SetJointsLEulerAngles(_defaultAngles);
    SetRootPosition(_defaultRootPosition);
    return E_FAIL;
}

void ZYRRTHumanSkeleton::UpdateDefaultPostureIfFailed() {
    // Stores the present pose unconditionally, whatever the last solve returned, so call it while
    // the pose is one worth returning to.
    _defaultAngles = GetJointsLEulerAngles();
    _defaultRootPosition = GetRootWMatrix().GetOrigin();
}

void ZYRRTHumanSkeleton::RemoveAllConstraints() {
    for (ZYRRTHumanCCDIKMember* member : listIKMember) member->removeConstraint();
    pLookAtConstraint.Reset();
    pCyclopEyeConstraint.Reset();
}

std::vector<ConstraintRecord> ZYRRTHumanSkeleton::GetConstraintRecords() const {
    std::vector<ConstraintRecord> records;
    for (const ZYRRTHumanSkeletonConstraint* constraint : GetConstraints()) records.push_back(constraint->GetRecord());
    return records;
}

void ZYRRTHumanSkeleton::AddConstraints(std::span<const ConstraintRecord> records) {
    for (const ConstraintRecord& record : records) {
        const Ref<ZYRRTHumanSkeletonConstraint> constraint = ZYRRTHumanSkeletonConstraint::FromRecord(*this, record);
        // A record that yields no constraint is skipped and the rest are still added.
        if (!constraint) continue;
        switch (record.kind) {
            case ConstraintKind::LookAtLocal:
            case ConstraintKind::LookAtWorld:
                // Replaces the look-at constraint already there, so of several such records the
                // last one wins.
                pLookAtConstraint = constraint;
                break;
            case ConstraintKind::IKLocal:
            case ConstraintKind::IKWorld:
                GetMemberIK(record.memberID)->setConstraint(constraint);
                break;
            case ConstraintKind::CyclopEyeLocal:
            case ConstraintKind::CyclopEyeWorld:
                pCyclopEyeConstraint = constraint;
                break;
        }
    }
}

void ZYRRTHumanSkeleton::SetRootMotionChildID(int id) {
    // An unknown joint id leaves both the child and the lock as they were.
    if (id != RootMotion::CyclopEye && !GetJoint(id)) return;
    _rootMotion.childID = id;
    // The locked offset was measured on the previous child; keeping it would make the next solve
    // shift the root by the distance between the two.
    RenewRootMotionLock();
}

void ZYRRTHumanSkeleton::SetRootMotionComputedFromFloor(bool fromFloor) {
    _rootMotion.fromFloor = fromFloor;
    RenewRootMotionLock();
}

void ZYRRTHumanSkeleton::SetRootMotionOffsetLocked(bool locked) {
    _rootMotion.lockedOffset = locked ? std::optional(GetRootMotionChildWOffset()) : std::nullopt;
}

void ZYRRTHumanSkeleton::RenewRootMotionLock() {
    // Setting the lock to the state it already has measures the offset afresh when locked.
    SetRootMotionOffsetLocked(GetRootMotionOffsetLocked());
}

void ZYRRTHumanSkeleton::HoldRootMotionLock() {
    if (const std::optional<ZYRMathVector> offset = _rootMotion.lockedOffset) ResetRootMotionChildWOffset(*offset);
}

ZYRMathPoint ZYRRTHumanSkeleton::GetRootMotionChildPosition() const {
    const ZYRRTHumanSkeletonJoint* child = GetJoint(_rootMotion.childID);
    return child ? child->GetJointWMatrix().GetOrigin() : GetMiddleOfEyes();
}

std::optional<double> ZYRRTHumanSkeleton::ComputeLowestHeight() const {
    return _body ? _body->ComputeLowestHeight() : std::nullopt;
}

ZYRMathVector ZYRRTHumanSkeleton::GetRootMotionChildWOffset() const {
    ZYRMathVector offset = GetRootMotionChildPosition().AsVector();
    // Only the height comes from the body's lowest point; x and y stay the child's. Without a
    // known lowest height, z stays the child's too.
    if (_rootMotion.fromFloor) offset.z = ComputeLowestHeight().value_or(offset.z);
    return offset;
}

void ZYRRTHumanSkeleton::ResetRootMotionChildWOffset(const ZYRMathVector& offset) {
    // The root moves by what the offset lacks: with 100 wanted in z and 40 measured, it rises by
    // 60.
    PlaceRoot(GetRootWMatrix().GetOrigin() + (offset - GetRootMotionChildWOffset()));
    // An active lock takes the new offset, or the next solve would undo this move.
    if (_rootMotion.lockedOffset) _rootMotion.lockedOffset = offset;
}

void ZYRRTHumanSkeleton::SetRootMotionChildWOffset(const ZYRMathVector& position) {
    SetRootPosition(GetRootWMatrix().GetOrigin() + (GetRootMotionChildPosition().AsVector() - position));
}
