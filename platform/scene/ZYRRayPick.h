// Picking along a line of the scene rather than through a pixel: what a pointing ray from a hand meets.
#pragma once

#include <vector>

#include "model/PathElement.h"
#include "scene/ZYRPickPath.h"

/// Every surface that the ray meets between `nearLimit` and `farLimit` (millimetres along its unit direction), the
/// nearest first. Markers and the floor are not hit.
std::vector<ZYRPickPath> PickAlongRay(ZYR3DRep& root, const ZYRMathLine& ray, double nearLimit, double farLimit);

/// Makes model paths of pick paths, as the scene's selection holds them.
class ZYRVisManager {
public:
    static ZYRVisManager* GetVisManager();

    /// The path of the lowest model object of the pick, from it up to the document's root; null when no
    /// representation of the pick shows a model object.
    Ref<ZYRPathElement> GeneratePathElementFromPickPath(const ZYRPickPath& pick) const;
};

/// The path of a model object, from it up to the document's root; null for null.
Ref<ZYRPathElement> ZYRIBuildPath(ZYRBaseUnknown* object);
