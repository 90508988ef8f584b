/*
 * Runs a headset scenario on the current viewer on behalf of a derived command. CreateScenario
 * builds it, swaps the clipping, starts it and subscribes to its change event; EndScenario undoes
 * the subscription and the scenario but not the clipping, which needs
 * _RestoreViewpointInformation. RemoveIVCallbacks reaches the handlers only while the scenario is
 * held, so it must be called before EndScenario. Pad events go through StorePadValue into
 * _trackpads, from which the zone and sector methods read.
 */
#include "immersive/ZYRHumanVRBaseCmd.h"

#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "model/Product.h"
#include "scene/ZYRViewer.h"

using Headset::Hand;

namespace {

constexpr const char* kCatalogue = "ZYRHumanIV";

/// Read once at load: with it, the controllers' models stay shown.
const bool kShowControllers = IsSwitchSet("VR_SHOW_CONTROLLERS");

}  // namespace

ZYRHumanVRBaseCmd::ZYRHumanVRBaseCmd(ZYRCommand* father, const ZYRString& name) : ZYRHumanBaseUICmd(father, name) {}

ZYRHumanVRBaseCmd::~ZYRHumanVRBaseCmd() = default;

ZYRVizViewer* ZYRHumanVRBaseCmd::_GetVizViewer() {
    // The viewer is held weakly and looked up again once it has gone. The result can still be
    // null, which callers have to test.
    if (!_vizViewer.Get()) {
        ZYRViewer* viewer = HanUIServices::GetViewer();
        _vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
    }
    return _vizViewer.Get();
}

std::vector<Ref<ZYRIPLMNavOccurrence>> ZYRHumanVRBaseCmd::PickAtContact(const ZYRMathPoint& point, double radius) {
    std::vector<Ref<ZYRIPLMNavOccurrence>> products;
    ZYRVizViewer* viz = _GetVizViewer();
    ZYRViewer* viewer = viz ? viz->GetViewer() : nullptr;
    if (!viewer) return products;
    for (const ZYRPickPath& pick : viewer->PickInSphere(point, radius)) {
        const VRRoutines::PickedOccurrence picked = VRRoutines::OccurrenceOfPick(pick);
        // The list is searched before each addition and keeps the order of the picks: picks on A,
        // B and A again give A, B.
        const bool known = std::ranges::find(products, picked.occurrence) != products.end();
        if (picked.occurrence && !picked.human && !known) products.push_back(picked.occurrence);
    }
    return products;
}

void ZYRHumanVRBaseCmd::CreateScenario() {
    ZYRVizViewer* viewer = _GetVizViewer();
    if (!IVISUIManager::GetManager() || !viewer) return;
    _scenario = VRRoutines::CreateHmdScenario(viewer, 0, true);
    if (!_scenario) return;
    // The clipping is set before the scenario starts, so that its first headset frame has it.
    _StoreViewpointInformation();
    // The clipping must have been stored before this call; read afterwards, the headset's values
    // would be kept as the desktop's.
    _ApplyViewpointInfoForVR();
    // On failure the command asks for its own end and returns before the change handler is added,
    // so p_Scenario stays empty while _scenario is still held for EndScenario.
    if (FAILED(_scenario->Start(viewer))) return RequestDelayedDestruction();
    _CreateScenarioChangedCB(_scenario);
    if (IVISUIBehavior* navigation = _scenario->GetBehavior(IVISUIScenario::kNavigationBehaviour)) {
        navigation->SetActive(false);
    }
    if (!kShowControllers) {
        if (IVISUIBehavior* models = _scenario->GetBehavior(IVISUIScenario::kRenderModelBehaviour)) {
            models->SetActive(false);
        }
    }
}

void ZYRHumanVRBaseCmd::UnregisterAllScenario() {
    if (!IVISUIManager::GetManager()) return;
    VRRoutines::UnregisterAllScenarios();
    _scenario.Reset();
}

