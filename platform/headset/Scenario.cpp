/*
 * Turns the headset system's shared state and signals into scenarios that a viewer can run. A
 * started scenario subscribes to HeadsetSystem and passes its events on to handlers of the device,
 * the users' entities and the viz viewer; stopping drops those subscriptions. The interaction
 * context turns room poses into model placements. The manager holds registered scenarios and emits
 * Changed, also when one starts or stops. The factory only makes a scenario: its caller registers
 * and starts it.
 */
#include "headset/Scenario.h"

#include <algorithm>

#include "core/Callbacks.h"
#include "scene/ZYRViewer.h"

using namespace Headset;

int ZYREventHandlerList::Remove(ZYREventHandler* handler) {
    // Matches by pointer and takes out the first match alone, so a handler that was added twice
    // needs two removals.
    const auto found = std::ranges::find(_handlers, handler, &Ref<ZYREventHandler>::Get);
    if (found == _handlers.end()) return 0;
    _handlers.erase(found);
    return 1;
}

void ZYREventHandlerList::Call(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) const {
    // Iterates over a copy, since a handler may change _handlers during the loop. The copied
    // references keep the handlers alive for this round, so one removed midway is still called
    // once more.
    for (const Ref<ZYREventHandler>& handler : std::vector(_handlers)) handler->Call(sender, args);
}

