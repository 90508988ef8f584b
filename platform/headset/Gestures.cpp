/*
 * Turns controller input into gesture states and notifications. The router's constructor connects
 * to the headset system, whose analog and button updates it queues; when GesturesFed comes, Feed
 * replays the queue to each live recognizer and then calls its OnTick. A recognizer reports back
 * through SetState, since Feed drops the state that the handlers return. The functions at the end
 * translate primary and secondary into right and left ids by the headset's state at the moment of
 * the call.
 */
#include "headset/Gestures.h"

#include <algorithm>

#include "core/Callbacks.h"
#include "core/Clock.h"

using namespace Headset;

ZYRIVGestureRecognizer::ZYRIVGestureRecognizer(ZYRCommand* father, const ZYRString& name)
    : ZYRCommand(father, name, ZYRCommandMode::Parallel) {}

void ZYRIVGestureRecognizer::SetState(ZYRIVGestureRecognizerState state) {
    // Stored before the dispatch, so that a callback which asks for State() gets the new one.
    _state = state;
    const auto notification = [state]() -> ZYREventName {
        switch (state) {
            case ZYRIVGestureRecognizerState::Possible:
                return GetGesturePossibleNotification();
            case ZYRIVGestureRecognizerState::Began:
                return GetGestureBeganNotification();
            case ZYRIVGestureRecognizerState::Changed:
                return GetGestureChangedNotification();
            case ZYRIVGestureRecognizerState::Ended:
                return GetGestureEndedNotification();
            case ZYRIVGestureRecognizerState::Recognized:
                return GetGestureRecognizedNotification();
            default:
                return {};
        }
    }();
    // None has no notification: the default case gives an empty name and nothing is dispatched.
    if (!notification.empty()) DispatchCallbacks(this, notification);
}

ZYRIVGestureRecognizerState ZYRIVGestureRecognizer::OnAnalogEvent(ZYRBaseUnknown*, ZYRSYPEventArgs*) {
    return State();
}

ZYRIVGestureRecognizerState ZYRIVGestureRecognizer::OnButtonEvent(ZYRBaseUnknown*, ZYRSYPEventArgs*) {
    return State();
}

ZYRIVGestureRecognizerState ZYRIVGestureRecognizer::OnTrackerEvent(ZYRBaseUnknown*, ZYRSYPEventArgs*) {
    return State();
}

ZYRIVGestureRecognizerState ZYRIVButtonGestureRecognizer::OnButtonEvent(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    const auto* event = dynamic_cast<IVDeviceEventArgs*>(args);
    if (!event || event->GetID() != _buttonId) return State();
    // Only 1 counts as pressed; any other button state is a release.
    const bool pressed = event->GetButtonState() == 1;
    // Acts on the change alone, so repeated reports of a held button neither call OnHold again nor
    // restart the hold time.
    if (pressed && !_pressed) {
        _pressed = 1;
        _pressTime = Clock::Now();
        OnHold();
    } else if (!pressed && _pressed) {
        _pressed = 0;
        // Called while _holdFlag still stands, so that an override can tell a long press from a
        // short one; clearing the flag first would make them look alike.
        OnRelease();
        _holdFlag = 0;
    }
    return State();
}

void ZYRIVButtonGestureRecognizer::OnTick() {
    // The small tolerance accepts a difference that rounding leaves just under the limit: pressed
    // at 10.0, the flag rises at the tick of 10.5. As the tick's events come first, a release in
    // that same tick leaves it down.
    if (_pressed && !_holdFlag && Clock::Now() - _pressTime >= kHoldSeconds - 1e-9) _holdFlag = 1;
}

ZYRIVNotificationRouter& ZYRIVNotificationRouter::Get() {
    // Built at the first call, and only from then on are device events queued.
    static ZYRIVNotificationRouter router;
    return router;
}

