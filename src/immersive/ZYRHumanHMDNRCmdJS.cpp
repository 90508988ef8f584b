/*
 * Starts and stops a headset session for a script panel, keeps the panel's settings and reports
 * the trackers in use. A start normally makes and registers a scenario, then hands it to the
 * shared session controller; a stop ends the session first and drops the scenario after it. The
 * controller's change signal leads back here, so that a session ended from elsewhere also gives up
 * its scenario, while two flags keep the command's own stops out of that path. Settings arrive as
 * JSON text, are merged into the stored ones and go on to the incarnation client; news for the
 * script goes out through Model_Callback.
 */
#include "immersive/ZYRHumanHMDNRCmdJS.h"

#include <algorithm>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "core/Scoped.h"
#include "headset/MocapTypes.h"
#include "headset/Session.h"
#include "immersive/VRRoutines.h"
#include "scene/ZYRViewer.h"
#include "script/MethodTable.h"

namespace {

/// Read once at load: the session starts on the controller's own scenario, without making one first.
const bool kWithoutScenario = IsSwitchSet("HUMAN_VR_INCARNATION_QK09_PLANB");

constexpr const char* kAddTracker = "IncarnationHMD.AddOtherUseTracker";
constexpr const char* kRemoveTracker = "IncarnationHMD.RemoveOtherUseTracker";

// The panel's tracker numbers are 99 below the ids used with the devices: number 1 becomes id 100.
// _GetTrackerStats takes the same 99 off again, so the two offsets must change together.
std::uint32_t TrackerIdOf(const json::JSON& value) {
    return std::uint32_t(value.ToInt() + 99);
}

/// The options' first values: flags are 0 or 1, the countdown in seconds, the recording's rate in frames a second, the
/// user's height in millimetres.
constexpr ZYRHumanHMDNRCmdJS::Default kDefaults[] = {
    {"MocapMainViewerFPV", 0}, {"MocapMainViewerSync", 1}, {"MocapMainViewerMirror", 0},
    {"ElbowAiPrediction", 0},  {"ChestAiPrediction", 0},   {"InitHumanToVRViewpoint", 0},
    {"MocapCountDown", 1},     {"MocapTimer", 1},          {"CountDownTime", 3},
    {"MocapFPS", 30},          {"UserHeight", 1750},
};

ZYRUnicodeString Text(std::string_view key, std::string_view fallback) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanIV", key, {}, fallback);
}

}  // namespace

ZYRHumanHMDNRCmdJS::ZYRHumanHMDNRCmdJS(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, false) {
    RegisterCommand(Registration::Exclusive);
    loadCustomCmdJS("ZYRHumanHMDNRCmdJS", "ZYRHumanHMDNRCmdJS", true);
    // The callback captures a bare this, so the subscription in _session must not outlive the
    // command.
    _session = ZYRImmersiveSessionController::GetInstance(1)->Changed.Connect([this] { OnSessionChanged(); });
    Activate(nullptr, nullptr);
}

ZYRHumanHMDNRCmdJS::ZYRHumanHMDNRCmdJS() : ZYRHumanHMDNRCmdJS(nullptr, ZYRString(ClassName())) {}

// If destruction was already requested, the _destroyed flag makes the call below return at once,
// and the session is not stopped twice.
ZYRHumanHMDNRCmdJS::~ZYRHumanHMDNRCmdJS() {
    RequestDelayedDestruction();
    _incarnation = nullptr;
    _vizViewer = nullptr;
}

void ZYRHumanHMDNRCmdJS::RequestDelayedDestruction() {
    if (_destroyed) return;
    // Set before anything is stopped, so that calls coming back in during the teardown return
    // early.
    _destroyed = true;
    const ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    // Read before the stop, which ends the session and empties _scenario; afterwards there would
    // be no telling whether an end has to be announced.
    const bool running = _scenario && session && session->IsRunning();
    _StopImmersiveSession();
    if (running) {
        const ZYRCommand* by = _endedBy.Get();
        VRRoutines::AnnounceEnd(by ? "HMDSession.Ended.Taken" : "HMDSession.Ended.PanelClosed", by);
    }
    ZYRHumanCmdTemplate::RequestDelayedDestruction();
}

