// The base of headset commands of other modules: it puts a headset scenario on the current viewer, sets the desktop
// viewpoint's clipping for the headset and gives it back, aligns the user with the desktop's view and the model's
// ground, reads the pads as zones or sectors, and takes its handlers off the devices again. A scenario-changed event
// that says the headset is gone ends the command.
#pragma once

#include "core/Catalogues.h"
#include "framework/ZYRHumanBaseUICmd.h"
#include "headset/HeadsetState.h"
#include "immersive/VRRoutines.h"

class ZYRHumanVRBaseCmd : public ZYRHumanBaseUICmd {
    ZYR_COMPONENT(ZYRHumanVRBaseCmd, ZYRHumanBaseUICmd);

    ZYRHumanVRBaseCmd(ZYRCommand* father, const ZYRString& name);
    /// Restores no viewpoint, and leaves the handlers to the devices, which hold them weakly.
    ~ZYRHumanVRBaseCmd() override;

protected:
    void CreateScenario();
    void UnregisterAllScenario();
    /// Takes the command's scenario down: its changed handler off, stopped and unregistered; the command holds neither
    /// it nor its interaction context any more.
    void EndScenario();

    void _StoreViewpointInformation();
    void _ApplyViewpointInfoForVR();
    /// Gives back only what was stored.
    void _RestoreViewpointInformation();

    void SetVRViewpointAsViewer();
    void ResetToVRGround();

    /// The products that lie within `radius` millimetres of a point of the scene, nearest first and each once; humans
    /// are never among them.
    std::vector<Ref<ZYRIPLMNavOccurrence>> PickAtContact(const ZYRMathPoint& point, double radius);

    /// A text of the headset commands' catalogue.
    static ZYRUnicodeString Message(const std::string& key, const ZYRMsgCatalog::Parameters& parameters = {});

    /// Keeps a pad's position when the event is one of the four pad channels; false for any other channel.
    bool StorePadValue(const IVDeviceEventArgs& analog);
    /// With `first` the right pad, else the left one, whose left and right zones are read the other way.
    std::uint32_t checkTrackpadButton(bool first) const;
    /// With `second` the left pad, else the right one.
    std::int32_t getTrackpadAroundButton(bool second) const;

    /// Handlers that call a method of this command, held weakly; they come off with RemoveIVCallbacks.
    template <class T>
    void AddButtonHandler(IVISUIDevice* device, void (T::*method)(ZYRBaseUnknown*, ZYRSYPEventArgs*)) {
        _handlers.Add(device, IVDeviceHandleEvents::IVDeviceButtonUpdated,
                      MakeMethodHandler(static_cast<T*>(this), method));
    }
    template <class T>
    void AddAnalogHandler(IVISUIDevice* device, void (T::*method)(ZYRBaseUnknown*, ZYRSYPEventArgs*)) {
        _handlers.Add(device, IVDeviceHandleEvents::IVDeviceAnalogUpdated,
                      MakeMethodHandler(static_cast<T*>(this), method));
    }
    /// On the headset of the scenario's first user.
    template <class T>
    void AddHeadHandler(void (T::*method)(ZYRBaseUnknown*, ZYRSYPEventArgs*)) {
        if (IVISUIEntity* headset = Headset())
            _handlers.AddToHeadset(headset, MakeMethodHandler(static_cast<T*>(this), method));
    }
    /// E_FAIL without a scenario or a head handler, E_UNEXPECTED without its context or user.
    HRESULT RemoveIVCallbacks();

    void _CreateScenarioChangedCB(IVISUIScenario* scenario);
    void _DeleteScenarioChangedCB();
    void _OnScenarioChanged(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);

    ZYRVizViewer* _GetVizViewer();
    IVISUIEntity* Headset() const;

    ZYRSysPreferenceRepository* GetPreferenceRepository() override { return nullptr; }
    HRESULT ReadPreferences() override;
    HRESULT WritePreferences() override;

    WeakRef<ZYRVizViewer> _vizViewer;
    std::optional<VRRoutines::Clipping> _savedClipping;
    Ref<ZYRRTHumanIVSUIBase> _pBehaviorVive;
    IVISUIScenarioMultipipe_var _scenario;
    IVISUIInteractionContext_var _interactionContext;
    WeakRef<IVISUIScenario> p_Scenario;
    Ref<ZYREventHandler> p_EventHandler;
    /// Where a thumb is on a pad, each axis in [-1, 1].
    struct Trackpad {
        double x = 0, y = 0;
    };
    /// The subclass's analog handler writes them.
    Headset::PerHand<Trackpad> _trackpads;
    /// Pressed states of six buttons, as the subclass's button handler numbers them.
    bool _controllerFlags[6] = {};
    VRRoutines::Handlers _handlers;
    double _groundHeight = 0;
};
