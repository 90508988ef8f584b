// Immersive commands: a state command whose graph is built once when it is first activated, and on it the base of
// commands that run in the headset, whose gesture callbacks are virtuals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "command/Command.h"
#include "headset/Gestures.h"
#include "headset/Reps.h"
#include "headset/Session.h"

/// A named state of a state command.
struct ZYRNRState {
    std::string name;
};

class ZYRNRBaseStateCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRNRBaseStateCmd, ZYRCommand);

    ZYRNRBaseStateCmd(ZYRCommand* father, const ZYRString& name, ZYRCommandMode mode = ZYRCommandMode::Exclusive);

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    /// The first state made, once the graph is built; null before.
    const ZYRNRState* GetCurrentState() const { return _current; }

protected:
    /// Makes the states; the graph is built at the first activation. A command needs at least an initial state.
    virtual void BuildGraph() {}
    /// The state of that name, made on the first call and the command's current state.
    ZYRNRState* GetInitialState(const std::string& name);

private:
    std::vector<std::unique_ptr<ZYRNRState>> _states;
    ZYRNRState* _current = nullptr;
    bool _built = false;
};

/// The base of headset commands: its rep displayer, the session's UI controller, the interaction context, and
/// callbacks that it makes and destroys: the move of each tick, the primary trigger's click, and the pads' touches.
class ZYRIVBaseCmd : public ZYRNRBaseStateCmd {
    ZYR_COMPONENT(ZYRIVBaseCmd, ZYRNRBaseStateCmd);

    ZYRIVBaseCmd(const ZYRString& name, int flags = 0, ZYRCommandMode mode = ZYRCommandMode::Exclusive);
    ~ZYRIVBaseCmd() override;

    ZYRIVRepDisplayer* GetRepDisplayer() const { return _displayer; }
    /// The running session's; null without one.
    static ZYRIVUIController* GetUIController();
    static IVISUIInteractionContext* GetInteractiveContext();
    void SetInteractiveContextLocation(const ZYRMathTransformation& placement) const;

protected:
    void CreateMoveGestureRecognizerCB();
    void DestroyMoveGestureRecognizerCB() { _move.Reset(); }
    void CreateButtonGestureRecognizerCB();
    void DestroyButtonGestureRecognizerCB() { _button.Reset(); }
    void CreateAnalogGestureRecognizerCB();
    void DestroyAnalogGestureRecognizerCB() { _analogs.Reset(); }

    /// Each tick, after the headset's update.
    virtual void MoveCB() {}
    /// The primary trigger clicks.
    virtual void ButtonOnPress() {}
    // The primary pad, then the secondary: a touch begins, its values change, it ends; x and y in [-1, 1].
    virtual void AnalogBeganCB() {}
    virtual void AnalogChangedCB(double /*x*/, double /*y*/) {}
    virtual void AnalogEndedCB() {}
    virtual void SecAnalogBeganCB() {}
    virtual void SecAnalogChangedCB(double /*x*/, double /*y*/) {}
    virtual void SecAnalogEndedCB() {}

private:
    Ref<ZYRIVRepDisplayer> _displayer = MakeRef<ZYRIVRepDisplayer>();
    Subscription _move;
    Subscription _button;
    Subscriptions _analogs;
};