HRESULT IVISUIDevice::GetTransformation(std::uint32_t id, ZYRMathTransformation& out) const {
    const State& state = HeadsetSystem::Get().GetState();
    if (!state.connected || !state.tracked) return E_FAIL;
    if (id == kHeadId) {
        out = state.head.ToTransformation();
    } else if (id == kRightControllerId || id == kLeftControllerId) {
        out = state.controllers[id == kRightControllerId ? Hand::Right : Hand::Left].ToTransformation();
    } else if (id >= kFirstTrackerId && id < kFirstTrackerId + kTrackers) {
        // The lower bound in the test keeps this unsigned subtraction from wrapping: id 103 reads
        // tracker 3.
        const auto& tracker = state.trackers[id - kFirstTrackerId];
        out = tracker ? tracker->ToTransformation() : ZYRMathTransformation();
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT IVISUIDevice::AddDeviceEventHandler(IVDeviceHandleEvents event, ZYREventHandler* handler) {
    if (!handler) return E_INVALIDARG;
    List(event).Add(handler);
    return S_OK;
}

int IVISUIDevice::RemoveDeviceEventHandler(IVDeviceHandleEvents event, ZYREventHandler* handler) {
    return List(event).Remove(handler);
}

HRESULT IVISUIEntity::AddEventHandler(IVSUIEvents, ZYREventHandler* handler) {
    if (!handler) return E_INVALIDARG;
    _updated.Add(handler);
    return S_OK;
}

HRESULT IVISUIEntity::RemoveEventHandler(IVSUIEvents, ZYREventHandler* handler) {
    return _updated.Remove(handler) == 1 ? S_OK : E_FAIL;
}

ZYRMathTransformation IVISUIInteractionContext::DefaultTransformation() {
    // Room x (right) is model -Y, room y (up) model Z, room z (backwards) model -X.
    const ZYRMath3x3Matrix roomToModel(ZYRMathVector(0, -1, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(-1, 0, 0));
    // With this matrix a head 1700 mm above the room's origin lands at model (-2500, 0, 1700), and
    // room -z, straight ahead, becomes model +X.
    return {roomToModel, ZYRMathVector(-2500, 0, 0)};
}

void IVISUIInteractionContext::SetTransformation(const ZYRMathTransformation& transformation) {
    _transformation = transformation;
    Changed.Emit();
}

void IVISUIInteractionContext::SetScale(double scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales; the old
    // scale then stays.
    if (!(scale > 0)) return;
    _scale = scale;
    Changed.Emit();
}

int IVISUIInteractionContext::GetNumberOfUsers() const {
    return std::clamp(HeadsetSystem::Get().GetState().users, 0, int(_users.size()));
}

IVISUIUser* IVISUIInteractionContext::GetUser(int index) const {
    return index >= 0 && index < GetNumberOfUsers() ? _users[index].Get() : nullptr;
}

ZYRMathTransformation IVISUIInteractionContext::ToModel(const Pose& pose) const {
    const ZYRMathTransformation room = pose.ToTransformation();
    // Only the position is scaled, so the axes keep their length. At scale 2 a head at room (0,
    // 1700, 0) lands at (-2500, 0, 3400) in the default placement: the context's own offset is not
    // scaled.
    return _transformation * ZYRMathTransformation(room.GetMatrix(), room.GetVector() * _scale);
}

IVISUIScenario::IVISUIScenario() {
    for (const char* name : {kNavigationBehaviour, kRenderModelBehaviour}) {
        _behaviours.push_back(MakeRef<IVISUIBehavior>(name));
    }
}

IVISUIScenario::~IVISUIScenario() = default;

ZYRViewer* IVISUIScenario::GetViewer() const {
    ZYRVizViewer* viewer = _viewer.Get();
    return viewer ? viewer->GetViewer() : nullptr;
}

HRESULT IVISUIScenario::Start(ZYRVizViewer* viewer) {
    // A headset that has lost its tracking still shows a scenario; the session on it cannot run.
    if (!viewer || !HeadsetSystem::Get().GetState().connected) return E_FAIL;
    _viewer = viewer;
    // Starting an active scenario again only changes its viewer: a second Connect would deliver
    // each event twice.
    if (!_active) {
        _active = true;
        Connect();
    }
    IVISUIManager::GetManager()->Changed.Emit();
    return S_OK;
}

HRESULT IVISUIScenario::Stop() {
    if (!_active) return S_FALSE;
    // Cleared before Changed is emitted, because the session controller listens there and ends
    // once IsActive is false. If it then calls Stop on this scenario, that call returns S_FALSE
    // instead of recursing.
    _active = false;
    _system.Reset();
    _use.reset();
    IVISUIManager::GetManager()->Changed.Emit();
    return S_OK;
}

IVISUIBehavior* IVISUIScenario::GetBehavior(const std::string& name) const {
    const auto found = std::ranges::find(_behaviours, name, &IVISUIBehavior::GetName);
    return found == _behaviours.end() ? nullptr : found->Get();
}

HRESULT IVISUIScenario::AddEventHandler(IVScenarioEvents, ZYREventHandler* handler) {
    if (!handler) return E_INVALIDARG;
    _changed.Add(handler);
    return S_OK;
}

HRESULT IVISUIScenario::RemoveEventHandler(IVScenarioEvents, ZYREventHandler* handler) {
    return _changed.Remove(handler) == 1 ? S_OK : E_FAIL;
}

void IVISUIScenario::Connect() {
    _use = std::make_unique<HeadsetSystem::Use>();
    HeadsetSystem& system = HeadsetSystem::Get();
    const auto send = [this](ZYREventHandlerList& list, std::uint32_t id, double value) {
        // A handler may drop the last outside reference to this scenario; this one keeps it until
        // the list has been called.
        const Ref<IVISUIScenario> alive(this);
        IVDeviceEventArgs args(id, value);
        list.Call(_device, &args);
    };
    _system += system.AnalogUpdated.Connect([this, send](std::uint32_t id, double value) {
        send(_device->List(IVDeviceHandleEvents::IVDeviceAnalogUpdated), id, value);
    });
    _system += system.ButtonUpdated.Connect([this, send](std::uint32_t id, int value) {
        send(_device->List(IVDeviceHandleEvents::IVDeviceButtonUpdated), id, value);
    });
    _system += system.EntityUpdated.Connect([this] {
        const Ref<IVISUIScenario> alive(this);
        for (int i = 0; i < _context->GetNumberOfUsers(); ++i) {
            IVISUIEntity* entity = _context->GetUser(i)->GetEntity();
            entity->_updated.Call(entity, nullptr);
        }
    });
    _system += system.ModesChanged.Connect([this] { OnModesChanged(); });
    _system += system.FrameSwapped.Connect([this] {
        if (ZYRVizViewer* viewer = _viewer.Get()) DispatchCallbacks(viewer, GRAPHICWINDOW_SWAP());
    });
}

void IVISUIScenario::OnModesChanged() {
    if (HeadsetSystem::Get().GetState().connected) return;
    // Unplugged: the scenario ends, and says so to those that run on it.
    const Ref<IVISUIScenario> alive(this);
    // Stopping first means that the handlers called below find the scenario inactive, and that the
    // manager's listeners hear of it before them.
    Stop();
    IVScenarioEventArgs args(IVScenarioEventArgs::kHeadsetLost);
    _changed.Call(this, &args);
}

IVISUIScenarioMultipipe_var IVISUIHmdScenarioFactory::CreateScenario() const {
    if (!_viewer.Get() || !HeadsetSystem::Get().GetState().connected) return nullptr;
    auto scenario = MakeRef<IVISUIScenarioMultipipe>();
    scenario->_mirrorMode = _mirrorMode;
    scenario->_roomFloor = _roomFloor;
    return scenario;
}

Ref<IVISUIHmdScenarioFactory> IVISUIHmdScenarioFactory_Create(ZYRVizViewer* viewer) {
    return viewer ? MakeRef<IVISUIHmdScenarioFactory>(viewer) : nullptr;
}

Ref<IVISUIHmdScenarioFactory> IVISUIBasicHmdScenarioFactory_Create(ZYRVizViewer* viewer) {
    return IVISUIHmdScenarioFactory_Create(viewer);
}

IVISUIManager* IVISUIManager::GetManager() {
    static IVISUIManager manager;
    return &manager;
}

HRESULT IVISUIManager::RegisterScenario(IVISUIScenario* scenario) {
    if (!scenario) return E_INVALIDARG;
    if (std::ranges::find(_scenarios, scenario, &Ref<IVISUIScenario>::Get) != _scenarios.end()) return S_FALSE;
    // Empty slots are dropped only here, after the duplicate test. With slots A, empty, B, adding
    // C gives A, B, C, and B moves from index 2 to 1; a repeated registration moves nothing.
    std::erase_if(_scenarios, [](const Ref<IVISUIScenario>& slot) { return !slot; });
    _scenarios.emplace_back(scenario);
    Changed.Emit();
    return S_OK;
}

HRESULT IVISUIManager::UnregisterScenario(IVISUIScenario* scenario) {
    const auto found = std::ranges::find(_scenarios, scenario, &Ref<IVISUIScenario>::Get);
    // A null scenario could match an emptied slot in the search, hence the separate test.
    if (!scenario || found == _scenarios.end()) return E_FAIL;
    found->Reset();
    Changed.Emit();
    return S_OK;
}

HRESULT IVISUIManager::GetNumberOfScenarios(int& count) const {
    // Counts empty slots too, so callers must expect null from GetScenario below this count.
    count = int(_scenarios.size());
    return S_OK;
}

IVISUIScenario* IVISUIManager::GetScenario(int index) const {
    return index >= 0 && index < int(_scenarios.size()) ? _scenarios[index].Get() : nullptr;
}

IVISUIScenario* IVISUIManager::GetActiveScenario() const {
    for (const auto& scenario : _scenarios) {
        if (scenario && scenario->IsActive()) return scenario;
    }
    return nullptr;
}
