/*
 * Casts a picking ray from a controller into the scene of the running session, and keeps the
 * switch for highlighting in the headset. Both the session and the headset's viewer are looked up
 * afresh on each call, so their absence is an ordinary case that yields a failure or an empty
 * list.
 */
#include "headset/Picking.h"

#include "headset/HeadsetWindow.h"
#include "headset/Session.h"
#include "scene/ZYRViewer.h"

namespace {

bool& HighlightActive() {
    static bool active = true;
    return active;
}

}  // namespace

ZYRMathVector ZYRImmersiveServices::GetStylusPickingDirection() {
    return {0, 0, -1};
}

HRESULT ZYRImmersiveServices::PickAtDistance(const ZYRMathTransformation& location, const ZYRMathVector& direction,
                                             std::vector<ZYRPickPath>& paths) {
    // Cleared before any check, so a failed pick leaves no paths from an earlier one.
    paths.clear();
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    ZYRViewer* viewer = scenario ? scenario->GetViewer() : nullptr;
    if (!viewer || direction.Norm() < 1e-12) return E_FAIL;
    // Normalised after the matrix is applied, so a scale in the matrix does not stretch the
    // direction.
    const ZYRMathLine ray{location.GetOrigin(), ZYRMathDirection((location.GetMatrix() * direction).Normalized())};
    // The reach is given in the room and the ray runs in the model: at a scale of 2, 4000 mm
    // become 8000.
    const double reach = kRayReach * scenario->GetInteractionContext()->GetScale();
    paths = PickAlongRay(viewer->GetMain3DViewpoint()->GetRootRep(), ray, 0, reach);
    return S_OK;
}

std::vector<ZYR3DViewpoint*> HanIVServices::GetVRViewpoints(ZYRVizViewer*) {
    ZYRViewer* headset = GetHeadsetViewer();
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    if (!headset || !session || !session->IsRunning()) return {};
    return {headset->GetMain3DViewpoint()};
}

// The flag is kept even when there is no headset viewer to tell, so IsHighlightActive still
// reports the last choice.
void HanIVServices::SetHighlightActivation(bool active) {
    HighlightActive() = active;
    if (ZYRViewer* headset = GetHeadsetViewer()) headset->SetShowHighlights(active);
}

bool HanIVServices::IsHighlightActive() {
    return HighlightActive();
}
