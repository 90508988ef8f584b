/*
 * Poses the selected IK member in two ways: by the compass at its end, and by a ring round its
 * middle joint. Either drag opens an undo edit in its begin handler, poses the member at each
 * step, lets ApplyConstraintsAndSymmetry settle the other constraints and the twin, and commits in
 * its end handler. Both share _edit, and the compass steps also need the frames that
 * OnCompassBeginMove puts in _turn. SetupMiddleJointV3D makes the ring when it is first needed and
 * fits it to the posture again after each compass step.
 */
#include "posing/manipulators/ZYRHuman3DRobot_IK.h"

#include <cmath>

#include "core/Environment.h"
#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ConstraintSteps.h"
#include "posing/manipulators/GraspReach.h"
#include "scene/ZYRV3DCtlHandleRotation.h"

namespace {

constexpr double kHandleRadius = 11;
constexpr double kHandleZoom = 1.7;
/// Farther than this from where the compass put it, in millimetres, an end is out of reach.
constexpr double kOutOfReach = 10;

/// On the line from the root to the end, abreast of the middle joint. The third direction runs along that line, and
/// the bisector of the other two points at the middle joint.
ZYRMathAxis GetAxisForCurrentPosture(const ZYRRTHumanCCDIKMember& member, const ZYRMathPoint& middle) {
    const ZYRMathPoint root = member.pRootJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathLine line{root, member.pEndJoint->GetJointWMatrix().GetOrigin() - root};
    const ZYRMath3x3Matrix frame =
        ZYRMath3x3Matrix(line.direction, member.GetGlobalOrientation(), {}).Orthonormalized();
    const ZYRMathVector outwards = frame.Column(1), across = frame.Column(2);
    // The two directions lie 45 degrees to either side of outwards, so their normalized sum gives
    // outwards back; RotateMiddleJoint relies on that. With outwards (1, 0, 0) and across (0, 1,
    // 0) they are about (0.71, -0.71, 0) and (0.71, 0.71, 0).
    return {line.Project(middle), (outwards - across).Normalized(), (outwards + across).Normalized(), line.direction};
}

/// Whether the member's middle joint lies on the line from its root to its end, within a degree.
bool IsStraight(const ZYRRTHumanCCDIKMember& member) {
    const ZYRRTHumanSkeletonJoint* middle = member.pMiddleJoint ? member.pMiddleJoint : member.pEndJoint->GetFather();
    const ZYRMathPoint root = member.pRootJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathPoint bend = middle->GetJointWMatrix().GetOrigin();
    const ZYRMathPoint end = member.pEndJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathVector upper = bend - root, lower = end - bend;
    const double lengths = upper.Norm() * lower.Norm();
    // A segment of no length counts as not straight, which also avoids a division by zero. With an
    // upper part of (300, 0, 0), a lower part of (250, 4, 0) is about 0.9 degrees off and
    // straight; (250, 5, 0) is about 1.1 degrees off and is not. A limb folded back on itself
    // gives a negative product, so it is not straight either.
    return lengths > 0 && Dot(upper, lower) / lengths > std::cos(ToRadians(1));
}

/// While Shift is held, the end turns with the limb instead.
bool KeepsEndOrientation() {
    return !HanDevice::IsPressed(ZYRKey::Shift);
}

}  // namespace

HRESULT ZYRHuman3DRobot_IK::Initialize() {
    const HRESULT result = ZYRHuman3DRobotCmd::Initialize();
    if (SUCCEEDED(result)) _keyboard.emplace(GetViewer());
    return result;
}

void ZYRHuman3DRobot_IK::OnEnd() {
    _keyboard.reset();
    // An edit still open here is dropped without Commit: it leaves no undo step, and the posture
    // stays as it is.
    _edit = {};
    DropHandle();
    ZYRHuman3DRobotCmd::OnEnd();
}

