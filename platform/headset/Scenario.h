// Scenarios put the headset system on a viewer: the manager lists them, a factory makes them, and each has its
// devices, its behaviours and an interaction context that places the user in the model. See HeadsetState.h for the
// frames.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Callbacks.h"
#include "core/Events.h"
#include "core/Result.h"
#include "headset/HeadsetSystem.h"
#include "scene/ZYRVizViewer.h"

class ZYRViewer;

/// A handler that devices, entities and scenarios call with their event's sender and arguments.
class ZYREventHandler : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYREventHandler, ZYRBaseUnknown);

    using Function = std::function<void(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args)>;
    explicit ZYREventHandler(Function function) : _function(std::move(function)) {}
    void Call(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) const { _function(sender, args); }

private:
    Function _function;
};

/// A handler bound to a method of `object`, which it holds weakly: once the object is gone it does nothing.
template <class T>
Ref<ZYREventHandler> MakeMethodHandler(T* object, void (T::*method)(ZYRBaseUnknown*, ZYRSYPEventArgs*)) {
    return MakeRef<ZYREventHandler>([weak = WeakRef<T>(object), method](ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) {
        if (T* alive = weak.Get()) (alive->*method)(sender, args);
    });
}

/// Handlers of one event, called in the order they were added; a handler may remove itself or any other.
class ZYREventHandlerList {
public:
    void Add(ZYREventHandler* handler) { _handlers.emplace_back(handler); }
    /// 1 when the handler was there, 0 otherwise.
    int Remove(ZYREventHandler* handler);
    void Call(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) const;
    std::size_t Size() const { return _handlers.size(); }

private:
    std::vector<Ref<ZYREventHandler>> _handlers;
};

enum class IVDeviceHandleEvents { IVDeviceAnalogUpdated, IVDeviceButtonUpdated };
enum class IVSUIEvents { SUIEntityUpdated };
enum class IVScenarioEvents { IVScenarioChanged };

/// Of a device's analog and button events: the channel's id and its new value (a button's is its state, 1 pressed).
class IVDeviceEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(IVDeviceEventArgs, ZYRSYPEventArgs);

    IVDeviceEventArgs(std::uint32_t id, double value) : _id(id), _value(value) {}
    std::uint32_t GetID() const { return _id; }
    double GetValue() const { return _value; }
    int GetButtonState() const { return int(_value); }

private:
    std::uint32_t _id;
    double _value;
};

/// Of a scenario's changed event. Change value 1: the headset is gone, and the scenario with it.
class IVScenarioEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(IVScenarioEventArgs, ZYRSYPEventArgs);

    static constexpr int kHeadsetLost = 1;
    explicit IVScenarioEventArgs(int change) : _change(change) {}
    int GetChangeValue() const { return _change; }

private:
    int _change;
};

/// The headset system's controllers and trackers, as one device.
class IVISUIDevice : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIDevice, ZYRBaseUnknown);

    /// The room placement of a tracked id: the headset 0, controllers 1 (right) and 2 (left), trackers 100 to 109.
    /// An absent tracker answers the identity; E_FAIL while the system is not tracked, E_INVALIDARG for another id.
    HRESULT GetTransformation(std::uint32_t id, ZYRMathTransformation& out) const;
    static constexpr std::uint32_t kHeadId = 0, kRightControllerId = 1, kLeftControllerId = 2;

    HRESULT AddDeviceEventHandler(IVDeviceHandleEvents event, ZYREventHandler* handler);
    /// 1 when the handler was registered for that event, 0 otherwise.
    int RemoveDeviceEventHandler(IVDeviceHandleEvents event, ZYREventHandler* handler);
    std::size_t CountHandlers(IVDeviceHandleEvents event) const { return List(event).Size(); }

private:
    friend class IVISUIScenario;
    ZYREventHandlerList& List(IVDeviceHandleEvents event) { return _handlers[int(event)]; }
    const ZYREventHandlerList& List(IVDeviceHandleEvents event) const { return _handlers[int(event)]; }
    ZYREventHandlerList _handlers[2];
};

/// The headset as an entity of the scene: it reports each tick's update.
class IVISUIEntity : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIEntity, ZYRBaseUnknown);

    HRESULT AddEventHandler(IVSUIEvents event, ZYREventHandler* handler);
    /// S_OK when the handler was there, E_FAIL otherwise.
    HRESULT RemoveEventHandler(IVSUIEvents event, ZYREventHandler* handler);
    std::size_t CountHandlers() const { return _updated.Size(); }

private:
    friend class IVISUIScenario;
    ZYREventHandlerList _updated;
};

class IVISUIUser : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIUser, ZYRBaseUnknown);

    /// The headset; never null.
    IVISUIEntity* GetEntity() const { return _entity; }

private:
    Ref<IVISUIEntity> _entity = MakeRef<IVISUIEntity>();
};

/// Places the room in the model: its transformation takes room millimetres to model millimetres (the second column
/// is the room's up), times the scale. Its users are the headset system's.
class IVISUIInteractionContext : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIInteractionContext, ZYRBaseUnknown);

    /// Where a user stands in a new context: 2.5 m before the origin of the model, looking along +X.
    static ZYRMathTransformation DefaultTransformation();

    const ZYRMathTransformation& GetTransformation() const { return _transformation; }
    void SetTransformation(const ZYRMathTransformation& transformation);
    double GetScale() const { return _scale; }
    void SetScale(double scale);
    int GetNumberOfUsers() const;
    /// Null past the headset system's users.
    IVISUIUser* GetUser(int index) const;

    /// A room placement in the model.
    ZYRMathTransformation ToModel(const Headset::Pose& pose) const;

    /// After each change of the transformation or the scale.
    Signal<> Changed;

