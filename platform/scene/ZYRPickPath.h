// What lies under a pixel of a view.
#pragma once

#include <vector>

#include "scene/ZYRRep.h"

/// The representations from the top of the scene down to the one that was hit, and where it was hit. A path without
/// any stands for the floor, or for empty space at the distance of the camera's target.
class ZYRPickPath {
public:
    ZYRPickPath() = default;
    ZYRPickPath(std::vector<Ref<ZYR3DRep>> reps, const ZYRMathPoint& point) : _reps(std::move(reps)), _point(point) {}

    /// Top first.
    const std::vector<Ref<ZYR3DRep>>& GetReps() const { return _reps; }
    /// The one that was added to the viewpoint, or null.
    ZYR3DRep* GetTopRep() const;
    /// The one that was hit, or null. On a skin or a product it is a VisPrimitiveGroupRep.
    ZYR3DRep* GetCurrentRep() const;
    /// In the scene's frame.
    const ZYRMathPoint& GetGlobalIntersection() const { return _point; }

    /// The model objects of the representations that have one, top first.
    std::vector<ZYRBaseUnknown*> GetModelObjects() const;
    /// That of the lowest representation that has one, or null.
    ZYRManipulator* GetManipulator() const;

private:
    std::vector<Ref<ZYR3DRep>> _reps;
    ZYRMathPoint _point;
};