void ZYRHumanVRBaseCmd::_StoreViewpointInformation() {
    ZYRVizViewer* viewer = _GetVizViewer();
    if (viewer) _savedClipping = VRRoutines::ReadClipping(viewer->GetViewer());
}

void ZYRHumanVRBaseCmd::_ApplyViewpointInfoForVR() {
    if (ZYRVizViewer* viewer = _GetVizViewer()) VRRoutines::ApplyHeadsetClipping(viewer->GetViewer());
}

void ZYRHumanVRBaseCmd::_RestoreViewpointInformation() {
    if (ZYRVizViewer* viewer = _GetVizViewer()) VRRoutines::RestoreClipping(viewer->GetViewer(), _savedClipping);
}

// Places the user at the desktop's viewpoint and then on the model's ground. The ground height is
// read first because ResetToVRGround takes it from _groundHeight.
void ZYRHumanVRBaseCmd::SetVRViewpointAsViewer() {
    if (!HAN_ASSERT_MESSAGE(_pBehaviorVive, "_pBehaviorVive")) return;
    ZYRVizViewer* vizViewer = _GetVizViewer();
    ZYRViewer* viewer = vizViewer ? vizViewer->GetViewer() : nullptr;
    if (!HAN_ASSERT_MESSAGE(viewer, "main3DViewerViewpoint")) return;
    const ZYR3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
    _groundHeight = HanIVServices::GetModelGroundZ(viewpoint.GetRootRep());
    _pBehaviorVive->ResetInteractionContext(VRRoutines::FrameOfViewpoint(viewpoint), false, nullptr);
    ResetToVRGround();
}

// Uses the height last stored by SetVRViewpointAsViewer, which is 0 until that has run.
void ZYRHumanVRBaseCmd::ResetToVRGround() {
    VRRoutines::PutOnGround(_interactionContext, _groundHeight);
}

ZYRUnicodeString ZYRHumanVRBaseCmd::Message(const std::string& key, const ZYRMsgCatalog::Parameters& parameters) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key, parameters);
}

// Each event carries a single axis, so the table maps a channel to a hand and a member of
// Trackpad. A LeftPadY event of 0.5 sets the left pad's y to 0.5 and leaves its x as the last
// event put it.
bool ZYRHumanVRBaseCmd::StorePadValue(const IVDeviceEventArgs& analog) {
    struct PadChannel {
        std::uint32_t id;
        Hand hand;
        double Trackpad::*axis;
    };
    using namespace Headset::Analog;
    static constexpr PadChannel kPadChannels[] = {{RightPadX, Hand::Right, &Trackpad::x},
                                                  {RightPadY, Hand::Right, &Trackpad::y},
                                                  {LeftPadX, Hand::Left, &Trackpad::x},
                                                  {LeftPadY, Hand::Left, &Trackpad::y}};
    for (const PadChannel& channel : kPadChannels) {
        if (channel.id != analog.GetID()) continue;
        _trackpads[channel.hand].*channel.axis = analog.GetValue();
        return true;
    }
    return false;
}

std::uint32_t ZYRHumanVRBaseCmd::checkTrackpadButton(bool first) const {
    const Trackpad& pad = _trackpads[first ? Hand::Right : Hand::Left];
    return VRRoutines::TrackpadZone(pad.x, pad.y, !first);
}

void ZYRHumanVRBaseCmd::EndScenario() {
    if (_scenario) {
        // A scenario that failed to start has no change handler, and _DeleteScenarioChangedCB
        // would assert on the empty p_Scenario.
        if (p_Scenario.Get()) _DeleteScenarioChangedCB();
        _scenario->Stop();
        // The manager is looked up again and may be null; the command's own references are
        // released below in either case.
        if (IVISUIManager* manager = IVISUIManager::GetManager()) manager->UnregisterScenario(_scenario);
    }
    _scenario.Reset();
    _interactionContext.Reset();
}