private:
    ZYRMathTransformation _transformation = DefaultTransformation();
    double _scale = 1;
    std::vector<Ref<IVISUIUser>> _users = {MakeRef<IVISUIUser>(), MakeRef<IVISUIUser>()};
};

/// A behaviour that a scenario runs and callers may switch off.
class IVISUIBehavior : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIBehavior, ZYRBaseUnknown);

    explicit IVISUIBehavior(std::string name) : _name(std::move(name)) {}
    const std::string& GetName() const { return _name; }
    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }

private:
    std::string _name;
    bool _active = true;
};

class IVISUIScenario : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIScenario, ZYRBaseUnknown);

    // Its behaviours. Navigation lets the pads move the user; render model shows the controllers' models.
    static constexpr const char* kNavigationBehaviour = "IVSUINavigationBehaviour";
    static constexpr const char* kRenderModelBehaviour = "IVSUIRenderModelBehaviour";
    /// Sent by the scenario's viz viewer after each headset frame.
    static constexpr ZYREventName GRAPHICWINDOW_SWAP() { return "GRAPHICWINDOW_SWAP"; }

    IVISUIScenario();
    ~IVISUIScenario() override;

    /// Starts it on a viewer; E_FAIL without a viewer or while the headset is unplugged.
    HRESULT Start(ZYRVizViewer* viewer);
    HRESULT Stop();
    bool IsActive() const { return _active; }
    ZYRViewer* GetViewer() const;

    /// Null for an unknown name.
    IVISUIBehavior* GetBehavior(const std::string& name) const;
    int GetNumberOfDevices() const { return 1; }
    IVISUIDevice* GetDevice(int index) const { return index == 0 ? _device.Get() : nullptr; }
    IVISUIInteractionContext* GetInteractionContext() const { return _context; }

    HRESULT AddEventHandler(IVScenarioEvents event, ZYREventHandler* handler);
    HRESULT RemoveEventHandler(IVScenarioEvents event, ZYREventHandler* handler);

    /// The factory's options, as it made the scenario.
    int GetMirrorMode() const { return _mirrorMode; }
    bool UsesRoomFloor() const { return _roomFloor; }

private:
    friend class IVISUIHmdScenarioFactory;
    void Connect();
    void OnModesChanged();

    WeakRef<ZYRVizViewer> _viewer;
    bool _active = false;
    int _mirrorMode = 0;
    bool _roomFloor = false;
    Ref<IVISUIDevice> _device = MakeRef<IVISUIDevice>();
    Ref<IVISUIInteractionContext> _context = MakeRef<IVISUIInteractionContext>();
    std::vector<Ref<IVISUIBehavior>> _behaviours;
    ZYREventHandlerList _changed;
    std::unique_ptr<Headset::HeadsetSystem::Use> _use;
    Subscriptions _system;
};

/// The scenario of a headset on one viewer window.
class IVISUIScenarioMultipipe : public IVISUIScenario {
    ZYR_COMPONENT(IVISUIScenarioMultipipe, IVISUIScenario);
};
using IVISUIScenarioMultipipe_var = Ref<IVISUIScenarioMultipipe>;
using IVISUIInteractionContext_var = Ref<IVISUIInteractionContext>;

/// Makes headset scenarios for a viewer; none while the headset is unplugged.
class IVISUIHmdScenarioFactory : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(IVISUIHmdScenarioFactory, ZYRBaseUnknown);

    explicit IVISUIHmdScenarioFactory(ZYRVizViewer* viewer) : _viewer(viewer) {}

    /// 0 shows the headset only in the Headset window, 1 also mirrors it in the desktop viewer.
    void SetMirrorMode(int mode) { _mirrorMode = mode; }
    /// Whether the room's floor is put on the model's ground.
    void SetUseRoomFloor(bool floor) { _roomFloor = floor; }
    IVISUIScenarioMultipipe_var CreateScenario() const;

private:
    WeakRef<ZYRVizViewer> _viewer;
    int _mirrorMode = 0;
    bool _roomFloor = false;
};
/// Null without a viewer.
Ref<IVISUIHmdScenarioFactory> IVISUIHmdScenarioFactory_Create(ZYRVizViewer* viewer);
/// The same factory, made without options: the form that the basic commands use.
Ref<IVISUIHmdScenarioFactory> IVISUIBasicHmdScenarioFactory_Create(ZYRVizViewer* viewer);

/// The scenarios of the process. An unregistered one leaves its index empty until the next registration, so that a
/// caller that walks the indexes and unregisters as it goes sees every scenario once.
class IVISUIManager {
public:
    static IVISUIManager* GetManager();

    HRESULT RegisterScenario(IVISUIScenario* scenario);
    HRESULT UnregisterScenario(IVISUIScenario* scenario);
    HRESULT GetNumberOfScenarios(int& count) const;
    /// Null for an empty index.
    IVISUIScenario* GetScenario(int index) const;
    /// The first that is active, or null.
    IVISUIScenario* GetActiveScenario() const;

    /// After each registration, unregistration, start and stop.
    Signal<> Changed;

private:
    friend class IVISUIScenario;
    std::vector<Ref<IVISUIScenario>> _scenarios;
};
