// Gizmos: handles that stand in a viewpoint at a constant size on the screen, over everything, and are dragged.
#pragma once

#include <optional>

#include "core/Events.h"
#include "scene/DeviceEvents.h"
#include "scene/ZYRViewpoint.h"

class GizmoDrawing;
class Projection;

class ZYRGizmo : public ZYRSYPEventSource {
    ZYR_COMPONENT(ZYRGizmo, ZYRBaseUnknown);

    ~ZYRGizmo() override;

    /// Null when it is detached, or the viewpoint is gone.
    ZYRViewpoint* GetViewpoint() const { return _viewpoint; }
    /// The viewpoint does not keep it alive. Null detaches it.
    void SetViewpoint(ZYRViewpoint* viewpoint);

    /// A pixel of the viewer at which a press takes the element; nothing when it is off, or covered everywhere.
    std::optional<ZYRMathPoint2Df> FindPixelOf(int element) const;

    // The viewer calls the rest. Elements are numbered from 1.
    virtual void Describe(GizmoDrawing& drawing) const = 0;
    virtual void BeginDragOf(int element, const Projection& view, const ZYRMouseEvent& press) = 0;
    virtual void DragTo(const Projection& view, const ZYRMouseEvent& motion) = 0;
    virtual void FinishDrag() = 0;
    /// The element under the pointer, or 0.
    void SetHoveredElement(int element);
    int GetHoveredElement() const { return _hoveredElement; }

protected:
    ZYRGizmo() = default;
    void RequestRedraw() const;

private:
    WeakRef<ZYRViewpoint> _viewpoint;
    int _hoveredElement = 0;
};