// The flag has the opposite sense to the one of checkTrackpadButton: true means the left pad here
// and the right pad there.
std::int32_t ZYRHumanVRBaseCmd::getTrackpadAroundButton(bool second) const {
    const Trackpad& pad = _trackpads[second ? Hand::Left : Hand::Right];
    return VRRoutines::TrackpadSector(pad.x, pad.y);
}

// Follows scenario, context and first user, and gives null as soon as one of them is missing.
IVISUIEntity* ZYRHumanVRBaseCmd::Headset() const {
    IVISUIInteractionContext* context = _scenario ? _scenario->GetInteractionContext() : nullptr;
    IVISUIUser* user = context ? context->GetUser(0) : nullptr;
    return user ? user->GetEntity() : nullptr;
}

HRESULT ZYRHumanVRBaseCmd::RemoveIVCallbacks() {
    if (!_scenario) return E_FAIL;
    IVISUIInteractionContext* context = _scenario->GetInteractionContext();
    if (!HAN_ASSERT_MESSAGE(context, "spInteractionContext != ((ZYRBaseUnknown*)0)")) {
        return E_UNEXPECTED;
    }
    // The handlers come off even without a user; the result only tells the caller that the
    // scenario was incomplete.
    if (!context->GetUser(0)) {
        _handlers.RemoveAll();
        return E_UNEXPECTED;
    }
    return _handlers.RemoveAll();
}

void ZYRHumanVRBaseCmd::_CreateScenarioChangedCB(IVISUIScenario* scenario) {
    if (!HAN_ASSERT_MESSAGE(scenario, "iScenario")) return;
    // One subscription is held at a time. An earlier one is removed while p_Scenario still points
    // to the scenario it was added to.
    if (p_EventHandler) _DeleteScenarioChangedCB();
    p_Scenario = scenario;
    p_EventHandler = MakeMethodHandler(this, &Self::_OnScenarioChanged);
    if (HAN_ASSERT_MESSAGE(p_EventHandler, "p_EventHandler")) {
        scenario->AddEventHandler(IVScenarioEvents::IVScenarioChanged, p_EventHandler);
    }
}

void ZYRHumanVRBaseCmd::_DeleteScenarioChangedCB() {
    IVISUIScenario* scenario = p_Scenario.Get();
    if (!HAN_ASSERT_MESSAGE(scenario, "p_Scenario")) return;
    // Removal needs the same handler object that was added, which is why it is kept in
    // p_EventHandler and released only afterwards.
    scenario->RemoveEventHandler(IVScenarioEvents::IVScenarioChanged, p_EventHandler);
    p_EventHandler.Reset();
    p_Scenario = nullptr;
}

void ZYRHumanVRBaseCmd::_OnScenarioChanged(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) {
    if (!HAN_ASSERT_MESSAGE(sender, "iSender") || !HAN_ASSERT_MESSAGE(args, "iEvtArgs")) return;
    const auto* change = dynamic_cast<IVScenarioEventArgs*>(args);
    // Events of another type or with another change value are ignored. The destruction is delayed
    // because this runs inside the scenario's own event call, with the command still on the stack.
    if (change && change->GetChangeValue() == IVScenarioEventArgs::kHeadsetLost) RequestDelayedDestruction();
}

// Loads nothing and only reports whether a repository exists. The base class gives none, so this
// and WritePreferences return E_FAIL until a subclass overrides GetPreferenceRepository.
HRESULT ZYRHumanVRBaseCmd::ReadPreferences() {
    return GetPreferenceRepository() ? S_OK : E_FAIL;
}

HRESULT ZYRHumanVRBaseCmd::WritePreferences() {
    ZYRSysPreferenceRepository* repository = GetPreferenceRepository();
    if (!HAN_ASSERT_MESSAGE(repository, "pRepository")) return E_FAIL;
    repository->SaveRepository();
    return S_OK;
}
