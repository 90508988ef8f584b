/*
 * Drives the interactive placement of a human from the viewer's input. Start checks that there is
 * something to place, opens the undo step, makes the human unpickable and registers a listener.
 * The listener forwards pointer moves, clicks and the state of Ctrl to the command, which keeps
 * the last picked point and derives the human's position from it. OnEnd removes the listener and
 * makes the human pickable again.
 */
#include "framework/ZYRHumanMoveOnCreateCmd.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRViewer.h"

class ZYRHumanMoveOnCreateGlobalUndo : public ZYRCommandGlobalUndo {
    ZYR_COMPONENT(ZYRHumanMoveOnCreateGlobalUndo, ZYRCommandGlobalUndo);
};

/// Hands the viewer's input to the placement, for as long as it lives.
class ZYRHumanMoveOnCreateVisuEventListener : public ZYRIVisuEventListener {
    ZYR_COMPONENT(ZYRHumanMoveOnCreateVisuEventListener, ZYRIVisuEventListener);

    // The command is held by plain reference, so Unregister must run before the command goes,
    // which OnEnd sees to. The viewer is held weakly and may go first.
    ZYRHumanMoveOnCreateVisuEventListener(ZYRHumanMoveOnCreateCmd& command, ZYRVizViewer& viewer)
        : _command(command), _viewer(&viewer) {
        viewer.AddEventListener(this);
    }

    void Unregister() {
        // The member is emptied before the call, so a second Unregister does nothing.
        if (ZYRVizViewer* viewer = std::exchange(_viewer, nullptr)) viewer->RemoveEventListener(this);
    }

    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override {
        _command.OnOffsetKey(event.modifiers.control);
        return ListenerResult::PassOn;
    }

    /// Presses are taken, or the viewer would select what lies under the human, or open its menu.
    ListenerResult DeviceAction(const ZYRMouseEvent& event) override {
        if (event.kind == ZYRMouseEvent::Kind::Motion) _command.OnPointerMoved();
        if (event.kind != ZYRMouseEvent::Kind::Press || event.button == MouseButton::Middle) {
            return ListenerResult::PassOn;
        }
        // A right press, or a left press while another button is held, is taken too but does not
        // count as the placing click.
        if (event.button == MouseButton::Left && event.heldButton == MouseButton::None) _command.OnClick();
        return ListenerResult::Taken;
    }

private:
    ZYRHumanMoveOnCreateCmd& _command;
    WeakRef<ZYRVizViewer> _viewer;
};
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanMoveOnCreateVisuEventListener, ZYRIVisuEventListener);

ZYRHumanMoveOnCreateCmd::ZYRHumanMoveOnCreateCmd(ZYRCommand* father, ZYRIPLMNavOccurrence* occurrence)
    : ZYRHumanBaseCmd(father, ZYRCommandMode::Shared) {
    HAN_TRACE("CONSTRUCTOR");
    SetHuman(occurrence, nullptr);
}

HRESULT ZYRHumanMoveOnCreateCmd::Initialize() {
    if (FAILED(ZYRHumanBaseCmd::Initialize())) return E_FAIL;
    const HRESULT result = Start();
    // Delayed, because the command is still running its own Initialize and has a result to return.
    if (FAILED(result)) RequestDelayedDestruction();
    return result;
}

HRESULT ZYRHumanMoveOnCreateCmd::Start() {
    ZYRViewer* viewer = HanUIServices::GetViewer();
    if (!_humanOccurrence || !_humanData || !viewer) return E_FAIL;
    // Each check comes before the undo step is opened, so a failed start has nothing to take back.
    const ZYRMathBox box = _humanData->dataRef->GetRep()->GetContentBox();
    if (box.IsEmpty()) return E_FAIL;

    _undoRequest = OpenUndoStep(ClassName(), ZYRMsgCatalog::BuildMessage(ClassName(), "MoveHuman.UndoTitle"),
                                MakeRef<ZYRHumanMoveOnCreateGlobalUndo>());
    // With the lowest point of the box at z = -950, the offset is 950.
    _footOffset = std::abs(box.low.z);
    // The pick must find what lies behind the human.
    SetOccurencePickable(false);
    _keyDown = viewer->GetVizViewer()->GetKeyStatus(ZYRKey::Control);
    _listener = MakeRef<ZYRHumanMoveOnCreateVisuEventListener>(*this, *viewer->GetVizViewer());
    return S_OK;
}

