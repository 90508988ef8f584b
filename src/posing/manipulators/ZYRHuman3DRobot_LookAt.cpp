/*
 * Steers the human's gaze with the compass. At each stage of a drag the modifier keys pick the
 * look-at type, the compass origin is taken into the human's frame and the skeleton is aimed at
 * it; move and end then reapply the constraints. Begin has to run first, because it opens the undo
 * edit and stores the type to which the later stages fall back. The end commits the drag as one
 * undo step.
 */
#include "posing/manipulators/ZYRHuman3DRobot_LookAt.h"

#include "core/Scoped.h"
#include "human/runtime/RTHuman.h"
#include "posing/manipulators/ConstraintSteps.h"
#include "posing/manipulators/ZYRHumanLookAtVidCtl.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"

namespace {

// The order settles which key wins: with the primary modifier and Alt both down, the type is
// Spine. No key gives nullopt, so that the caller can supply its own fallback.
std::optional<LookAtType> TypeChosenByKeys(const ZYRI3DCompass& compass) {
    if (compass.IsPrimaryModifierDown()) return LookAtType::Spine;
    if (HanDevice::IsPressed(ZYRKey::Alt)) return LookAtType::Head;
    if (compass.IsSecondaryModifierDown()) return LookAtType::Eyes;
    return std::nullopt;
}

}  // namespace

HRESULT ZYRHuman3DRobot_LookAt::Initialize() {
    if (const HRESULT result = ZYRHuman3DRobotCmd::Initialize(); FAILED(result)) return result;
    _keyboard.emplace(GetViewer());
    HAN_REQUIRE(GetPosingSection(), E_UNEXPECTED);
    return S_OK;
}

void ZYRHuman3DRobot_LookAt::OnEnd() {
    // Lets go of an edit that an interrupted drag never committed.
    _edit = {};
    _keyboard.reset();
    ZYRHuman3DRobotCmd::OnEnd();
}

void ZYRHuman3DRobot_LookAt::ShowRobot(Object object) {
    ZYRHuman3DRobotCmd::ShowRobot(object);
    if (HasValidHuman() && !HanDevice::IsPressed(ZYRKey::Space))
        _humanData->skeleton->UpdateDefaultLookAtPostureFromCurrent();
}

void ZYRHuman3DRobot_LookAt::InitialPosition() {
    HAN_REQUIRE(HasValidHuman());
    const ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // With a constraint the compass sits on the constraint's target, which may differ from the
    // point the gaze has reached.
    const ZYRMathPoint target =
        skeleton.pLookAtConstraint ? skeleton.pLookAtConstraint->GetTargetWPosition() : skeleton.GetLookAtTarget();
    PlaceCompass(ZYRMathTransformation(target.AsVector()));
}

void ZYRHuman3DRobot_LookAt::UpdateRobotManipulators(bool dragging) {
    OfferElements(dragging, {CompassElement::Translations});
}

void ZYRHuman3DRobot_LookAt::OnCompassBeginMove(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // Opened before the type and the gaze change, so that the edit starts from the untouched
    // state.
    _edit = PostureEdit(*_humanData);
    skeleton.manipulationMode = 0;
    _typeAtStart = skeleton.lookAtType;
    _typeChanged = false;
    skeleton.lookAtType = TypeChosenByKeys(drag.compass).value_or(_typeAtStart);

    AimGaze(skeleton, GetTarget(drag));
    ShowLookAtType();
    if (ZYRHumanPosingSectionCtl* section = GetPosingSection()) section->UpdateBoneSection();
    skeleton.UpdateDefaultPostureIfFailed();
    BonesHaveMoved(MoveType::Begin);
}

void ZYRHuman3DRobot_LookAt::OnCompassMove(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    const std::optional<LookAtType> chosen = TypeChosenByKeys(drag.compass);
    // The flag stays set for the rest of the drag, so letting go of the key brings back the
    // starting type: from Head, a key gives Spine, and its release gives Head again.
    if (chosen) _typeChanged = true;
    if (_typeChanged) skeleton.lookAtType = chosen.value_or(_typeAtStart);

    const ZYRMathPoint target = GetTarget(drag);
    const ScopedValue forThisStep(skeleton.lookAtType, LookAtTypeFor(skeleton, target));
    AimGaze(skeleton, target);
    if (ApplyConstraintsAroundGaze(skeleton, GetPlacement())) skeleton.UpdateDefaultPostureIfFailed();
    if (skeleton.pLookAtConstraint) {
        // Read back from the skeleton after the constraints have been applied, not taken from the
        // compass.
        skeleton.pLookAtConstraint->SetTargetWPosition(skeleton.GetLookAtTarget());
        skeleton.pLookAtConstraint->SetTargetWOrientation({});
    }

    const JointList jointsToUse = skeleton.GetJointsUsedByLookAt();
    // An empty list has no front() to report as the moved joint.
    HAN_REQUIRE(jointsToUse.size() > 0);
    BonesHaveMoved(MoveType::Move, jointsToUse.front());
    if (_typeChanged) ShowLookAtType();
}

void ZYRHuman3DRobot_LookAt::OnCompassEndMove(const Drag& drag) {
    ZYRRTHumanSkeleton& skeleton = *_humanData->skeleton;
    // The keys held at release decide the type that stays; with none held, a type tried during the
    // drag is dropped.
    skeleton.lookAtType = TypeChosenByKeys(drag.compass).value_or(_typeAtStart);
    AimGaze(skeleton, GetTarget(drag));
    if (ApplyConstraintsAroundGaze(skeleton, GetPlacement())) skeleton.UpdateDefaultPostureIfFailed();
    skeleton.ResetAllJointsFailedToLimits();
    skeleton.lookAtSet = true;

    BonesHaveMoved(MoveType::End);
    ShowLookAtType();
    _edit.Commit(PosingText("Pose_LookAt.UndoTitle"));
}

ZYRHumanPosingSectionCtl* ZYRHuman3DRobot_LookAt::GetPosingSection() const {
    return Cast<ZYRHumanPosingSectionCtl>(GetFather());
}

ZYRMathPoint ZYRHuman3DRobot_LookAt::GetTarget(const Drag& drag) const {
    // For an unrotated human placed at x = 100, a compass at x = 150 gives a target at x = 50.
    return GetPlacement().Inverse() * drag.compass.GetPosition().origin;
}

void ZYRHuman3DRobot_LookAt::ShowLookAtType() const {
    ZYRHumanPosingSectionCtl* section = GetPosingSection();
    if (!section) return;
    if (ZYRHumanLookAtVidCtl* options = section->GetLookAtVidCtl()) options->UpdateLookAtOptions();
    section->UpdateSelectionText();
}
