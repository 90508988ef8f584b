// Gesture recognizers: small objects that listen to a controller's buttons and analogs and say, through their state
// and one notification a state, that a gesture is possible, began, changed, ended or was recognized. The router feeds
// them each tick, after the devices have sent their analogs and buttons.
#pragma once

#include <vector>

#include "command/Command.h"
#include "headset/Scenario.h"

enum class ZYRIVGestureRecognizerState { None = 0, Possible = 1, Began = 2, Changed = 3, Ended = 4, Recognized = 7 };

class ZYRIVGestureRecognizer : public ZYRCommand {
    ZYR_COMPONENT(ZYRIVGestureRecognizer, ZYRCommand);

    // Published on the recognizer as its state becomes the one of the same name.
    static constexpr ZYREventName GetGesturePossibleNotification() { return "IVGesturePossible"; }
    static constexpr ZYREventName GetGestureBeganNotification() { return "IVGestureBegan"; }
    static constexpr ZYREventName GetGestureChangedNotification() { return "IVGestureChanged"; }
    static constexpr ZYREventName GetGestureEndedNotification() { return "IVGestureEnded"; }
    static constexpr ZYREventName GetGestureRecognizedNotification() { return "IVGestureRecognized"; }

    ZYRIVGestureRecognizer(ZYRCommand* father, const ZYRString& name);

    ZYRIVGestureRecognizerState State() const { return _state; }
    /// Publishes the state's notification, also when the state was that already.
    void SetState(ZYRIVGestureRecognizerState state);

    // What the router gives it; each answers the state that follows.
    virtual ZYRIVGestureRecognizerState OnAnalogEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    virtual ZYRIVGestureRecognizerState OnButtonEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    virtual ZYRIVGestureRecognizerState OnTrackerEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args);
    /// Whether it wants the tracker events at all.
    virtual bool WantsTrackerEvents() { return false; }
    /// Once a tick, after the events of the tick.
    virtual void OnTick() {}

private:
    ZYRIVGestureRecognizerState _state = ZYRIVGestureRecognizerState::None;
};

/// Of one button, and of its trigger's travel when it is a trigger button. Pressing it calls OnHold; held for
/// kHoldSeconds it raises the hold flag; releasing it calls OnRelease, then lowers the flag.
class ZYRIVButtonGestureRecognizer : public ZYRIVGestureRecognizer {
    ZYR_COMPONENT(ZYRIVButtonGestureRecognizer, ZYRIVGestureRecognizer);

    static constexpr double kHoldSeconds = 0.5;

    using ZYRIVGestureRecognizer::ZYRIVGestureRecognizer;

    std::uint32_t GetButtonID() const { return _buttonId; }
    void SetButtonID(std::uint32_t id) { _buttonId = id; }

    ZYRIVGestureRecognizerState OnButtonEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) override;
    void OnTick() override;

    virtual void OnSqueezeBegan() {}
    virtual void OnSqueezeChanged() {}
    virtual void OnSqueezeEnded() {}
    virtual void OnHold() {}
    virtual void OnRelease() {}

protected:
    std::uint32_t _buttonId = 0;
    std::uint8_t _pressed = 0;
    double _lastTriggerValue = 0;
    std::uint8_t _holdFlag = 0;
    double _pressTime = 0;
};

/// Feeds the registered recognizers with the devices' events, once a tick, in the order they came.
class ZYRIVNotificationRouter {
public:
    static ZYRIVNotificationRouter& Get();

    /// The recognizer is held weakly; it leaves the router when it ends.
    void Register(ZYRIVGestureRecognizer* recognizer);
    void Unregister(ZYRIVGestureRecognizer* recognizer);
    std::size_t Count() const;

private:
    ZYRIVNotificationRouter();
    void Feed();

    struct Event {
        bool analog;
        std::uint32_t id;
        double value;
    };
    std::vector<WeakRef<ZYRIVGestureRecognizer>> _recognizers;
    std::vector<Event> _events;
    Subscriptions _system;
};

/// Ids and readings of the controllers, as commands name them. The primary hand is a mode of the headset system.
namespace ZYRImmersiveServices {

constexpr std::uint32_t kNoAnalog = 0xFFFFFFFF;
constexpr std::uint32_t RightHandID = 0, LeftHandID = 1;
constexpr std::uint32_t RightTriggerButton = Headset::Button::RightTrigger,
                        LeftTriggerButton = Headset::Button::LeftTrigger;
constexpr std::uint32_t RightGripButton = Headset::Button::RightGrip, LeftGripButton = Headset::Button::LeftGrip;

std::uint32_t PrimaryHandID();
/// The primary hand as the headset's state names it.
Headset::Hand PrimaryHand();
std::uint32_t SecondaryHandID();
std::uint32_t PrimaryTriggerButton();
std::uint32_t SecondaryTriggerButton();
std::uint32_t PrimaryGripButton();
std::uint32_t SecondaryGripButton();
/// The analog of a trigger button: 2 for 4, 12 for 12; kNoAnalog for any other.
std::uint32_t ButtonAsAnalogID(std::uint32_t button);
/// The analog's value now; E_INVALIDARG for an unknown analog.
HRESULT TriggerValue(std::uint32_t analog, double& value);

}  // namespace ZYRImmersiveServices
