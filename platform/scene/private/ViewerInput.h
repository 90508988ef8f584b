// Gives a viewer's mouse events their meaning. Each is offered to the listeners, then goes to a gizmo, a manipulator,
// the camera or the viewer's own subscribers.
#pragma once

#include "scene/ZYRGizmo.h"
#include "scene/ZYRManipulator.h"

class ViewerInput {
public:
    explicit ViewerInput(ZYRViewer& viewer) : _viewer(viewer) {}

    void Handle(const ZYRMouseEvent& event);
    /// The pointer has left the viewer.
    void Leave();
    /// Ends what the user is doing as if the button had been released, but without a click.
    void EndGesture();

    bool HasPointer() const { return _hasPointer; }
    ZYRMathPoint2Df GetPosition() const { return _hasPointer ? _last.position : ZYRMathPoint2Df(-1, -1); }
    bool IsNavigating() const { return _gesture == Gesture::Orbit || _gesture == Gesture::Pan; }

private:
    enum class Gesture {
        None,
        /// A button is down, and the pointer has hardly moved.
        Click,
        /// The same on a gizmo.
        GizmoPressed,
        GizmoDrag,
        Orbit,
        Pan,
        /// Nothing happens until the button is released.
        Ignored,
    };

    void Press(const ZYRMouseEvent& event, bool taken);
    void Drag(const ZYRMouseEvent& event, const ZYRMathPoint2Df& previous);
    void Release(const ZYRMouseEvent& event, bool taken);
    void Wheel(const ZYRMouseEvent& event);
    void Click(const ZYRMouseEvent& event);
    void Hover(const ZYRMouseEvent& event, const ZYRPickPath& path, ZYRGizmo* gizmo = nullptr, int element = 0);
    void HoverUnderPointer();

    const ZYRPickPath& GetPath() const { return _viewer.GetVizViewer()->_pickPath; }
    ZYRManipulator* ManipulatorOf(const ZYRPickPath& path) const;
    /// Of what is under the pointer, or else of the camera's target.
    double DepthUnderPointer() const;

    ZYRViewer& _viewer;
    bool _hasPointer = false;
    ZYRMouseEvent _last;

    Gesture _gesture = Gesture::None;
    ZYRMouseEvent _press;
    double _pressDepth = 0;
    WeakRef<ZYRGizmo> _pressedGizmo;
    int _pressedElement = 0;

    WeakRef<ZYRGizmo> _hoveredGizmo;
    WeakRef<ZYRManipulator> _hoveredManipulator;
    WeakRef<ZYR3DRep> _hoveredRep;
};
