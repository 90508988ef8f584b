/*
 * Turns the trigger's analog value into began, changed and ended gestures. Each event reads the
 * value anew, and _pressed tells whether it opens, continues or closes a squeeze. A missing event
 * or an unknown analog leaves the state as it is.
 */
#include "immersive/ZYRHumanIVGestureRecognizers.h"

ZYRHumanIVTriggerPressGestureRecognizer::ZYRHumanIVTriggerPressGestureRecognizer(ZYRCommand* father)
    : ZYRIVButtonGestureRecognizer(father, ClassName()) {}

ZYRIVGestureRecognizerState ZYRHumanIVTriggerPressGestureRecognizer::OnAnalogEvent(ZYRBaseUnknown*,
                                                                                   ZYRSYPEventArgs* args) {
    if (!args) return State();
    const std::uint32_t analog = ZYRImmersiveServices::ButtonAsAnalogID(_buttonId);
    if (analog == ZYRImmersiveServices::kNoAnalog) return State();
    double value = 0.0;
    ZYRImmersiveServices::TriggerValue(analog, value);
    // A value that is not a number fails every comparison, and so changes nothing.
    if (value > 0.0 && !_pressed) {
        _lastTriggerValue = value;
        _pressed = 1;
        OnSqueezeBegan();
    } else if (value > 0.0 && _pressed) {
        // The handler runs before the store, so during it GetLastTriggerValue still gives the
        // earlier value: at 0.5 after 0.3, it gives 0.3.
        OnSqueezeChanged();
        _lastTriggerValue = value;
    } else if (value <= 0.0 && _pressed) {
        OnSqueezeEnded();
        _pressed = 0;
        _lastTriggerValue = 0.0;
    }
    return State();
}

ZYRHumanIVButtonHoldGestureRecognizer::ZYRHumanIVButtonHoldGestureRecognizer(ZYRCommand* father)
    : ZYRIVButtonGestureRecognizer(father, ClassName()) {}