ZYRStatusChange ZYRHumanHMDNRCmdJS::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // Noted before the teardown, which reads _endedBy to choose its message: another command gives
    // the "taken" one, null the "panel closed" one.
    if (from != this) _endedBy = from;
    RequestDelayedDestruction();
    return ZYRHumanCmdTemplate::Cancel(from, notification);
}

ZYRVizViewer* ZYRHumanHMDNRCmdJS::_GetVizViewer() {
    // Looked up again whenever the reference is empty, so a viewer that appears later is still
    // found; the result can be null.
    if (!_vizViewer.Get()) {
        ZYRViewer* viewer = HanUIServices::GetViewer();
        _vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
    }
    return _vizViewer.Get();
}

int ZYRHumanHMDNRCmdJS::StartStopVRSession(int start) {
    HAN_TRACE("StartStopVRSession");
    if (!start) {
        _StopImmersiveSession();
        return 1;
    }
    // A scenario that fails to start makes the command request its own destruction inside
    // CreateMultipipeScenario; this reference keeps the object valid until the method returns.
    const Ref<ZYRHumanHMDNRCmdJS> alive(this);
    bool started = false;
    if (kWithoutScenario) {
        started = SUCCEEDED(StartImmersiveSessionActivity(nullptr));
    } else if (SUCCEEDED(CreateMultipipeScenario())) {
        // A session that cannot start on the scenario made for it leaves no scenario behind.
        started = SUCCEEDED(StartImmersiveSessionActivity(_scenario));
        if (!started) DropScenario();
    }
    if (!started) {
        HanDlgServices::showPopupError(
            Text("HMDErrorMsg.Title", "Headset not detected"),
            Text("HMDErrorMsg.Message",
                 "The headset cannot be found or is not supported.\nPlease, check your configuration."));
        return 0;
    }
    _RefreshTrackerMangementUICallback();
    return 1;
}

HRESULT ZYRHumanHMDNRCmdJS::CreateMultipipeScenario() {
    IVISUIManager* manager = IVISUIManager::GetManager();
    ZYRVizViewer* viewer = _GetVizViewer();
    if (!manager || !viewer) return E_FAIL;
    const Ref<IVISUIHmdScenarioFactory> factory = IVISUIHmdScenarioFactory_Create(viewer);
    if (!factory) return E_FAIL;
    factory->SetMirrorMode(1);
    factory->SetUseRoomFloor(true);
    // A start while a session runs keeps only the new scenario.
    _scenario = factory->CreateScenario();
    if (!_scenario) return E_FAIL;
    manager->RegisterScenario(_scenario);
    const HRESULT started = _scenario->Start(viewer);
    if (FAILED(started)) {
        // Takes the whole command down, not just the start: the teardown stops and unregisters the
        // scenario registered above. The earlier failures return without this, as nothing is
        // registered yet.
        RequestDelayedDestruction();
        return started;
    }
    if (IVISUIBehavior* navigation = _scenario->GetBehavior(IVISUIScenario::kNavigationBehaviour)) {
        navigation->SetActive(false);
    }
    return S_OK;
}

HRESULT ZYRHumanHMDNRCmdJS::StartImmersiveSessionActivity(const IVISUIScenarioMultipipe_var& scenario) {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(1);
    if (!session) return E_FAIL;
    if (ZYRIVUIController* ui = session->UIController(1)) {
        // The delegate is optional: if it cannot be made, the session still starts, with the
        // delegate left as it was.
        if (const auto delegate = ZYRInstantiateComponent<ZYRINRUIControllerDelegate>("ZYRHumanNRControllerDelegate")) {
            ui->SetDelegate(delegate);
        }
    }
    return scenario ? session->Start(scenario) : session->Start();
}

void ZYRHumanHMDNRCmdJS::DropScenario() {
    // Moved into a local first, so that _scenario no longer holds it while Stop runs and a nested
    // or repeated call finds nothing to drop. Stopping and unregistering undo the start and
    // registration in reverse order.
    if (const IVISUIScenarioMultipipe_var scenario = std::move(_scenario)) {
        scenario->Stop();
        IVISUIManager::GetManager()->UnregisterScenario(scenario);
    }
}