HRESULT ZYRHuman3DRobot_IK::MainViewpointChanged(ZYRViewpoint*) {
    // SetupMiddleJointV3D attaches the ring only when it has no viewpoint, so it must be detached
    // from the old one first.
    if (_handle) _handle->SetViewpoint(nullptr);
    SetupMiddleJointV3D();
    return S_OK;
}

HRESULT ZYRHuman3DRobot_IK::MainViewpointDestroyed(ZYRViewpoint*) {
    if (!_handle) return S_FALSE;
    DropHandle();
    return S_OK;
}

void ZYRHuman3DRobot_IK::HideRobot() {
    HideMiddleJointV3D();
    ZYRHuman3DRobotCmd::HideRobot();
}

void ZYRHuman3DRobot_IK::InitialPosition() {
    HAN_REQUIRE(HasValidHuman());
    _humanData->skeleton->UpdateDefaultPostureIfFailed();
    const ZYRRTHumanCCDIKMember* ik_member = GetSelectedMember();
    HAN_REQUIRE(ik_member);

    const ZYRRTHumanSkeletonConstraint* constraint = ik_member->getConstraint();
    // A constrained member shows the compass at its constraint's target, which can be away from
    // the joint when the limb does not reach it.
    PlaceCompass(constraint ? constraint->GetTargetWMatrix() : ik_member->pEndJoint->GetJointWMatrix());
    SetupMiddleJointV3D();
    UpdateRobotManipulators(false);
}

void ZYRHuman3DRobot_IK::UpdateRobotManipulators(bool dragging) {
    using enum CompassElement;
    OfferElements(dragging, {Translations, RotateFirst, RotateSecond, RotateThird});
}

void ZYRHuman3DRobot_IK::OnCompassBeginMove(const Drag& drag) {
    ZYRRTHumanCCDIKMember* ik_member = GetSelectedMember();
    HAN_REQUIRE(ik_member);
    ik_member->UpdateDefaultPoseFromCurrentPosture();
    _edit = PostureEdit(*_humanData);
    _humanData->skeleton->manipulationMode = 0;
    BonesHaveMoved(MoveType::Begin);
    _turn =
        CompassTurn(GetPlacement(), ik_member->pEndJoint->GetJointWMatrix(), drag.compass.GetCurrentTransformation());
}

void ZYRHuman3DRobot_IK::OnCompassMove(const Drag& drag) {
    HAN_REQUIRE(GetSelectedMember());
    const bool held = FollowCompass(drag);
    BonesHaveMoved(MoveType::Move, GetSelectedMember()->pEndJoint);
    if (held) _humanData->skeleton->UpdateDefaultPostureIfFailed();
    SetupMiddleJointV3D();
}

void ZYRHuman3DRobot_IK::OnCompassEndMove(const Drag& drag) {
    HAN_REQUIRE(GetSelectedMember());
    FollowCompass(drag);
    _humanData->skeleton->ResetAllJointsFailedTo(true, true, true);
    BonesHaveMoved(MoveType::End, GetSelectedMember()->pEndJoint);
    _edit.Commit(PosingText("Pose_IK.UndoTitle"));
}

