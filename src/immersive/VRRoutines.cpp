/*
 * Puts a headset scenario on a viewer and turns viewpoints, pad positions and pick paths into
 * values that a command can act on. The viewer's own clipping travels from ReadClipping, which has
 * to run before ApplyHeadsetClipping overwrites it, to RestoreClipping at the end. State between
 * calls is kept in Handlers, which records a registration once it has succeeded and gives its
 * records up in RemoveAll.
 */
#include "immersive/VRRoutines.h"

#include <algorithm>
#include <cmath>

#include "command/Command.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "frame/ApplicationFrame.h"
#include "headset/HeadsetWindow.h"
#include "human/plm/HanPLMServices.h"
#include "model/Product.h"
#include "scene/ZYRRayPick.h"
#include "scene/ZYRViewer.h"

namespace VRRoutines {

// The lookup with the command's name passes an empty default, so a missing entry leaves `text`
// empty and the plain key is used. The status line gets the notice read back from the headset,
// which can hold more than this one text, with its line breaks turned into spaces.
void AnnounceEnd(std::string_view key, const ZYRCommand* by) {
    ZYRUnicodeString text;
    if (by) {
        const std::string named = std::string(key) + ".By." + std::string(by->GetName());
        text = ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", named, {}, "");
    }
    if (text.empty()) text = ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", key);
    ShowHeadsetNotice(text);
    std::string told = GetHeadsetNotice();
    std::ranges::replace(told, '\n', ' ');
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice, told);
}
namespace {

constexpr double kHeadsetNear = 50;
constexpr double kHeadsetFar = 100000;

// The pad's boundary angles, computed once from pi; the fifths serve a pad of five sectors a side.
const double kSixths[] = {ZYRPI / 6, ZYRPI / 3, ZYRPIBY2, 2 * ZYRPI / 3, 5 * ZYRPI / 6};
[[maybe_unused]] const double kFifths[] = {ZYRPI / 5, 2 * ZYRPI / 5, 3 * ZYRPI / 5, 4 * ZYRPI / 5};

bool Within(double value, double low, double high) {
    return value >= low && value <= high;
}

}  // namespace

// The options go to the factory before it creates the scenario, and registration comes last, so
// that a failure on the way leaves nothing in the manager.
IVISUIScenarioMultipipe_var CreateHmdScenario(ZYRVizViewer* viewer, int mirrorMode, bool roomFloor) {
    IVISUIManager* manager = IVISUIManager::GetManager();
    if (!manager || !viewer) return nullptr;
    const Ref<IVISUIHmdScenarioFactory> factory = IVISUIHmdScenarioFactory_Create(viewer);
    if (!factory) return nullptr;
    factory->SetMirrorMode(mirrorMode);
    factory->SetUseRoomFloor(roomFloor);
    IVISUIScenarioMultipipe_var scenario = factory->CreateScenario();
    if (!scenario) return nullptr;
    manager->RegisterScenario(scenario);
    return scenario;
}

void UnregisterAllScenarios() {
    IVISUIManager* manager = IVISUIManager::GetManager();
    int count = 0;
    if (!manager || FAILED(manager->GetNumberOfScenarios(count))) return;
    for (int i = 0; i < count; ++i) {
        IVISUIScenario* scenario = manager->GetScenario(i);
        if (scenario && scenario->IsActive() && SUCCEEDED(scenario->Stop())) manager->UnregisterScenario(scenario);
    }
}

std::optional<Clipping> ReadClipping(const ZYRViewer* viewer) {
    if (!viewer) return std::nullopt;
    const ZYRCamera& camera = viewer->GetMain3DViewpoint()->GetCamera();
    return Clipping{camera.clipping, float(camera.nearPlane), float(camera.farPlane)};
}

void ApplyHeadsetClipping(ZYRViewer* viewer) {
    if (!viewer) return;
    ZYRCamera camera = viewer->GetMain3DViewpoint()->GetCamera();
    camera.clipping = ClippingMode::NearAndFar;
    camera.nearPlane = kHeadsetNear;
    camera.farPlane = kHeadsetFar;
    viewer->GetMain3DViewpoint()->SetCamera(camera);
    viewer->Draw();
}

void RestoreClipping(ZYRViewer* viewer, const std::optional<Clipping>& saved) {
    if (!viewer || !saved) return;
    ZYRCamera camera = viewer->GetMain3DViewpoint()->GetCamera();
    camera.clipping = saved->mode;
    camera.nearPlane = saved->nearPlane;
    camera.farPlane = saved->farPlane;
    viewer->GetMain3DViewpoint()->SetCamera(camera);
    viewer->Draw();
}