void ZYRHumanHMDNRCmdJS::_StopImmersiveSession() {
    // Stopping the session can raise its change signal; the flag makes OnSessionChanged ignore it,
    // so a stop asked for here is not announced as one that came from elsewhere.
    const ScopedFlag stopping(_stopping);
    if (ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0)) session->Stop();
    DropScenario();
}

void ZYRHumanHMDNRCmdJS::OnSessionChanged() {
    const ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    // Goes on only when a session this command made a scenario for has ended by other means. The
    // signal also comes for changes that leave the session running, and those must not drop the
    // scenario; a controller that no longer exists counts as ended.
    if (_stopping || _destroyed || !_scenario || (session && session->IsRunning())) return;
    const Ref<ZYRHumanHMDNRCmdJS> alive(this);
    DropScenario();
    // Plugged in, the command that has just started took the headset.
    if (Headset::HeadsetSystem::Get().GetState().connected) {
        const ZYRCommand* focused = ZYRCommand::GetFocusedCommand();
        VRRoutines::AnnounceEnd("HMDSession.Ended.Taken", focused != this ? focused : nullptr);
    } else {
        VRRoutines::AnnounceEnd("HMDSession.Ended.Unplugged");
    }
    ES::World* world = GetWorld();
    // The script hears of the end last, when the scenario is already gone, so it can ask for a new
    // start from its callback.
    if (world && GetScriptObject().IsValued()) CallTwin("Model_Callback", ES::String::New(*world, "Session_Ended"));
}

HRESULT ZYRHumanHMDNRCmdJS::StopImmersiveSessionActivity() {
    // Does not raise _stopping, unlike _StopImmersiveSession: the scenario is left to
    // OnSessionChanged.
    if (ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0)) session->Stop();
    return S_OK;
}

int ZYRHumanHMDNRCmdJS::MainPanelUIUpdate(ES::String& text) {
    HAN_TRACE("MainPanelUIUpdate");
    const json::JSON update = json::JSON::Load(text.Text());
    // Text that does not hold a JSON object is dropped before any setting or tracker changes.
    if (update.JSONType() != json::JSON::Class::Object) return 0;
    _UpdateUIContent(update);
    if (update.hasKey(kAddTracker)) {
        const std::uint32_t id = TrackerIdOf(update.at(kAddTracker));
        if (std::ranges::find(_otherUseTrackers, id) == _otherUseTrackers.end()) _otherUseTrackers.push_back(id);
    }
    // Removal comes after adding, so an update that names the same tracker under both keys leaves
    // it out of the list.
    if (update.hasKey(kRemoveTracker)) {
        const auto found = std::ranges::find(_otherUseTrackers, TrackerIdOf(update.at(kRemoveTracker)));
        if (found != _otherUseTrackers.end()) _otherUseTrackers.erase(found);
    }
    // The client gets only the keys of this update, after they have been merged into _settings.
    if (ZYRHumanIncarnationPanelClient* incarnation = _incarnation.Get()) incarnation->OnPanelSettingsChanged(update);
    return 0;
}

void ZYRHumanHMDNRCmdJS::_UpdateUIContent(json::JSON settings) {
    // A merge, not a replacement: keys missing from the update keep their former values.
    for (const auto& [key, value] : settings.ObjectRange()) _settings[key] = value;
}

ES::Value ZYRHumanHMDNRCmdJS::GetActivateTracker() {
    HAN_TRACE("GetActivateTracker");
    ES::World* world = GetWorld();
    if (!world) return {};
    ES::Array trackers = ES::Array::NewPtr(*world);
    std::vector<std::uint32_t> seen;
    _GetTrackerStats(seen);
    for (const std::uint32_t number : seen) {
        ES::Object tracker = ES::Object::New(*world);
        tracker.Set("ActivateTrackerID", ES::Number::New(*world, double(number)));
        // The list holds device ids, so the 99 is added back for the search: number 1 is looked up
        // as 100 and, if found, reported with IncarnationUse false.
        const bool reserved = std::ranges::find(_otherUseTrackers, number + 99) != _otherUseTrackers.end();
        tracker.Set("IncarnationUse", ES::Boolean::New(*world, !reserved));
        trackers.Push(tracker);
    }
    return trackers;
}

