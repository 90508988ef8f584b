/*
 * Moves the head so that the eyes follow the compass. The begin handler stores the head's frame in
 * a CompassTurn and opens the edit; each later step carries that frame by the compass's motion,
 * aims the spine's IK member at it and applies the constraints. The end handler takes one last
 * step before it commits, so both it and the move handler rely on the begin handler having run.
 */
#include "posing/manipulators/ZYRHuman3DRobot_CyclopEye.h"

#include <algorithm>

#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ConstraintSteps.h"

namespace {

/// Whether a coefficient differs both by a hundredth and by a hundredth of the two magnitudes' sum.
bool DiffersNoticeably(const ZYRMathTransformation& a, const ZYRMathTransformation& b) {
    // For 0 and 0.009 the limit is 0.01, so they count as equal, while 0 and 0.02 do not. For 1000
    // and 1015 the limit grows to 20.15, and they count as equal again.
    constexpr double kTolerance = 0.01;
    return !std::ranges::equal(a.GetCoefficients(), b.GetCoefficients(), [](double x, double y) {
        return std::abs(x - y) < kTolerance * std::max(1.0, std::abs(x) + std::abs(y));
    });
}

}  // namespace

void ZYRHuman3DRobot_CyclopEye::InitialPosition() {
    HAN_REQUIRE(HasValidHuman());
    _humanData->skeleton->UpdateDefaultPostureIfFailed();
    PlaceCompass(ZYRMathTransformation(_humanData->skeleton->GetMiddleOfEyes().AsVector()));
}

void ZYRHuman3DRobot_CyclopEye::UpdateRobotManipulators(bool dragging) {
    using enum CompassElement;
    OfferElements(dragging, {Translations, RotateFirst, RotateSecond, RotateThird});
}

void ZYRHuman3DRobot_CyclopEye::OnCompassBeginMove(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    _edit = PostureEdit(*_humanData);
    skeleton.manipulationMode = 0;
    BonesHaveMoved(MoveType::Begin);
    // Every step starts from this frame and not from the head as the last step left it, so errors
    // do not add up during the drag.
    _turn = CompassTurn(GetPlacement(), skeleton.GetHeadMatrix(), drag.compass.GetCurrentTransformation());
    skeleton.UpdateDefaultPostureIfFailed();
}

void ZYRHuman3DRobot_CyclopEye::OnCompassMove(const Drag& drag) {
    const bool held = FollowCompass(drag);
    BonesHaveMoved(MoveType::Move);
    // After a step that failed, the skeleton is already back in its default posture, so there is
    // nothing new to keep.
    if (held) _humanData->skeleton->UpdateDefaultPostureIfFailed();
}

void ZYRHuman3DRobot_CyclopEye::OnCompassEndMove(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    FollowCompass(drag);
    if (skeleton.pCyclopEyeConstraint) skeleton.pCyclopEyeConstraint->UpdateConstraintFromPosture();
    skeleton.ResetAllJointsFailedTo(true, true, true);
    BonesHaveMoved(MoveType::End);
    _edit.Commit(PosingText("Pose_IK.UndoTitle"));
}

/// The eyes are fixed in the head, so the motion that takes them to the compass also gives the head's target.
bool ZYRHuman3DRobot_CyclopEye::FollowCompass(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    _humanData->human->symmetricPosing = _humanData->symmetry;

    const bool turning = IsAxisRotation(drag.element);
    const ZYRMathTransformation target = _turn.Carry(drag.compass.GetCurrentTransformation());
    ZYRRTHumanCCDIKMember* pHeadIK = skeleton.GetMemberIK("CCD_Spine");
    // A turn is always passed on; a translation is skipped while the head is as good as there.
    if (HAN_ASSERT(pHeadIK) && (turning || DiffersNoticeably(target, skeleton.GetHeadMatrix()))) {
        pHeadIK->SetTargetWMatrix(target.GetOrigin(), target.GetMatrix());
    }

    ZYRRTHumanSkeletonConstraint* constraint = skeleton.pCyclopEyeConstraint;
    if (!constraint) return ApplyConstraints(skeleton, GetPlacement());

    // Read after the spine is posed but before ApplyConstraints, so the constraint is aimed at
    // where the spine took the head, not at where the other constraints leave it.
    const ZYRMathTransformation head = skeleton.GetHeadMatrix();
    constraint->Desactivate(turning);
    const bool held = ApplyConstraints(skeleton, GetPlacement());
    constraint->SetTargetWPosition(head.GetOrigin());
    if (turning) constraint->SetTargetWOrientation(head.GetMatrix());
    constraint->Activate();
    return held;
}