bool ZYRHuman3DRobot_IK::FollowCompass(const Drag& drag) {
    ZYRRTHumanCCDIKMember& member = *GetSelectedMember();
    _humanData->human->savedJointMatrices = _humanData->skeleton->GetJointsLMatrix();
    _humanData->human->symmetricPosing = _humanData->symmetry;

    const bool turning = IsAxisRotation(drag.element);
    const ZYRMathTransformation& motion = drag.compass.GetCurrentTransformation();
    ZYRMathTransformation target = _turn.Carry(motion);
    // Without the switch, the carried frame is replaced. A turn adds the rotation since the last
    // step to the end as it stands now: for compass angles of 10, 20 and 30 degrees, each step
    // adds 10. Step also moves its own reference forward, so it has to be called once per step
    // here. The origin comes straight from the compass's position.
    if (!IsSwitchSet("HANROBOTIKPRECISIONIMPROVEMENT")) {
        const ZYRMathTransformation from = turning ? member.pEndJoint->GetJointWMatrix() : _turn.GetStart();
        target.SetMatrix(_turn.Step(motion) * from.GetMatrix());
        target.SetOrigin(_turn.ToHuman(drag.compass.GetPosition().origin));
    }

    // A plain translation aims only the end's position; the orientation is part of the target for
    // a turn, or while the primary modifier is down.
    if (turning || drag.compass.IsPrimaryModifierDown()) {
        member.SetTargetWMatrix(target.GetOrigin(), target.GetMatrix());
    } else {
        member.SetTargetWMatrix(target.GetOrigin());
    }
    if (turning) member.UpdateEndJointDefaultPoseFromCurrentPosture();
    const bool held = ApplyConstraintsAndSymmetry(turning);
    // Measured after the constraints are applied, so that what they hold back counts too.
    if (!turning) TellIfOutOfReach(member, ShortOfTarget(member, target.GetOrigin()));
    return held;
}

/// A limb at full stretch looks like one that does not follow: say so, and by how much. The pelvis goes anywhere by
/// itself, and lags the compass only where pinned hands or feet hold it back.
void ZYRHuman3DRobot_IK::TellIfOutOfReach(const ZYRRTHumanCCDIKMember& member, double shortBy) {
    const bool out = shortBy > kOutOfReach;
    // The distance is told again at each step that falls short, rounded to whole millimetres: 12.6
    // reads as 13, while exactly 10 still counts as reached. The exchange below lets the return be
    // told once.
    if (out)
        TellPosing(PosingText(member.IKID == MemberId::Hip ? "HeldByPins" : "OutOfReach",
                              {std::to_string(std::lround(shortBy))}));
    else if (std::exchange(_outOfReach, false))
        TellPosing(PosingText("BackInReach"));
    _outOfReach = out;
}

/// The member, and with symmetry its twin, keep the pose that they were given; their constraints come along.
bool ZYRHuman3DRobot_IK::ApplyConstraintsAndSymmetry(bool turned) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const ZYRRTHumanCCDIKMember* member = GetSelectedMember();
    const auto part = turned ? FreedMembers::Part::Pose : FreedMembers::Part::Position;

    // The destructor runs on return, after the Mirror loop, so the constraints take hold where
    // mirroring has left the ends. A narrower scope would aim them before that.
    FreedMembers freed(part);
    freed.Free(member, part);
    // Free passes over a null member, so the twin needs no check here.
    if (_humanData->symmetry) freed.Free(skeleton.GetMemberIKSymmetric(member), part);
    const bool held = ApplyConstraints(skeleton, GetPlacement());
    if (_humanData->symmetry) {
        for (ZYRRTHumanSkeletonJoint* joint : member->GetJoints()) joint->Mirror();
    }
    return held;
}