std::span<const ZYRHumanHMDNRCmdJS::Default> ZYRHumanHMDNRCmdJS::Defaults() {
    return kDefaults;
}

double ZYRHumanHMDNRCmdJS::DefaultOf(std::string_view key) {
    const auto found = std::ranges::find(kDefaults, key, &Default::key);
    // An unknown key gives 0, the same answer as a flag that is off by default; "UserHeight" gives
    // 1750.
    return found != std::end(kDefaults) ? found->value : 0;
}

ES::Value ZYRHumanHMDNRCmdJS::GetPanelDefaults() {
    ES::World* world = GetWorld();
    if (!world) return {};
    ES::Object defaults = ES::Object::New(*world);
    for (const auto& [key, value] : kDefaults) defaults.Set(key, ES::Number::New(*world, value));
    return defaults;
}

ES::Value ZYRHumanHMDNRCmdJS::GetTrackerSets() {
    ES::World* world = GetWorld();
    if (!world) return {};
    ES::Array bodies = ES::Array::New(*world);
    // The position in the outer array is the body's index, so a body without types still adds an
    // empty array.
    for (int body = 0; body < MocapType::kBodies; ++body) {
        ES::Array names = ES::Array::New(*world);
        for (const int type : MocapType::OfBody(body)) names.Push(ES::String::New(*world, MocapType::Name(type)));
        bodies.Push(names);
    }
    return bodies;
}

void ZYRHumanHMDNRCmdJS::_GetTrackerStats(std::vector<std::uint32_t>& out) const {
    IVISUIScenario* scenario = _scenario;
    if (!scenario || scenario->GetNumberOfDevices() < 1) return;
    for (int i = 0; i < scenario->GetNumberOfDevices(); ++i) {
        const IVISUIDevice* device = scenario->GetDevice(i);
        if (!device) continue;
        for (std::uint32_t id = Headset::kFirstTrackerId; id < Headset::kFirstTrackerId + Headset::kTrackers; ++id) {
            ZYRMathTransformation placement;
            // A placement equal to a default-constructed one counts as no tracker, even when the
            // call succeeds. Results are appended to out, which is not cleared first.
            if (SUCCEEDED(device->GetTransformation(id, placement)) && !(placement == ZYRMathTransformation())) {
                out.push_back(id - 99);
            }
        }
    }
}

void ZYRHumanHMDNRCmdJS::_RefreshTrackerMangementUICallback() {
    ES::World* world = GetWorld();
    if (!HAN_ASSERT_MESSAGE(world && GetScriptObject().IsValued(), "theESCmd")) return;
    CallTwin("Model_Callback", ES::String::New(*world, "Refresh_Tracker_Management"));
}

int ZYRHumanHMDNRCmdJS::Pause() {
    HAN_TRACE("Pause");
    return 0;
}

int ZYRHumanHMDNRCmdJS::Resume() {
    HAN_TRACE("Resume");
    return 0;
}

void ZYRHumanHMDNRCmdJS::SetIncarnationVRCmd(ZYRHumanIncarnationPanelClient* incarnation) {
    _incarnation = incarnation;
}

ES_CLASS(ZYRHumanHMDNRCmdJS, "ZYRHumanCmdTemplate") {
    // The quoted names are what scripts call, so renaming a C++ method is harmless to them but
    // changing a string is not.
    es.Method("StartStopVRSession", &Self::StartStopVRSession);
    es.Method("MainPanelUIUpdate", &Self::MainPanelUIUpdate);
    es.Method("GetActivateTracker", &Self::GetActivateTracker);
    es.Method("GetPanelDefaults", &Self::GetPanelDefaults);
    es.Method("GetTrackerSets", &Self::GetTrackerSets);
    es.Method("Pause", &Self::Pause);
    es.Method("Resume", &Self::Resume);
}

ZYR_REGISTER(ZYRHumanHMDNRCmdJS);
