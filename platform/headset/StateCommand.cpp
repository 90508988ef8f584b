/*
 * Builds a command's states once, at its first activation, and turns the headset system's signals
 * into virtual calls on the command. A derived command calls a Create method to subscribe; its
 * overrides then run inside the signal until the matching Destroy method drops the subscription.
 * The primary hand is asked for at each event, not stored when subscribing. The session is
 * likewise looked up at each call, so the UI controller and the interaction context can be null.
 */
#include "headset/StateCommand.h"

using namespace Headset;

ZYRNRBaseStateCmd::ZYRNRBaseStateCmd(ZYRCommand* father, const ZYRString& name, ZYRCommandMode mode)
    : ZYRCommand(father, name, mode) {}

ZYRStatusChange ZYRNRBaseStateCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (!_built) {
        // Set before BuildGraph runs, so that an activation caused by BuildGraph itself does not
        // build a second time.
        _built = true;
        BuildGraph();
    }
    return ZYRCommand::Activate(from, notification);
}

ZYRNRState* ZYRNRBaseStateCmd::GetInitialState(const std::string& name) {
    for (const auto& state : _states) {
        if (state->name == name) return _current = state.get();
    }
    // Each state is allocated on its own, so _current and the pointers handed out stay valid when
    // the vector grows.
    _states.push_back(std::make_unique<ZYRNRState>(ZYRNRState{name}));
    return _current = _states.back().get();
}

ZYRIVBaseCmd::ZYRIVBaseCmd(const ZYRString& name, int, ZYRCommandMode mode) : ZYRNRBaseStateCmd(nullptr, name, mode) {}

ZYRIVBaseCmd::~ZYRIVBaseCmd() = default;

ZYRIVUIController* ZYRIVBaseCmd::GetUIController() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    return session && session->IsRunning() ? session->UIController(0) : nullptr;
}

IVISUIInteractionContext* ZYRIVBaseCmd::GetInteractiveContext() {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    return scenario ? scenario->GetInteractionContext() : nullptr;
}

void ZYRIVBaseCmd::SetInteractiveContextLocation(const ZYRMathTransformation& placement) const {
    if (IVISUIInteractionContext* context = GetInteractiveContext()) context->SetTransformation(placement);
}

void ZYRIVBaseCmd::CreateMoveGestureRecognizerCB() {
    _move = HeadsetSystem::Get().Moved.Connect([this] {
        // Holds a reference for the length of the callback: MoveCB may lead to the release of the
        // last other one while the command is still running.
        const Ref<ZYRIVBaseCmd> alive(this);
        MoveCB();
    });
}

void ZYRIVBaseCmd::CreateButtonGestureRecognizerCB() {
    _button = HeadsetSystem::Get().ButtonUpdated.Connect([this](std::uint32_t id, int pressed) {
        if (id != ZYRImmersiveServices::PrimaryTriggerButton() || !pressed) return;
        const Ref<ZYRIVBaseCmd> alive(this);
        ButtonOnPress();
    });
}

void ZYRIVBaseCmd::CreateAnalogGestureRecognizerCB() {
    HeadsetSystem& system = HeadsetSystem::Get();
    const auto isPrimary = [](Hand hand) { return hand == ZYRImmersiveServices::PrimaryHand(); };
    // The subscriptions below are added, not assigned; without this reset a second call would run
    // each callback twice per event.
    _analogs.Reset();
    _analogs += system.TouchChanged.Connect([this, isPrimary](Hand hand, bool began) {
        const Ref<ZYRIVBaseCmd> alive(this);
        if (isPrimary(hand)) {
            began ? AnalogBeganCB() : AnalogEndedCB();
        } else {
            began ? SecAnalogBeganCB() : SecAnalogEndedCB();
        }
    });
    // A pad's two values arrive one after the other; the change is told once, with the second.
    _analogs += system.AnalogUpdated.Connect([this, isPrimary](std::uint32_t id, double) {
        for (const Hand hand : {Hand::Right, Hand::Left}) {
            if (id != PadY(hand)) continue;
            const State& state = HeadsetSystem::Get().GetState();
            const double x = state.AnalogValue(PadX(hand)), y = state.AnalogValue(PadY(hand));
            const Ref<ZYRIVBaseCmd> alive(this);
            isPrimary(hand) ? AnalogChangedCB(x, y) : SecAnalogChangedCB(x, y);
        }
    });
}