ZYRIVNotificationRouter::ZYRIVNotificationRouter() {
    HeadsetSystem& system = HeadsetSystem::Get();
    _system += system.AnalogUpdated.Connect([this](std::uint32_t id, double value) {
        // With no recognizer in the list there is nobody to deliver to, so the event is dropped.
        // Button states are queued as doubles too, which lets one queue keep both kinds in order.
        if (!_recognizers.empty()) _events.push_back({true, id, value});
    });
    _system += system.ButtonUpdated.Connect([this](std::uint32_t id, int state) {
        if (!_recognizers.empty()) _events.push_back({false, id, double(state)});
    });
    _system += system.GesturesFed.Connect([this] { Feed(); });
}

void ZYRIVNotificationRouter::Register(ZYRIVGestureRecognizer* recognizer) {
    if (recognizer &&
        std::ranges::find(_recognizers, recognizer, &WeakRef<ZYRIVGestureRecognizer>::Get) == _recognizers.end()) {
        _recognizers.emplace_back(recognizer);
    }
}

void ZYRIVNotificationRouter::Unregister(ZYRIVGestureRecognizer* recognizer) {
    std::erase_if(_recognizers, [recognizer](const auto& weak) { return weak.Get() == recognizer; });
}

std::size_t ZYRIVNotificationRouter::Count() const {
    // An ended recognizer keeps its entry until the next Feed, so the size of the list could be
    // too high.
    return std::ranges::count_if(_recognizers, [](const auto& weak) { return weak.Get() != nullptr; });
}

void ZYRIVNotificationRouter::Feed() {
    std::erase_if(_recognizers, [](const auto& weak) { return !weak.Get(); });
    // Takes the queue away before delivering, so events that arrive while handlers run wait for
    // the next feed and do not disturb this loop.
    const std::vector<Event> events = std::exchange(_events, {});
    // Walks a copy, because a handler may register or unregister. One added now is first fed next
    // time; one removed now still gets the rest of this feed if it is alive.
    for (const WeakRef<ZYRIVGestureRecognizer>& weak : std::vector(_recognizers)) {
        for (const Event& event : events) {
            // Asked again for each event, since the previous handler may have ended the
            // recognizer; the strong reference below then keeps it alive through the call.
            ZYRIVGestureRecognizer* recognizer = weak.Get();
            if (!recognizer) break;
            const Ref<ZYRIVGestureRecognizer> alive(recognizer);
            IVDeviceEventArgs args(event.id, event.value);
            if (event.analog) {
                recognizer->OnAnalogEvent(nullptr, &args);
            } else {
                recognizer->OnButtonEvent(nullptr, &args);
            }
        }
        if (ZYRIVGestureRecognizer* recognizer = weak.Get()) recognizer->OnTick();
    }
}

namespace ZYRImmersiveServices {

std::uint32_t PrimaryHandID() {
    return HeadsetSystem::Get().GetState().primary == Hand::Right ? RightHandID : LeftHandID;
}
Headset::Hand PrimaryHand() {
    return HeadsetSystem::Get().GetState().primary;
}
std::uint32_t SecondaryHandID() {
    // Derived from the primary hand, so the two can never name the same one.
    return PrimaryHandID() == RightHandID ? LeftHandID : RightHandID;
}
std::uint32_t PrimaryTriggerButton() {
    return PrimaryHandID() == RightHandID ? RightTriggerButton : LeftTriggerButton;
}
std::uint32_t SecondaryTriggerButton() {
    return PrimaryHandID() == RightHandID ? LeftTriggerButton : RightTriggerButton;
}
std::uint32_t PrimaryGripButton() {
    return PrimaryHandID() == RightHandID ? RightGripButton : LeftGripButton;
}
std::uint32_t SecondaryGripButton() {
    return PrimaryHandID() == RightHandID ? LeftGripButton : RightGripButton;
}

std::uint32_t ButtonAsAnalogID(std::uint32_t button) {
    if (button == RightTriggerButton) return Analog::RightTrigger;
    if (button == LeftTriggerButton) return Analog::LeftTrigger;
    return kNoAnalog;
}

HRESULT TriggerValue(std::uint32_t analog, double& value) {
    // Checked first, so an unknown id leaves value untouched and is not mistaken for a trigger at
    // rest.
    if (!AnalogIndex(analog)) return E_INVALIDARG;
    value = HeadsetSystem::Get().GetState().AnalogValue(analog);
    return S_OK;
}

}  // namespace ZYRImmersiveServices
