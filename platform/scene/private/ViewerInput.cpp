/*
 * Turns a stream of mouse events into clicks, gizmo drags, camera moves and hover notices. Handle
 * refreshes the pick, offers the event to listeners and passes it to the handler for its kind. A
 * press settles in `_gesture` what may follow, moves refine it and the release ends it, so a click
 * is only told at the release. These steps share the viewer's pick path, which is why Handle
 * renews it before they run.
 */
#include "scene/private/ViewerInput.h"

#include "scene/private/GizmoDrawing.h"
#include "scene/private/Navigation.h"

namespace {

/// How far the pointer may stray in a click, in pixels.
constexpr float kClickTolerance = 4;
// The factor is raised to the number of notches: two notches give 1.44, and one notch back gives
// about 0.83.
constexpr double kZoomPerNotch = 1.2;

}  // namespace

void ViewerInput::Handle(const ZYRMouseEvent& event) {
    using Kind = ZYRMouseEvent::Kind;
    // Callbacks may let go of the viewer while they run; this reference keeps it alive until the
    // method returns.
    const Ref<ZYRViewer> keepAlive = &_viewer;
    const DispatchScope scope;
    // Stores the new event for the handlers that read `_last`, and keeps the old position, from
    // which Drag measures its step.
    const ZYRMathPoint2Df previous = std::exchange(_last, event).position;
    _hasPointer = true;

    // A popup may have taken the release.
    if (event.kind != Kind::Release && event.heldButton == MouseButton::None) EndGesture();
    // A skin that is being dragged changes with each move, and nobody needs its pick meanwhile.
    if (_gesture != Gesture::GizmoDrag && !IsNavigating()) {
        _viewer.GetVizViewer()->_pickPath = _viewer.Pick(event.position);
    }

    // A press or release goes on even when a listener took it, since a gesture must still begin
    // and end. A wheel turn or a move that was taken stops here.
    const bool taken = _viewer.GetVizViewer()->OfferMouseEvent(event);
    if (event.kind == Kind::Press) return Press(event, taken);
    if (event.kind == Kind::Release) return Release(event, taken);
    if (taken) return;
    if (event.kind == Kind::Wheel) return Wheel(event);
    _gesture == Gesture::None ? HoverUnderPointer() : Drag(event, previous);
}

void ViewerInput::Leave() {
    const Ref<ZYRViewer> keepAlive = &_viewer;
    _hasPointer = false;
    _viewer.GetVizViewer()->_pickPath = {};
    // The empty path and the default null gizmo take the hover away from whatever had it.
    Hover(_last, {});
}

void ViewerInput::EndGesture() {
    // Both fields are cleared before FinishDrag runs, so a call that comes back here from it finds
    // no gesture to end.
    const Gesture ended = std::exchange(_gesture, Gesture::None);
    const Ref<ZYRGizmo> gizmo = std::exchange(_pressedGizmo, nullptr).Get();
    if (ended == Gesture::GizmoDrag && gizmo) gizmo->FinishDrag();
}

void ViewerInput::Press(const ZYRMouseEvent& event, bool taken) {
    // A second button pressed during a gesture changes nothing, so `_press` still names the button
    // whose release will end it.
    if (_gesture != Gesture::None) return;
    _press = event;
    // Fixed at the press, so that the whole pan uses the depth of the point that was grabbed.
    _pressDepth = DepthUnderPointer();
    const GizmoHit hit = event.button == MouseButton::Left ? PickGizmo(_viewer, event.position) : GizmoHit();
    _pressedGizmo = hit.gizmo;
    _pressedElement = hit.element;
    // A press that a listener took becomes Ignored, so neither a drag nor a click follows from it.
    _gesture = taken ? Gesture::Ignored : hit.gizmo ? Gesture::GizmoPressed : Gesture::Click;
}

void ViewerInput::Drag(const ZYRMouseEvent& event, const ZYRMathPoint2Df& previous) {
    const Projection view(_viewer);
    const Ref<ZYRGizmo> gizmo = _pressedGizmo.Get();
    ZYRMathVector2Df step = event.position - previous;

    if (_gesture == Gesture::GizmoPressed && gizmo && event.position != _press.position) {
        _gesture = Gesture::GizmoDrag;
        // A gizmo has no tolerance: the first change of position starts the drag. It begins at the
        // press, and DragTo below brings it to the present position within the same event.
        gizmo->BeginDragOf(_pressedElement, view, _press);
    } else if (_gesture == Gesture::Click && (event.position - _press.position).Norm() > kClickTolerance) {
        // Straying 4 pixels straight sideways is still a click; 5 pixels start the navigation.
        const bool pans = _press.button == MouseButton::Middle || _press.modifiers.shift;
        _gesture = !_viewer.IsNavigationEnabled() ? Gesture::Ignored : pans ? Gesture::Pan : Gesture::Orbit;
        // Measured from the press, so that the camera also makes up the movement spent within the
        // tolerance.
        step = event.position - _press.position;
        Hover(event, {});
    }

    if (_gesture == Gesture::GizmoDrag && gizmo) gizmo->DragTo(view, event);
    if (_gesture == Gesture::Orbit) _viewer.GetMain3DViewpoint()->SetCamera(Orbit(view, step));
    if (_gesture == Gesture::Pan) _viewer.GetMain3DViewpoint()->SetCamera(Pan(view, step, _pressDepth));
}

