/*
 * Runs the one immersive session on a started scenario. Start subscribes to the headset system and
 * the scenario manager, and those callbacks drive the rest: button events teleport, select a pad
 * button or reach the active skill set, and each Moved event glides the user, aims the teleport
 * and updates the desktop's viewpoint. The user is moved by changing the scenario's interaction
 * context. Stop undoes this, and also ends a scenario that the session made itself.
 */
#include "headset/Session.h"

#include "headset/HeadsetWindow.h"
#include "scene/ZYRViewer.h"

using namespace Headset;

ZYRImmersiveSessionController* ZYRImmersiveSessionController::GetInstance(int create) {
    static Ref<ZYRImmersiveSessionController> instance;
    if (!instance && create) instance = MakeRef<ZYRImmersiveSessionController>();
    return instance;
}

ZYRIVUIController* ZYRImmersiveSessionController::UIController(int create) {
    if (!_ui && create) {
        _ui = MakeRef<ZYRIVUIController>();
        _ui->SetDelegate(nullptr);
    }
    return _ui;
}

HRESULT ZYRImmersiveSessionController::Start(IVISUIScenario* scenario) {
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !scenario->IsActive() || !state.connected || !state.tracked) return E_FAIL;
    if (_scenario) Stop();
    // A session begins with hands that the headset sees, whatever an earlier pose or replay left them.
    HeadsetSystem::Get().BringControllersIntoSight();
    _scenario = scenario;
    _controllerUIShown = true;
    HeadsetSystem& system = HeadsetSystem::Get();
    system.ResetHaptics();
    _system += system.ButtonUpdated.Connect([this](std::uint32_t id, int pressed) {
        if (_teleport && pressed && id == TriggerButton(OtherHand(HeadsetSystem::Get().GetState().primary))) Teleport();
        for (const Hand hand : {Hand::Right, Hand::Left}) {
            if (id != PadButton(hand) || !pressed) continue;
            const State& now = HeadsetSystem::Get().GetState();
            const int zone = PadZone(now.AnalogValue(PadX(hand)), now.AnalogValue(PadY(hand)));
            // A command's button at the zone takes the click before the skill set.
            if (!_trackerUI->SelectAt(hand, zone) && _ui) _ui->OnPadClick(hand, zone);
        }
    });
    // The viewpoint comes last because it reads the placement that NavigateWithPad may just have
    // changed; earlier it would trail by one update.
    _system += system.Moved.Connect([this] {
        NavigateWithPad();
        AimTeleport();
        FollowWithMainViewpoint();
    });
    _system += system.ModesChanged.Connect([this] { OnScenarioEvent(); });
    // A scenario that another command stops (the calibration and the avatar stop every scenario) ends the session on
    // it, so that its skill sets no longer take the pads.
    _system += IVISUIManager::GetManager()->Changed.Connect([this] {
        if (_scenario && !_scenario->IsActive()) Stop();
    });
    UIController(1)->Begin();
    Changed.Emit();
    ShowHeadsetWindow();
    return S_OK;
}

HRESULT ZYRImmersiveSessionController::Start() {
    ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    // A missing viewer passes through as a null factory and then a null scenario, so the code
    // after that test can use viewer.
    const Ref<IVISUIHmdScenarioFactory> factory =
        IVISUIBasicHmdScenarioFactory_Create(viewer ? viewer->GetVizViewer() : nullptr);
    const Ref<IVISUIScenario> scenario = factory ? factory->CreateScenario() : nullptr;
    if (!scenario) return E_FAIL;
    IVISUIManager& manager = *IVISUIManager::GetManager();
    manager.RegisterScenario(scenario);
    HRESULT result = scenario->Start(viewer->GetVizViewer());
    if (SUCCEEDED(result)) result = Start(scenario);
    // A connected but untracked headset gets this far: the scenario starts and the session refuses
    // it, so both steps are undone.
    if (FAILED(result)) {
        scenario->Stop();
        manager.UnregisterScenario(scenario);
        return result;
    }
    // Set only now, because Start above may stop a previous session, and that Stop ends whatever
    // scenario is held here.
    _ownScenario = scenario;
    return S_OK;
}

HRESULT ZYRImmersiveSessionController::Stop() {
    if (!_scenario) return S_FALSE;
    const Ref<ZYRImmersiveSessionController> alive(this);
    // Goes first, so that the Changed emitted by own->Stop below does not call back into this
    // method.
    _system.Reset();
    if (_ui) _ui->End();
    _trackerUI->Clear();
    _teleport = false;
    _aim.reset();
    if (const Ref<IVISUIScenario> own = std::move(_ownScenario)) {
        own->Stop();
        IVISUIManager::GetManager()->UnregisterScenario(own);
    }
    // Kept until here so that OnSessionEnding and OnDeactivate, called from End, can still reach
    // the scenario.
    _scenario.Reset();
    Changed.Emit();
    return S_OK;
}

