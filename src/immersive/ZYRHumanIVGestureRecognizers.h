// The incarnation's recognizers: a trigger's travel as began, changed and ended gestures (to close the fingers), and a
// held grip as a possible, then recognized, gesture.
#pragma once

#include "headset/Gestures.h"

class ZYRHumanIVTriggerPressGestureRecognizer : public ZYRIVButtonGestureRecognizer {
    ZYR_COMPONENT(ZYRHumanIVTriggerPressGestureRecognizer, ZYRIVButtonGestureRecognizer);

    explicit ZYRHumanIVTriggerPressGestureRecognizer(ZYRCommand* father);

    /// The travel, 0.0 when released; kept from the gesture's last notification.
    double GetLastTriggerValue() const { return _lastTriggerValue; }

    ZYRIVGestureRecognizerState OnAnalogEvent(ZYRBaseUnknown* sender, ZYRSYPEventArgs* args) override;
    /// The trigger is read as an analog only.
    ZYRIVGestureRecognizerState OnButtonEvent(ZYRBaseUnknown*, ZYRSYPEventArgs*) override { return State(); }
    bool WantsTrackerEvents() override { return false; }
    void OnSqueezeBegan() override { SetState(ZYRIVGestureRecognizerState::Began); }
    void OnSqueezeChanged() override { SetState(ZYRIVGestureRecognizerState::Changed); }
    void OnSqueezeEnded() override { SetState(ZYRIVGestureRecognizerState::Ended); }
};

class ZYRHumanIVButtonHoldGestureRecognizer : public ZYRIVButtonGestureRecognizer {
    ZYR_COMPONENT(ZYRHumanIVButtonHoldGestureRecognizer, ZYRIVButtonGestureRecognizer);

    explicit ZYRHumanIVButtonHoldGestureRecognizer(ZYRCommand* father);

    bool WantsTrackerEvents() override { return false; }
    void OnHold() override { SetState(ZYRIVGestureRecognizerState::Possible); }
    void OnRelease() override {
        if (_holdFlag == 1) SetState(ZYRIVGestureRecognizerState::Recognized);
    }
};
