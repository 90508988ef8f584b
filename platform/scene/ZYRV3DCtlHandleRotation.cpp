/*
 * Draws a ring with a knob about an axis and turns pointer drags into rotations of that axis. A
 * press saves the axis and creates _drag, each motion derives the new axis from the saved one, and
 * clients follow through the events raised on the way. A set _drag marks a drag as running:
 * DragTo, FinishDrag and RefuseDrag do nothing without it.
 */
#include "scene/ZYRV3DCtlHandleRotation.h"

#include "scene/private/GizmoDrag.h"
#include "scene/private/GizmoDrawing.h"

namespace {

constexpr ZYRColorRGBA kHandleColor{156, 84, 222};
/// In pixels.
constexpr double kKnobRadius = 6;

}  // namespace

Ref<ZYRV3DCtlHandleRotation> ZYRV3DCtlHandleRotation::CreateHandleRotation(ZYRViewpoint* viewpoint) {
    Ref<ZYRV3DCtlHandleRotation> handle = MakeRef<ZYRV3DCtlHandleRotation>();
    handle->SetViewpoint(viewpoint);
    return handle;
}

ZYRV3DCtlHandleRotation::ZYRV3DCtlHandleRotation() = default;
ZYRV3DCtlHandleRotation::~ZYRV3DCtlHandleRotation() = default;

void ZYRV3DCtlHandleRotation::SetLay3DConstraints(const ZYRV3DLay3DConstraints& constraints) {
    _constraints = constraints;
    RequestRedraw();
}

void ZYRV3DCtlHandleRotation::SetVisibleFlag(bool visible) {
    if (std::exchange(_visible, visible) != visible) RequestRedraw();
}

// The product is a width, hence the half: 10 mm at a zoom of 1 gives a radius of 5 mm, turned into
// pixels.
double ZYRV3DCtlHandleRotation::GetRadiusInPixels() const {
    return _constraints.boundingSphereRadiusInMM * _constraints.zoomScaling * kPixelsPerMillimetre / 2;
}

void ZYRV3DCtlHandleRotation::Describe(GizmoDrawing& drawing) const {
    if (!_visible) return;
    const ZYRMathAxis& axis = _constraints.axis;
    const bool active = _drag || GetHoveredElement();
    const ZYRColorRGBA color = active ? kActiveElementColor : kHandleColor;
    // The bisector's length goes from pixels to scene units at the origin, so the ring keeps its
    // size on the screen.
    const ZYRMathVector spoke =
        ZYRMathDirection(axis.first + axis.second) * (GetRadiusInPixels() * drawing.GetView().PixelSizeAt(axis.origin));

    if (_drag) {
        drawing.Stroke({0, color, 1.4f, LineStyle::Dashed},
                       {axis.origin, axis.origin + axis.first * _lineOffset.x + axis.second * _lineOffset.y});
    }
    drawing.Stroke({kRing, color, active ? 3.4f : 2.6f}, GizmoDrawing::Arc(axis.origin, axis.third, spoke));
    drawing.Fill({kRing, color}, drawing.Circle(axis.origin + spoke, kKnobRadius));
}

void ZYRV3DCtlHandleRotation::BeginDragOf(int, const Projection& view, const ZYRMouseEvent& press) {
    if (!_visible) return;
    _axisAtPress = _constraints.axis;
    // Set before BeginDrag is raised, so that a handler can already call RefuseDrag.
    _drag = std::make_unique<GizmoDrag>(GizmoDrag::Kind::Turn, ZYRMathLine{_axisAtPress.origin, _axisAtPress.third},
                                        GetRadiusInPixels(), view, press.position);
    Raise(BeginDrag(), press);
}

void ZYRV3DCtlHandleRotation::RefuseDrag() {
    if (!_drag) return;
    _drag.reset();
    _constraints.axis = _axisAtPress;
    RequestRedraw();
}

void ZYRV3DCtlHandleRotation::DragTo(const Projection& view, const ZYRMouseEvent& motion) {
    if (!_drag) return;
    // The turn is applied to the axis at the press, not to the last one, so the steps do not add
    // up.
    _constraints.axis = _drag->MoveTo(view, motion.position) * _axisAtPress;
    Raise(Rotate(), motion);
    RequestRedraw();
}

void ZYRV3DCtlHandleRotation::FinishDrag() {
    // Cleared before the handlers run, so a second call raises no second EndDrag.
    if (!std::exchange(_drag, nullptr)) return;
    Raise(EndDrag());
    RequestRedraw();
}