void ZYRImmersiveSessionController::SwitchSynchMainViewPointWithHMD(bool follow) {
    _syncMainViewpoint = follow;
    FollowWithMainViewpoint();
}

void ZYRImmersiveSessionController::FollowWithMainViewpoint() const {
    ZYRViewer* viewer = _scenario ? _scenario->GetViewer() : nullptr;
    if (!_syncMainViewpoint || !viewer) return;
    ZYRCamera camera = HeadsetCamera(*_scenario->GetInteractionContext(), HeadsetSystem::Get().GetState().head);
    // The desktop keeps its own angle and near plane; eye, sight and up come from the headset.
    camera.angle = viewer->GetMain3DViewpoint()->GetAngle();
    camera.nearPlane = viewer->GetMain3DViewpoint()->GetCamera().nearPlane;
    if (!(camera == viewer->GetMain3DViewpoint()->GetCamera())) viewer->GetMain3DViewpoint()->SetCamera(camera);
}

void ZYRImmersiveSessionController::NavigateWithPad() const {
    // While the scenario's navigation runs, a thumb resting on the primary pad glides the user along the headset's
    // heading; a click is the skill set's.
    const IVISUIBehavior* navigation = _scenario->GetBehavior(IVISUIScenario::kNavigationBehaviour);
    bool teleport = true;
    if (_ui && _ui->GetDelegate()) _ui->GetDelegate()->ShouldTeleport(teleport);
    const State& state = HeadsetSystem::Get().GetState();
    const Hand hand = state.primary;
    if (!navigation || !navigation->IsActive() || !teleport || !state.touched[hand] ||
        state.ButtonState(PadButton(hand))) {
        return;
    }
    IVISUIInteractionContext& context = *_scenario->GetInteractionContext();
    const ZYRMathTransformation placement = context.GetTransformation();
    const ZYRMathVector up = placement.GetMatrix().Column(1).Normalized();
    ZYRMathVector heading = placement * (state.head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1));
    // Takes out the vertical part, so that looking down does not sink the user: with up along Z,
    // (0.6, 0, -0.8) becomes (0.6, 0, 0). Looking straight up or down leaves nothing to normalise,
    // and the next line gives up.
    heading = heading - up * Dot(heading, up);
    if (heading.SquareNorm() < 1e-12) return;
    // The distance for one tick: the pad at 0.5 with scale 2 gives 1000 mm of model a second, and
    // a negative pad value glides backwards.
    const double step =
        kPadGlideSpeed * HeadsetSystem::kTickSeconds * state.AnalogValue(PadY(hand)) * context.GetScale();
    if (step != 0) context.SetTransformation(ZYRMathTransformation(heading.Normalized() * step) * placement);
}

void ZYRImmersiveSessionController::SetTeleportActivity(bool active) {
    _teleport = active;
    AimTeleport();
    Changed.Emit();
}

void ZYRImmersiveSessionController::AimTeleport() {
    const State& state = HeadsetSystem::Get().GetState();
    if (_teleport && _scenario && state.tracked) {
        _aim = Headset::AimTeleport(state.controllers[OtherHand(state.primary)]);
    } else {
        _aim.reset();
    }
}

void ZYRImmersiveSessionController::Teleport() {
    AimTeleport();
    // An aim may have no target. AimTeleport sets one only while a scenario is held, so _scenario
    // needs no test after this line.
    if (!_aim || !_aim->target) return;
    IVISUIInteractionContext& context = *_scenario->GetInteractionContext();
    const ZYRMathVector step = TeleportStep(HeadsetSystem::Get().GetState().head, *_aim->target);
    // The step is in room axes, so it multiplies from the right, unlike the glide. At scale 2 a
    // step of (0, 0, -1000) moves the default placement from x -2500 to -500.
    context.SetTransformation(context.GetTransformation() * ZYRMathTransformation(step * context.GetScale()));
    AimTeleport();
    Teleported.Emit();
}

void ZYRImmersiveSessionController::OnScenarioEvent() {
    const State& state = HeadsetSystem::Get().GetState();
    if (!state.connected || !_scenario->IsActive()) Stop();
}

ZYRCamera HeadsetCamera(const IVISUIInteractionContext& context, const Pose& head) {
    const ZYRMathTransformation placement = context.ToModel(head);
    ZYRCamera camera;
    camera.eye = placement.GetOrigin();
    // The room's z points backwards, so the sight is its negative; a level, unturned head in the
    // default placement looks along +X with +Z up.
    camera.sight = ZYRMathDirection(-placement.GetMatrix().Column(2));
    camera.up = ZYRMathDirection(placement.GetMatrix().Column(1));
    // A headset sees about 90 degrees high.
    camera.angle = 45;
    return camera;
}

void ZYRImmersiveSessionController::SetControllerUIShown(bool shown) {
    if (_controllerUIShown == shown) return;
    _controllerUIShown = shown;
    Changed.Emit();
}
