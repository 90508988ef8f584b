// The 3D compass of an editor.
#pragma once

#include <bitset>
#include <memory>

#include "scene/ZYRGizmo.h"
#include "scene/ZYRI3DCompass.h"

/// What the compass moves while no client holds it.
class ZYRCompassTarget {
public:
    virtual ~ZYRCompassTarget() = default;

    /// In the scene's frame.
    virtual ZYRMathTransformation GetPlacement() const = 0;
    /// A drag calls BeginMove, then SetPlacement for each step, then EndMove: one undo step.
    virtual void BeginMove() = 0;
    virtual void SetPlacement(const ZYRMathTransformation& placement) = 0;
    virtual void EndMove() = 0;
    /// True when the target may not move now; the compass then stays where it is.
    virtual bool RefusesMove() { return false; }
};

/// It is shown while it has a target or is held. Attach it with SetViewpoint.
class ZYR3DCompass : public ZYRGizmo, public ZYRI3DCompass, public ZYRI3DCompassPilot {
    ZYR_COMPONENT(ZYR3DCompass, ZYRGizmo);

    ZYR3DCompass();
    ~ZYR3DCompass() override;

    /// Ends a drag, sends DESTROYED and detaches it. For its owner to call, while the editor is still the current one.
    void Destroy();

    /// Null when nothing movable is selected.
    void SetTarget(std::shared_ptr<ZYRCompassTarget> target);
    /// Call it when the target has moved by other means, such as an undo.
    void FollowTarget();

    bool IsShown() const { return _held || _target; }
    bool IsHeld() const { return _held; }
    bool IsCoordinatePanelShown() const { return _coordinatePanelShown; }
    bool AreCoordinateParametersShown() const { return _coordinateParametersShown; }
    std::optional<ZYRMathPoint2Df> FindPixelOf(CompassElement element) const {
        return ZYRGizmo::FindPixelOf(int(element));
    }

    ZYRMathAxis GetPosition() const override;
    void SetPosition(const ZYRMathAxis& position) override;
    ZYRMathTransformation& GetCurrentTransformation() override { return _motion; }
    std::optional<CompassElement> GetElementInUse() const override;
    bool IsPrimaryModifierDown() const override;
    bool IsSecondaryModifierDown() const override;
    void SetMovesTarget(bool moves) override { _movesTarget = moves; }
    void SetHeld(bool held) override;
    OverrideCounts GetOverrideCounts() const override { return _overrideCounts; }
    void SetOverrideCounts(const OverrideCounts& counts) override { _overrideCounts = counts; }
    void ShowCoordinateParameters() override;
    void Refresh() override { RequestRedraw(); }
    void RefuseDrag() override;

    void SwitchOn(CompassElement element) override { Switch(element, true); }
    void SwitchOff(CompassElement element) override { Switch(element, false); }
    bool IsOn(CompassElement element) const override;
    void SetCoordinatePanelShown(bool shown) override;
    void SetFollowsTarget(bool follows) override;

    void Describe(GizmoDrawing& drawing) const override;
    void BeginDragOf(int element, const Projection& view, const ZYRMouseEvent& press) override;
    void DragTo(const Projection& view, const ZYRMouseEvent& motion) override;
    void FinishDrag() override;

private:
    struct Drag;

    void Switch(CompassElement element, bool on);

    ZYRMathAxis _position;
    ZYRMathTransformation _motion;
    std::bitset<int(CompassElement::Origin) + 1> _elements;
    std::shared_ptr<ZYRCompassTarget> _target;
    std::shared_ptr<Drag> _drag;
    OverrideCounts _overrideCounts{};
    bool _movesTarget = true;
    bool _followsTarget = true;
    bool _held = false;
    bool _coordinatePanelShown = false;
    bool _coordinateParametersShown = false;
};
