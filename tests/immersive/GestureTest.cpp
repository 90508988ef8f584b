/*
 * Feeds replayed or directly set controller states to gesture recognizers and compares the
 * notifications they send with an expected list. The fixture registers a recognizer with the
 * router, subscribes to its five notifications and stores each as text. Time is frozen and moves
 * only through Ticks, so how long a button is held is an exact number of ticks. A last test checks
 * how button, analog and hand ids map to one another.
 */
#include <gtest/gtest.h>

#include "core/Callbacks.h"
#include "core/Clock.h"
#include "immersive/ZYRHumanIVGestureRecognizers.h"

using namespace Headset;
using Gesture = ZYRIVGestureRecognizerState;

namespace {

// Holds the clock still for its own lifetime and lets it run again on destruction, also when a
// test leaves early.
struct FrozenClock {
    FrozenClock() { Clock::Freeze(); }
    ~FrozenClock() { Clock::Freeze(false); }
};

/// A recognizer fed by the router as a session feeds it, with its notifications written down.
template <class Recognizer>
class GestureTest : public ::testing::Test {
protected:
    GestureTest() {
        ZYRIVNotificationRouter::Get().Register(recognizer);
        const std::pair<ZYREventName, const char*> names[] = {
            {ZYRIVGestureRecognizer::GetGesturePossibleNotification(), "possible"},
            {ZYRIVGestureRecognizer::GetGestureBeganNotification(), "began"},
            {ZYRIVGestureRecognizer::GetGestureChangedNotification(), "changed"},
            {ZYRIVGestureRecognizer::GetGestureEndedNotification(), "ended"},
            {ZYRIVGestureRecognizer::GetGestureRecognizedNotification(), "recognized"},
        };
        for (const auto& [event, name] : names) {
            // `name = name` copies the pointer into the closure; before C++20 a structured binding
            // cannot be captured by its name alone.
            subscriptions += Subscribe(recognizer.Get(), event, [this, name = name] {
                // The value is read while the notification is being delivered, so the entry shows
                // what the recognizer held at that moment. std::to_string writes six decimals: 0.4
                // becomes "0.400000".
                heard.push_back(std::string(name) + " " + std::to_string(recognizer->GetLastTriggerValueOrZero()));
            });
        }
    }
    ~GestureTest() override { recognizer->RequestDelayedDestruction(); }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) Clock::Advance(HeadsetSystem::kTickSeconds);
    }

    // Declared first, so the clock is frozen before the other members are made and released after
    // they are gone.
    FrozenClock frozen;
    HeadsetSystem::Use use;
    Ref<Recognizer> recognizer = new Recognizer(nullptr);
    std::vector<std::string> heard;
    Subscriptions subscriptions;
};

// Gives the fixture one name by which to read the trigger's value, whichever recognizer it is made
// for.
class TriggerProbe : public ZYRHumanIVTriggerPressGestureRecognizer {
public:
    using ZYRHumanIVTriggerPressGestureRecognizer::ZYRHumanIVTriggerPressGestureRecognizer;
    double GetLastTriggerValueOrZero() const { return GetLastTriggerValue(); }
};
// A hold has no travel to report, so its entries in the list all end in "0.000000".
class HoldProbe : public ZYRHumanIVButtonHoldGestureRecognizer {
public:
    using ZYRHumanIVButtonHoldGestureRecognizer::ZYRHumanIVButtonHoldGestureRecognizer;
    double GetLastTriggerValueOrZero() const { return 0; }
};

using TriggerGesture = GestureTest<TriggerProbe>;
using HoldGesture = GestureTest<HoldProbe>;

// The text has to be a valid replay, since the parsed result is dereferenced at once.
void Play(const char* text) {
    HeadsetSystem::Get().Play(*ParseReplay(text).replay);
}

}  // namespace

TEST_F(TriggerGesture, TravelBeginsChangesAndEndsOnce) {
    recognizer->SetButtonID(ZYRImmersiveServices::RightTriggerButton);
    Ticks(1);
    EXPECT_TRUE(heard.empty());  // at rest, nothing
    // Six ticks are 0.1 s, enough to pass the last sample. The second zero, at 0.08 s, must not
    // end the gesture again.
    Play("0.02 analog 2 0.4\n0.04 analog 2 0.9\n0.06 analog 2 0\n0.08 analog 2 0");
    Ticks(6);
    // A notification carries the value from before it; the new one is kept after.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0.400000", "changed 0.400000", "ended 0.900000"}));
    EXPECT_EQ(recognizer->GetLastTriggerValue(), 0.0);
    EXPECT_EQ(recognizer->State(), Gesture::Ended);
}

TEST_F(TriggerGesture, AButtonWithoutATriggerNeverLeavesItsState) {
    recognizer->SetButtonID(ZYRImmersiveServices::RightGripButton);
    // Analog 2 belongs to the right trigger and button 2 is the grip itself; neither may stir a
    // recognizer that is set to the grip.
    Play("0 analog 2 1\n0 button 2 1");
    Ticks(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(recognizer->State(), Gesture::None);
}

TEST_F(HoldGesture, AGripHeldLongEnoughIsRecognizedWhenReleased) {
    recognizer->SetButtonID(ZYRImmersiveServices::LeftGripButton);
    Headset::State& desk = HeadsetSystem::Get().Desk();
    desk.ButtonState(Button::LeftGrip) = 1;
    // Ten ticks are a sixth of a second, too short for a hold; the 40 further down are two thirds
    // of a second and long enough.
    Ticks(10);
    desk.ButtonState(Button::LeftGrip) = 0;
    Ticks(1);
    EXPECT_EQ(heard, std::vector<std::string>{"possible 0.000000"});  // let go too soon

    desk.ButtonState(Button::LeftGrip) = 1;
    Ticks(40);
    desk.ButtonState(Button::LeftGrip) = 0;
    Ticks(1);
    // The list was not cleared, so its first entry is still that of the short grip.
    EXPECT_EQ(heard, (std::vector<std::string>{"possible 0.000000", "possible 0.000000", "recognized 0.000000"}));
}

TEST(ImmersiveServices, IdsFollowThePrimaryHand) {
    EXPECT_EQ(ZYRImmersiveServices::ButtonAsAnalogID(4), 2u);
    EXPECT_EQ(ZYRImmersiveServices::ButtonAsAnalogID(12), 12u);
    // Button 3 has no analog, which is answered with all bits set.
    EXPECT_EQ(ZYRImmersiveServices::ButtonAsAnalogID(3), 0xFFFFFFFFu);
    EXPECT_EQ(ZYRImmersiveServices::PrimaryTriggerButton(), 4u);
    HeadsetSystem::Get().Desk().primary = Hand::Left;
    // The desk's new primary hand shows in the ids once a tick has taken it over.
    HeadsetSystem::Get().Tick();
    EXPECT_EQ(ZYRImmersiveServices::PrimaryHandID(), ZYRImmersiveServices::LeftHandID);
    EXPECT_EQ(ZYRImmersiveServices::PrimaryTriggerButton(), 12u);
    EXPECT_EQ(ZYRImmersiveServices::SecondaryGripButton(), 2u);
    double value = -1;
    EXPECT_EQ(ZYRImmersiveServices::TriggerValue(7, value), E_INVALIDARG);
}
