/*
 * Borrows the editor's compass as a handle for editing bones and turns its events into begin, move
 * and end calls for a drag. ShowRobot takes hold of the compass and subscribes to it; HideRobot,
 * which OnEnd also calls, unsubscribes and gives it back. Between the two, _dragging tells whether
 * the current drag was accepted, and moves and ends are passed on only while it is set.
 * BonesHaveMoved carries the result of an edit to the father command or to the human's display.
 */
#include "skeleton/ZYRHuman3DRobotCmd.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Environment.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"

namespace {

using enum CompassElement;

/// Leaves only the offered elements on; during a drag, only the one in use, with its axle if it had one.
void ShowOnly(ZYRI3DCompass& compass, ZYRI3DCompassPilot& pilot, bool dragging,
              const std::vector<CompassElement>& offered) {
    // The groups go off first, so that what is switched on afterwards is all that remains of them.
    // The axles are left untouched during a drag, which is how the one in use keeps its own.
    for (CompassElement group : {Translations, Rotations, Labels, Origin}) pilot.SwitchOff(group);
    if (dragging) {
        if (const std::optional<CompassElement> inUse = compass.GetElementInUse()) pilot.SwitchOn(*inUse);
        return;
    }
    pilot.SwitchOff(Axles);
    for (CompassElement element : offered) pilot.SwitchOn(element);
}

// Reverses the holding, the target settings and the choice of elements made by ShowRobot. The
// pilot is optional, so the compass's own settings are restored outside its block.
void GiveBack(ZYRI3DCompass& compass) {
    if (!HanUIServices::CompassIsSurcharged(&compass)) compass.SetPosition({});
    if (const Ref<ZYRI3DCompassPilot> pilot = Query<ZYRI3DCompassPilot>(&compass)) {
        pilot->SetCoordinatePanelShown(false);
        ShowOnly(compass, *pilot, false, {Translations, Rotations, Labels, Origin});
        pilot->SetFollowsTarget(true);
    }
    compass.SetMovesTarget(true);
    compass.SetHeld(false);
}

}  // namespace

ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd(ZYRCommand* father, const ZYRString& name) : ZYRHumanBaseCmd(father, name) {
    SetHumanFromFatherCommand();
}

void ZYRHuman3DRobotCmd::ShowRobot(Object object) {
    HAN_REQUIRE(HasValidHuman());
    _object = object;
    const Ref<ZYRI3DCompass> compass = GetCompass();
    if (!compass) return;

    UpdateRobotManipulators(false);
    compass->SetMovesTarget(false);
    compass->SetHeld(true);
    // A second call while shown only changes the object, the elements and the position.
    // Subscribing again would deliver each compass event twice.
    const bool wasShown = std::exchange(_shown, true);
    InitialPosition();
    if (wasShown) return;

    // Kept so that HideRobot gives back this very compass, whatever GetCompass returns by then.
    _heldCompass = compass;
    for (ZYREventName event : {ZYRI3DCompass::BEGIN_MOVE(), ZYRI3DCompass::MOVE(), ZYRI3DCompass::END_MOVE()}) {
        _compassEvents += Subscribe(compass, event, this, &Self::OnCompassEvent);
    }
    if (const Ref<ZYRI3DCompassPilot> pilot = Query<ZYRI3DCompassPilot>(compass)) {
        _compassEvents += Subscribe(compass, ZYRI3DCompassPilot::DESTROYED(), this, &Self::OnCompassDestroy);
        pilot->SetFollowsTarget(false);
    }
    Raise(RobotShown());
}

void ZYRHuman3DRobotCmd::HideRobot() {
    // Unsubscribing comes first, so that nothing done to the compass while giving it back reaches
    // OnCompassEvent. A drag under way ends here without a call to OnCompassEndMove.
    _compassEvents.Reset();
    _dragging = false;
    if (const Ref<ZYRI3DCompass> compass = _heldCompass ? Ref(_heldCompass.Get()) : GetCompass()) GiveBack(*compass);
    _heldCompass.Reset();
    if (!_shown) return;
    // Raised while _shown is still true, so subscribers that ask during the event find the robot
    // shown.
    Raise(RobotHidden());
    _shown = false;
}

void ZYRHuman3DRobotCmd::OnEnd() {
    HideRobot();
    _object = {};
    ZYRHumanBaseCmd::OnEnd();
}

