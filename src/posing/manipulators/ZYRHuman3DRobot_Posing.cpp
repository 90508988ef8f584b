/*
 * Turns the selected joint with the rings of the compass, or shifts the root with its
 * translations. Begin stores the frames against which the drag is measured and opens the undo
 * edit, so move and end depend on it. All three stages go through FollowCompass, which frees the
 * IK members that the joint carries, moves the joint, mirrors it when posing is symmetric and then
 * reapplies the constraints. The end commits the drag as one undo step.
 */
#include "posing/manipulators/ZYRHuman3DRobot_Posing.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Environment.h"
#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ConstraintSteps.h"

namespace {

using enum CompassElement;

/// The degrees of freedom in the order of the compass's directions.
constexpr struct {
    // The row number matters: InitialPosition puts the axis of row i in column i of the compass,
    // so reordering the rows would part the rings from their axes.
    Degree degree;
    CompassElement ring, axle;
} kRings[] = {{Degree::Pronation, RotateFirst, AxleFirst},
              {Degree::Abduction, RotateSecond, AxleSecond},
              {Degree::Flexion, RotateThird, AxleThird}};

// Asked both when the free ring is offered and when it is dragged, so the two agree on the switch.
bool HasFreeRotation() {
    return IsSwitchSet("ZYREnableHumanPosingFreeRotation");
}

/// Whether dragging `joint`, which may be null, takes the member's constraint along rather than pulling against it.
bool Carries(const ZYRRTHumanSkeletonJoint* joint, const ZYRRTHumanCCDIKMember& member) {
    if (!joint || !member.getConstraint()) return false;
    // A constraint on the joint itself is carried whatever its kind. One further down the chain is
    // carried only when it is IKLocal; another kind there keeps pulling against the turn.
    return member.pEndJoint == joint ||
           (member.getConstraint()->GetKind() == ConstraintKind::IKLocal && member.pEndJoint->hasAncestor(joint));
}

/// The last frame within the limits on the way to one that is not, so that a fast drag too ends on the limit.
ZYRMathTransformation LastAllowedFrame(const ZYRRTHumanSkeletonJoint& joint, ZYRMathTransformation refused) {
    // Fourteen halvings narrow the gap to 1/16384 of the step: of a 90 degree step, about 0.0055
    // degrees remain.
    constexpr int kHalvings = 14;
    // The present frame counts as allowed without a check. If no halfway frame passes, the joint
    // stays where it is.
    ZYRMathTransformation allowed = joint.GetJointWMatrix();
    for (int i = 0; i < kHalvings; ++i) {
        // With a limit at 33 degrees and a step from 0 to 80, the tries are 40 (refused), 20 and
        // 30 (allowed), 35 (refused), and so on towards 33 from below.
        const ZYRMathTransformation halfway = Interpolate(allowed, refused, 0.5);
        (joint.GetJointLimits()->CheckLimits(halfway) ? allowed : refused) = halfway;
    }
    return allowed;
}

}  // namespace

void ZYRHuman3DRobot_Posing::InitialPosition() {
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    const Ref<ZYRI3DCompass> compass = GetCompass();
    if (!joint || !compass) return;

    const ZYRMathTransformation frame = joint->GetJointWMatrix();
    const bool overridden = HanUIServices::CompassIsSurcharged(compass);
    ZYRMath3x3Matrix directions;
    for (int i = 0; i < 3; ++i) {
        const Degree degree = kRings[i].degree;
        const bool ownAxis = !overridden && joint->GetAxis(degree) != JointAxis::None;
        // A degree without an axis of its own, or a compass with overridden axes, takes the joint
        // frame's columns in reverse: direction 0 gets column 2, and direction 2 gets column 0.
        directions.Column(i) = ownAxis ? joint->GetWVector(degree) : frame.GetMatrix().Column(2 - i);
    }
    // Reversed columns z, y, x are left-handed. For a joint without a father the third direction
    // is recomputed, here as z cross y = -x, which makes the three right-handed.
    if (!joint->GetFather()) directions.Column(2) = Cross(directions.Column(0), directions.Column(1));
    compass->SetPosition((GetPlacement() * ZYRMathTransformation(directions, frame.GetVector())).ToAxis());
}

void ZYRHuman3DRobot_Posing::UpdateRobotManipulators(bool dragging) {
    HAN_REQUIRE(HasValidHuman());
    const ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    if (!joint) {
        OfferElements(dragging, {Rotations, Axles});
        return;
    }

    const ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    Elements offered;
    // Only the root, or the root motion child while its offset is locked, can be shifted;
    // Translate has a branch for each.
    if (joint == skeleton.GetRootJoint() ||
        (joint->GetJointID() == skeleton.GetRootMotionChildID() && skeleton.GetRootMotionOffsetLocked())) {
        offered.push_back(Translations);
    }
    for (const auto& [degree, ring, axle] : kRings) {
        if (!joint->HasDOF(degree)) continue;
        offered.insert(offered.end(), {ring, axle});
        // Inside the loop, so that a joint with no degree of freedom is offered no free ring
        // either.
        if (HasFreeRotation()) offered.push_back(RotateFree);
    }
    OfferElements(dragging, offered);
}