// u is the sight without its z part, and w = u x z points to its right: for a sight along (0, 1,
// 0), w is (1, 0, 0). The order w, u, z is right-handed, hence the determinant of 1.
ZYRMathTransformation FrameOfViewpoint(const ZYR3DViewpoint& viewpoint) {
    const ZYRMathVector sight = viewpoint.GetSightDirection();
    ZYRMathVector u(sight.x, sight.y, 0);
    // Looking straight down, the top of the picture is ahead; straight up, its bottom.
    if (u.Norm() < 1e-9) {
        const ZYRMathVector up = viewpoint.GetUpDirection();
        u = ZYRMathVector(up.x, up.y, 0) * (sight.z < 0 ? 1 : -1);
    }
    // Reached when the up direction has no horizontal part either; without a fixed heading,
    // Normalized would get a vector of almost no length.
    if (u.Norm() < 1e-9) u = ZYRMathI;
    u = u.Normalized();
    const ZYRMathVector z = ZYRMathK;
    const ZYRMathVector w = Cross(u, z);
    ZYRMath3x3Matrix matrix(w, u, z);
    if (std::abs(matrix.Determinant() - 1) > 1e-9) matrix = matrix.Orthonormalized();
    return {matrix, viewpoint.GetEyePosition().AsVector()};
}

void PutOnGround(IVISUIInteractionContext* context, double groundZ) {
    if (!context) return;
    ZYRMathTransformation placement = context->GetTransformation();
    ZYRMathVector translation = placement.GetVector();
    translation.z = groundZ;
    placement.SetVector(translation);
    context->SetTransformation(placement);
}

// The zones are separate rectangles with their bounds included, so the order of the tests does not
// matter. (-0.8, 0.1) gives 1, or 3 when mirrored; (0.5, 0) and the corner (0.8, 0.8) lie in no
// zone and give 0. Only exactly (0, 0) is the centre.
std::uint32_t TrackpadZone(double x, double y, bool mirrored) {
    if (Within(x, -1.0, -0.6) && Within(y, -0.35, 0.35)) return mirrored ? 3 : 1;
    if (Within(x, -0.35, 0.35) && Within(y, 0.6, 1.0)) return 2;
    if (Within(x, 0.6, 1.0) && Within(y, -0.35, 0.35)) return mirrored ? 1 : 3;
    if (Within(x, -0.35, 0.35) && Within(y, -1.0, -0.6)) return 4;
    if (x == 0.0 && y == 0.0) return 5;
    return 0;
}

std::int32_t TrackpadSector(double x, double y) {
    const double radius = std::sqrt(x * x + y * y);
    if (radius > 1.0) return -1;
    if (radius < 0.8) return 0;
    const double angle = std::atan2(y, x);
    // Sector k of a half holds the angles strictly between its bounds, from 0 (upper) or from -pi (lower).
    const double from = angle >= 0 ? angle : angle + ZYRPI;
    const std::int32_t first = angle >= 0 ? 1 : 7;
    double low = 0;
    // (0.6, 0.6) has radius 0.85 and angle 45 degrees, between 30 and 60, so k is 1 and the sector
    // 2. (-0.6, -0.6) has angle -135, shifted to 45, and gives 7 + 1 = 8. An angle on a bound, as
    // for (0.9, 0), passes no test.
    for (std::int32_t k = 0; k < 6; ++k) {
        const double high = k < 5 ? kSixths[k] : ZYRPI;
        if (from > low && from < high) return first + k;
        low = high;
    }
    return 0;
}

// The handler enters the list only after the device has taken it, so RemoveAll does not ask for a
// removal that must fail its check.
void Handlers::Add(IVISUIDevice* device, IVDeviceHandleEvents event, Ref<ZYREventHandler> handler) {
    if (!device || !handler || FAILED(device->AddDeviceEventHandler(event, handler))) return;
    _device.push_back({device, event, std::move(handler)});
}

void Handlers::AddToHeadset(IVISUIEntity* headset, Ref<ZYREventHandler> handler) {
    if (!headset || !handler || FAILED(headset->AddEventHandler(IVSUIEvents::SUIEntityUpdated, handler))) return;
    _headset.emplace_back(headset, std::move(handler));
}

HRESULT Handlers::RemoveAll() {
    // The list is emptied before the loop, so a second call finds nothing to take off twice. A
    // device that is gone by then is skipped.
    for (const OnDevice& entry : std::exchange(_device, {})) {
        if (IVISUIDevice* device = entry.device.Get()) {
            const int removed = device->RemoveDeviceEventHandler(entry.event, entry.handler);
            HAN_ASSERT_MESSAGE(removed == 1, "RemoveDeviceEventHandler(event, handler) == 1");
        }
    }
    // E_FAIL stays when no recorded headset is alive any more; with several, the last one's result
    // counts.
    HRESULT result = E_FAIL;
    for (const auto& [headset, handler] : std::exchange(_headset, {})) {
        if (IVISUIEntity* entity = headset.Get())
            result = entity->RemoveEventHandler(IVSUIEvents::SUIEntityUpdated, handler);
    }
    return result;
}

PickedOccurrence OccurrenceOfPick(const ZYRPickPath& pick) {
    const Ref<ZYRPathElement> path = ZYRVisManager::GetVisManager()->GeneratePathElementFromPickPath(pick);
    if (!path) return {};
    PickedOccurrence picked;
    // Each field keeps its first match in the path's order, so the human and the occurrence can
    // come from different elements.
    for (ZYRBaseUnknown* element : *path) {
        if (!picked.human) picked.human = HanPLMServices::GetHumanData(element);
        if (!picked.occurrence) picked.occurrence = Query<ZYRIPLMNavOccurrence>(element);
    }
    return picked;
}

}  // namespace VRRoutines
