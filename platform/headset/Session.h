// The immersive session: the one controller that starts the headset on a scenario, holds the UI controllers, and
// lets the desktop's main viewpoint follow the headset.
#pragma once

#include "headset/Scenario.h"
#include "headset/SkillSets.h"
#include "headset/Teleport.h"
#include "scene/ZYRCamera.h"

class ZYRImmersiveSessionController : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRImmersiveSessionController, ZYRBaseUnknown);

    /// The one controller; with `create` 0 only when it exists already.
    static ZYRImmersiveSessionController* GetInstance(int create);

    /// Runs the session on a scenario that was started on its viewer. E_FAIL while the headset is unplugged or not
    /// tracked, or for a scenario that is not active.
    HRESULT Start(IVISUIScenario* scenario);
    /// Makes, registers and starts a scenario of its own on the current viewer, then runs the session on it.
    HRESULT Start();
    /// Ends the session, and the scenario it made itself; S_FALSE when none runs.
    HRESULT Stop();
    bool IsRunning() const { return _scenario != nullptr; }
    /// The scenario of the running session, or null.
    IVISUIScenario* Scenario() const { return _scenario; }

    /// With `create` 0, null while no session has needed one.
    ZYRIVUIController* UIController(int create);
    ZYRIVTrackerUIController* GetTrackerUIController() const { return _trackerUI; }

    /// Whether the desktop's main viewpoint follows the headset on each tick.
    bool IsSyncMainViewPointActive() const { return _syncMainViewpoint; }
    void SwitchSynchMainViewPointWithHMD(bool follow);
    /// The teleport mode: the secondary controller throws an arc to the floor, and its trigger's click moves the room
    /// so that the user stands where the arc lands. Off at start.
    bool GetTeleportActivity() const { return _teleport; }
    void SetTeleportActivity(bool active);
    /// While the mode is on, in the room (see Teleport.h).
    const std::optional<Headset::TeleportAim>& GetTeleportAim() const { return _aim; }
    /// After each teleport, once the interaction context has moved.
    Signal<> Teleported;

    /// Whether the headset shows the controllers' ray, pad buttons and trigger names; a command that lets the user
    /// see the hands alone hides them. Shown again at each start.
    bool IsControllerUIShown() const { return _controllerUIShown; }
    void SetControllerUIShown(bool shown);

    /// After each start and stop, and each change of what the headset shows of the controllers.
    Signal<> Changed;

private:
    void FollowWithMainViewpoint() const;
    void NavigateWithPad() const;
    void AimTeleport();
    void Teleport();
    /// Millimetres a second of the model's scale 1, with the pad pushed fully up.
    static constexpr double kPadGlideSpeed = 1000;
    void OnScenarioEvent();

    Ref<IVISUIScenario> _scenario;
    Ref<IVISUIScenario> _ownScenario;
    Ref<ZYRIVUIController> _ui;
    Ref<ZYRIVTrackerUIController> _trackerUI = MakeRef<ZYRIVTrackerUIController>();
    bool _syncMainViewpoint = false;
    bool _teleport = false;
    std::optional<Headset::TeleportAim> _aim;
    bool _controllerUIShown = true;
    Subscriptions _system;
};

/// The session's camera: where the headset looks from in the model, given a scenario's interaction context.
ZYRCamera HeadsetCamera(const IVISUIInteractionContext& context, const Headset::Pose& head);
