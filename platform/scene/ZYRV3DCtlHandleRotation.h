// A ring with a knob, placed in the scene, that the user turns about one axis.
#pragma once

#include <memory>

#include "scene/ZYRGizmo.h"

class GizmoDrag;

class ZYRV3DMouseEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRV3DMouseEventArgs, ZYRSYPEventArgs);

    explicit ZYRV3DMouseEventArgs(const ZYRMouseEvent& event = {}) : mouse(event) {}

    ZYRMouseEvent mouse;
};

/// Where a handle stands, and how large it is.
struct ZYRV3DLay3DConstraints {
    /// In the scene's frame.
    ZYRMathAxis axis;
    /// Their product is the handle's width, in millimetres of the screen.
    double boundingSphereRadiusInMM = 10;
    double zoomScaling = 1;
};

/// The ring lies in the plane of the axis's first two directions, with the knob on their bisector.
class ZYRV3DCtlHandleRotation : public ZYRGizmo {
    ZYR_COMPONENT(ZYRV3DCtlHandleRotation, ZYRGizmo);

    static constexpr int kRing = 1;

    ZYR_EVENT(BeginDrag, ZYRV3DMouseEventArgs);
    /// The layout's axis has just been turned about its third direction, to follow the pointer.
    ZYR_EVENT(Rotate, ZYRV3DMouseEventArgs);
    ZYR_EVENT(EndDrag, ZYRV3DMouseEventArgs);

    /// Invisible at first.
    static Ref<ZYRV3DCtlHandleRotation> CreateHandleRotation(ZYRViewpoint* viewpoint);
    ZYRV3DCtlHandleRotation();
    ~ZYRV3DCtlHandleRotation() override;

    const ZYRV3DLay3DConstraints& GetLay3DConstraints() const { return _constraints; }
    void SetLay3DConstraints(const ZYRV3DLay3DConstraints& constraints);

    bool GetVisibleFlag() const { return _visible; }
    void SetVisibleFlag(bool visible);

    /// The end of the lever that is drawn from the origin during a drag, in millimetres along the first two directions.
    void SetRotationLineOffset(const ZYRMathVector2Df& offset) { _lineOffset = offset; }

    /// For a BeginDrag handler whose client may not turn now: the ring stays, and neither Rotate nor EndDrag follows.
    void RefuseDrag();

    void Describe(GizmoDrawing& drawing) const override;
    void BeginDragOf(int element, const Projection& view, const ZYRMouseEvent& press) override;
    void DragTo(const Projection& view, const ZYRMouseEvent& motion) override;
    void FinishDrag() override;

private:
    double GetRadiusInPixels() const;

    ZYRV3DLay3DConstraints _constraints;
    ZYRMathVector2Df _lineOffset;
    bool _visible = false;
    ZYRMathAxis _axisAtPress;
    std::unique_ptr<GizmoDrag> _drag;
};