void ZYRHuman3DRobotCmd::InitialPosition() {
    if (const Ref<ZYRI3DCompass> compass = GetCompass()) compass->SetPosition({});
}

void ZYRHuman3DRobotCmd::UpdateRobotManipulators(bool dragging) {
    const Ref<ZYRI3DCompass> compass = GetCompass();
    if (!compass) return;
    if (const Ref<ZYRI3DCompassPilot> pilot = Query<ZYRI3DCompassPilot>(compass)) {
        pilot->SetCoordinatePanelShown(false);
        Elements offered{TranslateSecond};
        if (IsSwitchSet("ZYRHumanBoneLengthEditionLA")) offered.push_back(TranslateFirst);
        ShowOnly(*compass, *pilot, dragging, offered);
    }
    compass->Refresh();
}

// Unlike UpdateRobotManipulators, this shows the coordinate panel and does not refresh the
// compass.
void ZYRHuman3DRobotCmd::OfferElements(bool dragging, const Elements& offered) {
    const Ref<ZYRI3DCompass> compass = GetCompass();
    const Ref<ZYRI3DCompassPilot> pilot = Query<ZYRI3DCompassPilot>(compass);
    if (!pilot) return;
    pilot->SetCoordinatePanelShown(true);
    ShowOnly(*compass, *pilot, dragging, offered);
}

/// A robot that was shown in the middle of a drag sits that drag out.
void ZYRHuman3DRobotCmd::OnCompassEvent(const ZYRCallbackEvent& event) {
    const Ref<ZYRI3DCompass> compass = GetCompass();
    const std::optional<CompassElement> element = compass ? compass->GetElementInUse() : std::nullopt;
    if (!element) return;
    HAN_REQUIRE(HasValidHuman());

    const Drag drag{*compass, *element};
    if (event.name == ZYRI3DCompass::BEGIN_MOVE()) {
        // A refused drag leaves _dragging false: the moves that may follow are ignored, and its
        // end only restores the elements and the position.
        if (RefusesDrag()) return compass->RefuseDrag();
        _dragging = true;
        OnCompassBeginMove(drag);
    } else if (event.name == ZYRI3DCompass::END_MOVE()) {
        // The flag is cleared before the call, so OnCompassEndMove already runs with no drag in
        // progress.
        if (std::exchange(_dragging, false)) OnCompassEndMove(drag);
        UpdateRobotManipulators(false);
        InitialPosition();
        return;
    } else if (_dragging) {
        OnCompassMove(drag);
    }
    if (_dragging) UpdateRobotManipulators(true);
}

void ZYRHuman3DRobotCmd::BonesHaveMoved(MoveType moveType, ZYRRTHumanSkeletonJoint* joint) {
    // A listening father gets every call, with the joint. Otherwise the end of a move updates the
    // skin of a valid human, and other calls go to the hot-loaded function if there is one.
    if (auto* section = dynamic_cast<HanBonesMovedListener*>(GetFather())) {
        section->BonesHaveMoved(moveType, false, joint);
    } else if (moveType == MoveType::End && HasValidHuman()) {
        _humanData->human->UpdateSkinningVisu();
    } else if (_humanData && _humanData->skeleton && hotLoadedFunctions().skeletonMoved) {
        hotLoadedFunctions().skeletonMoved(*_humanData);
    }
}

bool ZYRHuman3DRobotCmd::RefusesDrag() const {
    return HasValidHuman() && RefusesEdit(*_humanData);
}

bool ZYRHuman3DRobotCmd::HasValidHuman() const {
    return _humanData && _humanData->valid;
}

ZYRMathTransformation ZYRHuman3DRobotCmd::GetPlacement() const {
    return _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
}

Ref<ZYRI3DCompass> ZYRHuman3DRobotCmd::GetCompass() const {
    return GetEditor() ? HanUIServices::GetCompass(GetEditor(), true) : nullptr;
}

void ZYRHuman3DRobotCmd::PlaceCompass(const ZYRMathTransformation& frame) {
    const Ref<ZYRI3DCompass> compass = GetCompass();
    if (!compass) return;
    const ZYRMathAxis inScene = (GetPlacement() * frame).ToAxis();
    // Only a surcharged compass takes over the axes; otherwise just the origin is used. For an
    // unrotated human at (50, 0, 0), a frame at (0, 0, 100) puts the compass at (50, 0, 100).
    compass->SetPosition(HanUIServices::CompassIsSurcharged(compass) ? inScene : ZYRMathAxis{inScene.origin});
}
