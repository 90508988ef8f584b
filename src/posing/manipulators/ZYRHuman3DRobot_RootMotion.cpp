#include "posing/manipulators/ZYRHuman3DRobot_RootMotion.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Undo.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "posing/manipulators/ConstraintSteps.h"

/// The compass's position becomes the human's, so unless the user has overridden its axes it takes the human's own.
void ZYRHuman3DRobot_RootMotion::InitialPosition() {
    const Ref<ZYRI3DCompass> compass = GetCompass();
    if (!compass) return;
    ZYRMathAxis axis = HanUIServices::CompassIsSurcharged(compass) ? compass->GetPosition() : GetPlacement().ToAxis();
    axis.origin = GetPlacement().GetOrigin();
    compass->SetPosition(axis);
}

void ZYRHuman3DRobot_RootMotion::UpdateRobotManipulators(bool dragging) {
    HAN_REQUIRE(HasValidHuman());
    OfferElements(dragging, {CompassElement::Translations, CompassElement::Rotations});
}

void ZYRHuman3DRobot_RootMotion::OnCompassBeginMove(const Drag& drag) {
    BonesHaveMoved(MoveType::Begin);
    _humanData->skeleton->UpdateDefaultPostureIfFailed();
    FollowCompass(drag);
}

void ZYRHuman3DRobot_RootMotion::OnCompassMove(const Drag& drag) {
    FollowCompass(drag);
    BonesHaveMoved(MoveType::Move);
}

void ZYRHuman3DRobot_RootMotion::OnCompassEndMove(const Drag& drag) {
    FollowCompass(drag);
    _humanData->skeleton->ResetAllJointsFailedToLimits();
    BonesHaveMoved(MoveType::End);
}

void ZYRHuman3DRobot_RootMotion::FollowCompass(const Drag& drag) {
    if (!_humanMovable) return;
    {
        // The move is no step, and so is recorded in none: it would otherwise join the last step, whose undo would
        // then move the human back with whatever else it undoes.
        const UndoStack::Pause unrecorded;
        _humanMovable->SetAbsPosition(ZYRMathTransformation(drag.compass.GetPosition()));
    }
    ApplyConstraints(*_humanData->skeleton, GetPlacement());
}
