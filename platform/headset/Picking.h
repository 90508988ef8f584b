// What a headset user points at and what the headset shows highlighted: a ray pick along the primary controller, the
// headset's viewpoints, and whether the highlighted set is drawn in the headset.
#pragma once

#include <vector>

#include "scene/ZYRRayPick.h"

class ZYR3DViewpoint;
class ZYRVizViewer;

namespace ZYRImmersiveServices {

/// The stylus points along minus its z: the direction in a controller's frame.
ZYRMathVector GetStylusPickingDirection();
/// Every surface of the running session's scene that the ray meets, nearest first, within the ray's reach (4 m of
/// the room). `location` is a controller's placement in the model, `direction` in its frame. E_FAIL without a
/// session.
HRESULT PickAtDistance(const ZYRMathTransformation& location, const ZYRMathVector& direction,
                       std::vector<ZYRPickPath>& paths);
/// The ray's reach, in millimetres of the room.
constexpr double kRayReach = 4000;

}  // namespace ZYRImmersiveServices

namespace HanIVServices {

/// The viewpoints through which the headset sees: one, the Headset window's; none without a session.
std::vector<ZYR3DViewpoint*> GetVRViewpoints(ZYRVizViewer* viewer);
/// Whether the headset draws highlighted and preselected representations so; on at start.
void SetHighlightActivation(bool active);
bool IsHighlightActive();

}  // namespace HanIVServices