ZYRStatusChange ZYRHumanMoveOnCreateCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // The member is emptied before the step is withdrawn, so OnEnd finds nothing left to release.
    if (const Ref<ZYRUndoCommand> pending = std::exchange(_undoRequest, nullptr)) pending->Withdraw();
    return ZYRHumanBaseCmd::Cancel(from, notification);
}

void ZYRHumanMoveOnCreateCmd::OnEnd() {
    // Lets go of the step without withdrawing it, so a placement that was not cancelled stays
    // undoable.
    _undoRequest.Reset();
    // There is no listener if Start failed.
    if (_listener) _listener->Unregister();
    SetOccurencePickable(true);
    ZYRHumanBaseCmd::OnEnd();
}

void ZYRHumanMoveOnCreateCmd::OnPointerMoved() {
    // S_FALSE is also a success code, so the test is for S_OK itself; a looser one would move the
    // human to an outdated point.
    if (PickPathIntersection(_lastPickPoint) == S_OK) MoveOccurrence();
}

void ZYRHumanMoveOnCreateCmd::OnClick() {
    // Done before the notification, so its receivers find the human pickable although the command
    // has not ended yet.
    SetOccurencePickable(true);
    DispatchCallbacks(this, ZYRHumanOccMoveEndedNotification());
}

void ZYRHumanMoveOnCreateCmd::OnOffsetKey(bool down) {
    // Repeated key events and other keys report an unchanged state and stop here; otherwise a held
    // Ctrl would flip the offset again and again.
    if (std::exchange(_keyDown, down) == down) return;
    _addOffset = !_addOffset;
    HAN_TRACE("ZYRHumanMoveOnCreateVisuEventListener::KeyboardAction --- AddOffset %d", _addOffset);
    MoveOccurrence();
}

HRESULT ZYRHumanMoveOnCreateCmd::PickPathIntersection(ZYRMathPoint& point) const {
    const ZYRViewer* viewer = HanUIServices::GetViewer();
    if (!viewer) return E_FAIL;
    const ZYRMathPoint2Df pixel = viewer->GetMousePosition();
    if (const ZYRPickPath path = viewer->Pick(pixel); path.GetCurrentRep()) {
        point = path.GetGlobalIntersection();
        return S_OK;
    }

    // Over nothing, the human stands on the level of the product that holds it; above the horizon it stays.
    const ZYRIPLMNavOccurrence* father = _humanOccurrence->GetFather();
    const ZYRMathPlane level(father ? father->GetAbsPosition().GetOrigin() : ZYRMathPoint(), ZYRMathK);
    const ZYRMathLine ray = viewer->GetRayFromPixel(pixel);
    const std::optional<ZYRMathPoint> meeting = level.Intersect(ray);
    // A line runs both ways, so above the horizon it meets the level behind the eye, at a negative
    // parameter. That case and a ray parallel to the level return S_FALSE and leave the point
    // untouched.
    if (!meeting || ray.ParameterOf(*meeting) < 0) return S_FALSE;
    point = *meeting;
    return S_OK;
}

HRESULT ZYRHumanMoveOnCreateCmd::MoveOccurrence() {
    // Picks of one place differ in their last digits. A human that stands there already keeps the very position that
    // it has, which an undo may just have given back, so that the next redo gives back the same.
    constexpr double kRounding = 1e-6;  // mm
    const ZYRMathTransformation current = _humanOccurrence->GetAbsPosition();
    // Starting from the current transformation keeps the orientation; only the origin is replaced.
    ZYRMathTransformation position = current;
    // For a pick at z = 100 and a foot offset of 950, the origin goes to z = 1050 and the feet
    // stand at 100. Without the offset the origin itself goes to 100.
    position.SetOrigin(_lastPickPoint + ZYRMathK * (_addOffset ? _footOffset : 0));
    if (IsNear(position, current, kRounding)) return S_OK;
    const HRESULT result = _humanOccurrence->SetAbsPosition(position);
    HanVisuServices::ViewerDrawForce();
    return result;
}

void ZYRHumanMoveOnCreateCmd::SetOccurencePickable(bool pickable) {
    // The human data can be missing here, since a command that Start refused for that reason ends
    // through OnEnd as well.
    if (_humanData) _humanData->dataRef->GetRep()->SetPickMode(pickable ? PickMode::Pickable : PickMode::NotPickable);
}
