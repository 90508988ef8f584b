// Viewpoints: a scene, and the camera through which a viewer shows it.
#pragma once

#include "core/Callbacks.h"
#include "scene/ZYRCamera.h"
#include "scene/ZYRRep.h"

class ZYRGizmo;
class ZYRViewer;

class ZYRViewpoint : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRViewpoint, ZYRBaseUnknown);

    /// After each change of the camera, but not on the steps of ZYRViewer::AnimateViewpoint.
    static constexpr ZYREventName VIEWPOINT_MODIFIED() { return "VIEWPOINT_MODIFIED"; }
    /// When the viewer whose main viewpoint it is ends, before that viewer's VIEWER_DESTROYED.
    static constexpr ZYREventName VIEWPOINT_DESTROYED() { return "VIEWPOINT_DESTROYED"; }

    /// The viewer whose main viewpoint it is, or null.
    ZYRViewer* GetViewer() const { return _viewer; }

    /// Shows `rep`, whose parent does not change: several viewpoints can show one representation.
    void AddRep(ZYR3DRep* rep) { _root->AddSharedChild(rep); }
    void RemoveRep(ZYR3DRep* rep) { _root->RemoveChild(rep); }
    /// All that was added. Add it to another viewpoint to share the scene.
    ZYR3DBagRep& GetRootRep() const { return *_root; }

    /// Those that stand in this viewpoint (ZYRGizmo::SetViewpoint).
    const std::vector<ZYRGizmo*>& GetGizmos() const { return _gizmos; }

protected:
    ZYRViewpoint() = default;

private:
    friend class ZYRGizmo;
    friend class ZYRViewer;

    ZYRViewer* _viewer = nullptr;
    Ref<ZYR3DBagRep> _root = ZYR3DBagRep::CreateRep();
    std::vector<ZYRGizmo*> _gizmos;
};

class ZYR3DViewpoint : public ZYRViewpoint {
    ZYR_COMPONENT(ZYR3DViewpoint, ZYRViewpoint);

    explicit ZYR3DViewpoint(const ZYRCamera& camera = {}) : _camera(camera) {}

    const ZYRCamera& GetCamera() const { return _camera; }
    /// One modification, however much differs. It ends the viewer's flight, if any, and asks for a redraw.
    void SetCamera(const ZYRCamera& camera);

    const ZYRMathPoint& GetEyePosition() const { return _camera.eye; }
    ZYRMathPoint GetTargetPosition() const { return _camera.GetTarget(); }
    const ZYRMathDirection& GetSightDirection() const { return _camera.sight; }
    const ZYRMathDirection& GetUpDirection() const { return _camera.up; }
    double GetFocusDistance() const { return _camera.focus; }
    float GetAngle() const { return _camera.angle; }

private:
    friend class ViewpointFlight;

    ZYRCamera _camera;
};