void ZYRHuman3DRobot_Posing::OnCompassBeginMove(const Drag& drag) {
    HAN_REQUIRE(GetSelectedJoint());
    // Taken before anything moves: the joint's frame and the compass's motion at this moment are
    // the reference for the whole drag.
    _turn = CompassTurn(GetPlacement(), GetSelectedJoint()->GetJointWMatrix(), drag.compass.GetCurrentTransformation());
    _lastCompassOrigin = drag.compass.GetPosition().origin;
    _edit = PostureEdit(*_humanData);
    BonesHaveMoved(MoveType::Begin);
    _humanData->skeleton->UpdateDefaultPostureIfFailed();
    _humanData->skeleton->manipulationMode = 1;
    FollowCompass(drag);
}

void ZYRHuman3DRobot_Posing::OnCompassMove(const Drag& drag) {
    HAN_REQUIRE(GetSelectedJoint());
    FollowCompass(drag);
    BonesHaveMoved(MoveType::Move, GetSelectedJoint());
}

void ZYRHuman3DRobot_Posing::OnCompassEndMove(const Drag& drag) {
    HAN_REQUIRE(GetSelectedJoint());
    FollowCompass(drag);
    // The marks of refused turns last no longer than the drag.
    _humanData->skeleton->ResetAllJointsFailedToLimits();
    _humanData->skeleton->lookAtType = LookAtType::Spine;
    BonesHaveMoved(MoveType::End, GetSelectedJoint());
    _edit.Commit(PosingText("Pose_Direct.UndoTitle"));
}

void ZYRHuman3DRobot_Posing::FollowCompass(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    ZYRRTHumanSkeletonJoint* joint = GetSelectedJoint();
    const bool symmetric = _symmetricSelection || (_humanData->inst_provider && _humanData->symmetry);
    // Stays null when posing is not symmetric, which Carries accepts.
    const ZYRRTHumanSkeletonJoint* twin = symmetric ? joint->GetSymetricJoint() : nullptr;
    _humanData->human->symmetricPosing = symmetric;

    const bool translating = IsTranslation(drag.element);
    // Filled before the joint moves, and alive until the function returns, so it spans
    // ApplyConstraints too. A translation frees just the position of a carried member, a rotation
    // its whole pose.
    FreedMembers freed(FreedMembers::Part::Pose);
    for (const ZYRRTHumanCCDIKMember* member : skeleton.listIKMember) {
        if (Carries(joint, *member) || Carries(twin, *member))
            freed.Free(member, translating ? FreedMembers::Part::Position : FreedMembers::Part::Pose);
    }

    if (translating) {
        Translate(drag);
    } else if (drag.element != RotateFree || HasFreeRotation()) {
        Rotate(drag);
        // Mirrored after Rotate, so that the twin receives the frame already held within the
        // limits and not the one the compass asked for.
        if (twin && !twin->ignoresMirror) joint->Mirror();
    }
    if (ApplyConstraints(skeleton, GetPlacement())) skeleton.UpdateDefaultPostureIfFailed();
}

/// The joint stops where the first of its degrees reaches a limit. With Shift, the others go on along that limit.
void ZYRHuman3DRobot_Posing::Rotate(const Drag& drag) {
    ZYRRTHumanSkeletonJoint& joint = *GetSelectedJoint();
    const ZYRMathTransformation& motion = drag.compass.GetCurrentTransformation();
    ZYRMathTransformation frame = joint.GetJointWMatrix();
    // Carry supplies the whole frame. Step supplies a rotation that is multiplied onto the joint's
    // present one, and the joint's position is kept.
    if (IsSwitchSet("HANROBOTFKPRECISIONIMPROVEMENT")) {
        frame = _turn.Carry(motion);
    } else {
        frame.SetMatrix(_turn.Step(motion) * frame.GetMatrix());
    }

    ZYRRTHumanSkeletonJointLimits& limits = *joint.GetJointLimits();
    PerDegree<bool> within;
    const bool allowed = limits.CheckLimits(frame, &within);
    // Sliding needs at least one degree still within its limits. If flexion is too far but
    // abduction is not, the whole frame is set and the clamp pulls flexion back while abduction
    // goes on. With all three outside, the joint stops as it does without the modifier.
    const bool sliding =
        drag.compass.IsPrimaryModifierDown() && (within.flexion || within.abduction || within.pronation);
    if (allowed || sliding) {
        joint.SetJointWMatrix(frame);
        limits.ClampWithLimits();
    } else {
        joint.SetJointWMatrix(LastAllowedFrame(joint, frame));
    }
    // Records that the requested frame was refused, even though the joint now stands on an allowed
    // one.
    joint.failedToLimits = !allowed;
}

void ZYRHuman3DRobot_Posing::Translate(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const ZYRMathPoint origin = drag.compass.GetPosition().origin;
    // The exchange hands over the old origin and stores the new one, so this must run once per
    // step: a second call with the same origin would give a step of zero. Both points go through
    // the same _turn, which leaves their difference in the human's frame.
    const ZYRMathVector step = _turn.ToHuman(origin) - _turn.ToHuman(std::exchange(_lastCompassOrigin, origin));

    ZYRMathTransformation frame = GetSelectedJoint()->GetJointWMatrix();
    if (GetSelectedJoint() == skeleton.GetRootJoint()) {
        frame.SetVector(frame.GetVector() + step);
        skeleton.SetRootWMatrix(frame);
    } else {
        skeleton.SetRootMotionChildWOffset(frame.GetVector() - step);
    }
}