void ViewerInput::Release(const ZYRMouseEvent& event, bool taken) {
    if (event.button != _press.button) return;
    // Both facts are read before EndGesture resets the gesture they depend on.
    const bool clicked = _gesture == Gesture::Click && !taken;
    const bool navigated = IsNavigating();
    EndGesture();
    if (clicked) Click(event);
    // Those who wait for the user to let go of the view hear of it once more.
    if (navigated) DispatchCallbacks(_viewer.GetMainViewpoint(), ZYRViewpoint::VIEWPOINT_MODIFIED());
}

void ViewerInput::Wheel(const ZYRMouseEvent& event) {
    if (!_viewer.IsNavigationEnabled() || _gesture != Gesture::None) return;
    _viewer.GetMain3DViewpoint()->SetCamera(
        Zoom(Projection(_viewer), event.position, DepthUnderPointer(), std::pow(kZoomPerNotch, event.wheelSteps)));
}

void ViewerInput::Click(const ZYRMouseEvent& event) {
    ZYRPickNotification notification(GetPath(), event);
    if (event.button == MouseButton::Right) {
        DispatchCallbacks(&_viewer, ZYRViewer::VIEWER_CONTEXT_MENU(), &notification);
    } else if (event.button != MouseButton::Left) {
        return;
    } else if (ZYRManipulator* manipulator = ManipulatorOf(GetPath())) {
        DispatchCallbacks(manipulator, ZYRActivate(GetPath(), event));
    } else {
        // Only a press can carry the double-click mark, so it is read from `_press` and not from
        // the release in `event`.
        DispatchCallbacks(&_viewer,
                          _press.doubleClick ? ZYRViewer::VIEWER_DOUBLE_CLICKED() : ZYRViewer::VIEWER_CLICKED(),
                          &notification);
    }
}

void ViewerInput::HoverUnderPointer() {
    const GizmoHit hit = PickGizmo(_viewer, _last.position);
    // A gizmo takes precedence over the scene: with one under the pointer, the path passed on is
    // empty.
    Hover(_last, hit.gizmo ? ZYRPickPath() : ZYRPickPath(GetPath()), hit.gizmo, hit.element);
}

/// Whoever loses the pointer is told before whoever gains it, since both write to the same preselection.
void ViewerInput::Hover(const ZYRMouseEvent& event, const ZYRPickPath& path, ZYRGizmo* gizmo, int element) {
    if (_hoveredGizmo && _hoveredGizmo != gizmo) _hoveredGizmo->SetHoveredElement(0);
    _hoveredGizmo = gizmo;
    if (gizmo) gizmo->SetHoveredElement(element);

    const WeakRef<ZYRManipulator> manipulator = ManipulatorOf(path);
    ZYRManipulator* former = std::exchange(_hoveredManipulator, manipulator);
    const bool entered = former != manipulator;
    if (former && entered) DispatchCallbacks(former, ZYREndPreactivate(path, event));

    ZYR3DRep* rep = manipulator ? nullptr : path.GetCurrentRep();
    if (std::exchange(_hoveredRep, rep) != rep) {
        // Subscribers hear only of a change of rep, and a manipulator under the pointer counts as
        // no rep. The path is then empty but still tells the intersection point.
        ZYRPickNotification notification(rep ? path : ZYRPickPath({}, path.GetGlobalIntersection()), event);
        DispatchCallbacks(&_viewer, ZYRViewer::VIEWER_HOVER_CHANGED(), &notification);
    }

    // Asked only now, because the callbacks above may have ended the manipulator, which empties
    // the weak reference.
    if (!manipulator) return;
    entered ? DispatchCallbacks(manipulator, ZYRPreactivate(path, event))
            : DispatchCallbacks(manipulator, ZYRMove(path, event));
}

ZYRManipulator* ViewerInput::ManipulatorOf(const ZYRPickPath& path) const {
    ZYRManipulator* manipulator = path.GetManipulator();
    const auto* bound = Cast<ZYR3DManipulator>(manipulator);
    // A manipulator bound to another viewpoint does not answer in this view; one bound to none
    // answers in any.
    const bool elsewhere = bound && bound->Get3DViewpoint() && bound->Get3DViewpoint() != _viewer.GetMain3DViewpoint();
    return elsewhere ? nullptr : manipulator;
}

double ViewerInput::DepthUnderPointer() const {
    const Projection view(_viewer);
    return GetPath().GetCurrentRep() ? view.DepthOf(GetPath().GetGlobalIntersection()) : view.GetCamera().focus;
}