void ZYRHuman3DRobot_IK::SetupMiddleJointV3D() {
    const ZYRRTHumanCCDIKMember* member = GetSelectedMember();
    // When root and end are the same joint there is no limb between them to turn, and so no ring.
    if (!IsShown() || !member || member->pEndJoint == member->pRootJoint) {
        HideMiddleJointV3D();
        return;
    }

    if (!_handle) {
        _handle = ZYRV3DCtlHandleRotation::CreateHandleRotation(GetMainViewpoint());
        _handleEvents += _handle->AddHandler(ZYRV3DCtlHandleRotation::BeginDrag(), this, &Self::BeginRotateMiddleJoint);
        _handleEvents += _handle->AddHandler(ZYRV3DCtlHandleRotation::Rotate(), this, &Self::RotateMiddleJoint);
        _handleEvents += _handle->AddHandler(ZYRV3DCtlHandleRotation::EndDrag(), this, &Self::EndRotateMiddleJoint);
    }
    if (!_handle->GetViewpoint()) _handle->SetViewpoint(GetMainViewpoint());

    const ZYRRTHumanSkeletonJoint* middleJoint =
        member->pMiddleJoint ? member->pMiddleJoint : member->pEndJoint->GetFather();
    const ZYRMathPoint middle = middleJoint->GetJointWMatrix().GetOrigin();
    ZYRMathAxis axis = GetAxisForCurrentPosture(*member, middle);
    // This has to come before the origin moves to the middle joint, or both coordinates would be
    // zero. They measure the bend along the ring's two directions: a straight limb gives 0 and 0,
    // hence offsets of 20, and a bend of 10 along the bisector gives about 7.1 each, hence offsets
    // of about 5.9.
    const auto [u, v] = ZYRMathPlane(axis.origin, axis.first, axis.second).Project(middle);
    axis.origin = middle;

    _handle->SetLay3DConstraints({GetPlacement() * axis, kHandleRadius, kHandleZoom});
    _handle->SetRotationLineOffset({20 - 2 * std::abs(u), 20 - 2 * std::abs(v)});
    _handle->SetVisibleFlag(true);
}

void ZYRHuman3DRobot_IK::HideMiddleJointV3D() {
    if (_handle) _handle->SetVisibleFlag(false);
}

void ZYRHuman3DRobot_IK::DropHandle() {
    _handleEvents.Reset();
    if (_handle) std::exchange(_handle, nullptr)->SetViewpoint(nullptr);
}

void ZYRHuman3DRobot_IK::BeginRotateMiddleJoint() {
    HAN_REQUIRE(HasValidHuman());
    // A refused drag leaves before an edit is opened or the begin of a move is announced.
    if (RefusesDrag()) return _handle->RefuseDrag();
    _edit = PostureEdit(*_humanData);
    BonesHaveMoved(MoveType::Begin);
    // A straight limb turns about its own line, which moves nothing that shows: the status line says why.
    _straightSaid = GetSelectedMember() && IsStraight(*GetSelectedMember());
    // The flag tells EndRotateMiddleJoint whether there is a prompt to put back.
    if (_straightSaid) SetPromptMessage(PosingText("MiddleJointRing.Straight.Message"));
}

void ZYRHuman3DRobot_IK::RotateMiddleJoint() {
    ZYRRTHumanCCDIKMember* ik_member = GetSelectedMember();
    HAN_REQUIRE(HasValidHuman() && ik_member);

    const ZYRMathAxis& axis = _handle->GetLay3DConstraints().axis;
    // The ring's axis is in the scene's frame, and the inverse placement takes the direction into
    // the human's.
    ik_member->SetGlobalOrientation(GetPlacement().Inverse() * (axis.first + axis.second).Normalized(),
                                    KeepsEndOrientation());
    // Passing true frees and re-aims the orientation as well as the position, because with Shift
    // held the end turns along with the limb.
    if (ApplyConstraintsAndSymmetry(true)) _humanData->skeleton->UpdateDefaultPostureIfFailed();
    _humanData->human->globalOrientation = KeepsEndOrientation();
    BonesHaveMoved(MoveType::Move, ik_member->pEndJoint);
}

void ZYRHuman3DRobot_IK::EndRotateMiddleJoint() {
    HAN_REQUIRE(HasValidHuman() && GetSelectedMember());
    // During the drag RotateMiddleJoint only reads the ring's axis; the ring is fitted to the new
    // posture once the drag is over.
    SetupMiddleJointV3D();
    _humanData->skeleton->ResetAllJointsFailedToLimits();
    _humanData->human->globalOrientation = KeepsEndOrientation();
    BonesHaveMoved(MoveType::End, GetSelectedMember()->pEndJoint);
    _edit.Commit(PosingText("Pose_IK_Orientation.UndoTitle"));
    // Back to what the posture section says.
    if (std::exchange(_straightSaid, false)) SetPromptMessage(PosingText("StatusBar.Message"));
}
