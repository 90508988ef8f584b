// What journeys of the incarnation share: a session started from the headset panel, the incarnation chosen in the
// headset, and the gestures of a user there. It knows the library only through the window, as a person does.
#pragma once

#include "headset/HeadsetWindow.h"
#include "headset/Session.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"

/// `Driver` is HostDriver or Journey.
template <class Driver>
class IncarnationDriver : public PosingDriver<Driver> {
public:
    static constexpr const char* kView = "HeadsetWindow/HeadsetView";

    const Headset::State& Device() const { return Headset::HeadsetSystem::Get().GetState(); }
    IVISUIInteractionContext& Context() const {
        return *ZYRImmersiveSessionController::GetInstance(0)->Scenario()->GetInteractionContext();
    }

    /// The Headset window, the panel and a running session.
    void StartSession() {
        this->PressHeader("HeadsetWindow");
        this->PressHeader("ZYRHumanHMDNRCmdJSHdr");
        this->Advance(0.1);
        this->Click("HMDPanel/SessionBtn");
        this->Advance(0.1);
    }
    /// A user at rest, whatever the journey before left on the device.
    void ResetDevice() {
        Headset::HeadsetSystem::Get().StopReplay();
        Headset::HeadsetSystem::Get().Desk() = Headset::State();
    }
    /// Ctrl and a left drag across the view turn the active controller.
    void TurnController(int pixels) {
        const Bounds view = this->BoundsOf(kView);
        const Pixel from{view.width / 2, view.height / 2};
        this->HoldKey(Keyboard::Ctrl);
        this->Drag(from, {from.x + pixels, from.y}, Mouse::Left, kView);
        this->ReleaseKey(Keyboard::Ctrl);
        this->Advance(0.05);
    }
    /// Clicks the pad at a side with its arrow key, as long as a thumb takes.
    void ClickPad(const std::string& arrow) {
        this->HoldKey(arrow);
        this->Advance(0.1);
        this->ReleaseKey(arrow);
        this->Advance(0.05);
    }
    /// A click low in the view gives it the keyboard.
    void FocusView() {
        const Bounds view = this->BoundsOf(kView);
        this->MoveTo({view.width / 2, view.height - 20}, kView);
        this->Press();
        this->Release();
    }
    void ChooseIncarnation() {
        FocusView();
        this->PressKey("M");
        this->Advance(0.05);
        this->Click("HeadsetWindow/ChooserEntry1");
        this->Advance(0.05);
    }
    void Play(const ReplayBuilder& replay, double seconds, const std::string& name = "incarnation.replay") {
        this->Click("HeadsetWindow/ReplayButton");
        this->ChooseFile(replay.Write(this->TemporaryPath(name)));
        this->Advance(seconds);
    }
    /// A controller held at the room's (x, y, z), pointing ahead.
    void Point(const char* hand, double x, double y, double z) {
        ReplayBuilder replay;
        replay.Controller(0, hand, x, y, z);
        Play(replay, 0.1, "point.replay");
    }
    /// The room point that the model point stands on, at the context's scale.
    ZYRMathPoint RoomOf(const ZYRMathPoint& model) const {
        const IVISUIInteractionContext& context = Context();
        return ZYRMathPoint((context.GetTransformation().Inverse() * model).AsVector() * (1 / context.GetScale()));
    }
    /// Pulls the active trigger with Space, to its click and back.
    void PullTrigger() {
        FocusView();
        this->HoldKey("Space");
        this->Advance(0.35);
        this->ReleaseKey("Space");
        this->Advance(0.3);
    }
    /// Points the primary controller at the human's chest and pulls: with the head and hands alone, the human is
    /// incarnated at once.
    void Incarnate() {
        const ZYRMathPoint chest = RoomOf(this->PositionOf(JointId::Spine3));
        Point(Device().primary == Headset::Hand::Right ? "right" : "left", chest.x, chest.y, -400);
        PullTrigger();
    }
    static std::string PadButton(Headset::Hand hand, int zone) {
        return std::string("HeadsetWindow/PadButton") + (hand == Headset::Hand::Right ? "Right" : "Left") +
               std::to_string(zone);
    }
    /// Clicks a button drawn at a pad, as the pad's click at its zone.
    void ClickPadButton(Headset::Hand hand, int zone) {
        const std::string button = PadButton(hand, zone);
        this->MoveTo({this->BoundsOf(button).width / 2, 5}, button);
        this->Press();
        this->Advance(0.05);
        this->Release();
        this->Advance(0.05);
    }
    int Pulses(Headset::Hand hand = Headset::Hand::Right) const {
        return Headset::HeadsetSystem::Get().GetHaptics(hand).pulses;
    }
};
