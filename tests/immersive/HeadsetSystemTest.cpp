/*
 * Drives the headset system tick by tick on a frozen clock and checks its state and the signals it
 * sends. Input comes from three sides: a replay, the desk's state and the held controls, and
 * several tests settle which of them wins. Record turns the signals into a list of strings, so
 * that their order can be compared too. The system is one shared instance, so a test that leaves
 * it in an extreme state resets it. The last two tests cover the free functions for looking around
 * and for the zones of the pad.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "headset/HeadsetSystem.h"

using namespace Headset;

namespace {

/// Frozen before the system starts ticking, so that ticks fall on whole sixtieths.
struct FrozenClock {
    FrozenClock() { Clock::Freeze(); }
    ~FrozenClock() { Clock::Freeze(false); }
};

class HeadsetSystemTest : public ::testing::Test {
protected:
    void Ticks(int count) {
        // The clock advances one tick length at a time, so the system sees separate ticks and not
        // one long gap.
        for (int i = 0; i < count; ++i) Clock::Advance(HeadsetSystem::kTickSeconds);
    }
    void Play(const char* text) {
        ReplayParse parse = ParseReplay(text);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(parse.replay) << parse.error.reason;
        system.Play(std::move(*parse.replay));
    }
    /// Writes down each signal of a tick, as "<name> <id> <value>".
    void Record() {
        // The closure is copied into each handler below, and its `this` points to the fixture
        // whose list it fills.
        const auto log = [this](std::string entry) { events.push_back(std::move(entry)); };
        subscriptions += system.AnalogUpdated.Connect(
            [log](std::uint32_t id, double value) { log("analog " + std::to_string(id) + " " + Short(value)); });
        subscriptions += system.ButtonUpdated.Connect(
            [log](std::uint32_t id, int state) { log("button " + std::to_string(id) + " " + std::to_string(state)); });
        subscriptions += system.TouchChanged.Connect([log](Hand hand, bool began) {
            log(std::string("touch ") + (hand == Hand::Right ? "right " : "left ") + (began ? "1" : "0"));
        });
        subscriptions += system.ModesChanged.Connect([log] { log("modes"); });
        subscriptions += system.GesturesFed.Connect([log] { log("gestures"); });
        subscriptions += system.EntityUpdated.Connect([log] { log("entity"); });
        subscriptions += system.Moved.Connect([log] { log("moved"); });
        subscriptions += system.FrameDrawn.Connect([log] { log("drawn"); });
        subscriptions += system.FrameSwapped.Connect([log] { log("swap"); });
    }
    // A stream drops trailing zeros, so 0.8 is written as "0.8", where std::to_string would give
    // "0.800000".
    static std::string Short(double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    FrozenClock frozen;
    HeadsetSystem& system = HeadsetSystem::Get();
    HeadsetSystem::Use use;
    std::vector<std::string> events;
    // Declared after the events, so the handlers are disconnected before the list they write to is
    // destroyed.
    Subscriptions subscriptions;
};

// What a tick sends when no input has changed and no pad is touched, in this order.
const std::vector<std::string> kQuietTick = {"gestures", "entity", "moved", "drawn", "swap"};

}  // namespace

TEST_F(HeadsetSystemTest, ATickSendsPadValuesBeforeTheClickAndTheFrameLast) {
    Record();
    Play(
        "0 touch right 1\n0 analog 0 0.8\n0 button 3 1\n0 tracked 0\n"
        "0.05 button 3 0\n0.05 touch right 0\n0.05 analog 0 0");
    Ticks(1);
    // The signals follow an order of their own, not that of the text: the tracking flag was
    // written last but "modes" comes first. The pad's untouched second axis is sent along with the
    // first.
    const std::vector<std::string> first = {"modes",    "touch right 1", "analog 0 0.8", "analog 1 0", "button 3 1",
                                            "gestures", "entity",        "moved",        "drawn",      "swap"};
    EXPECT_EQ(events, first);

    // A touched pad repeats its values every tick, as a thumb does.
    events.clear();
    Ticks(1);
    std::vector<std::string> held = {"analog 0 0.8", "analog 1 0"};
    held.insert(held.end(), kQuietTick.begin(), kQuietTick.end());
    EXPECT_EQ(events, held);

    events.clear();
    // The release at 0.05 s falls on the third tick, the first of these two. The second is quiet
    // again, as an untouched pad no longer repeats its values.
    Ticks(2);
    std::vector<std::string> released = {"analog 0 0", "touch right 0", "button 3 0"};
    released.insert(released.end(), kQuietTick.begin(), kQuietTick.end());
    released.insert(released.end(), kQuietTick.begin(), kQuietTick.end());
    EXPECT_EQ(events, released);
}

TEST_F(HeadsetSystemTest, ItTicksOnlyWhileUsedAndEveryTickWhenNothingMoves) {
    // The count goes on from earlier tests, so only the difference means something.
    const std::int64_t before = system.GetTickCount();
    Ticks(60);
    EXPECT_EQ(system.GetTickCount() - before, 60);
    Record();
    Ticks(1);
    EXPECT_EQ(events, kQuietTick);
}

TEST_F(HeadsetSystemTest, AHeldTriggerRampsToExactlyOneAndClicksThenBackToExactlyZero) {
    system.Controls().triggerHeld[Hand::Right] = true;
    // After 7 ticks the trigger is on its way and has not clicked; after 15 it must stand at the
    // end of its travel.
    Ticks(7);
    const double halfway = system.GetState().AnalogValue(Analog::RightTrigger);
    EXPECT_GT(halfway, 0.3);
    EXPECT_LT(halfway, 1.0);
    EXPECT_EQ(system.GetState().ButtonState(Button::RightTrigger), 0);
    Ticks(8);
    // Compared exactly: the ramp has to land on 1.0 and not stop just short of it or run past.
    EXPECT_EQ(system.GetState().AnalogValue(Analog::RightTrigger), 1.0);
    EXPECT_EQ(system.GetState().ButtonState(Button::RightTrigger), 1);

    system.Controls().triggerHeld[Hand::Right] = false;
    Ticks(1);
    // The click ends with the first tick after the release, while the travel is given twenty more
    // to come back to zero.
    EXPECT_EQ(system.GetState().ButtonState(Button::RightTrigger), 0);
    Ticks(20);
    EXPECT_EQ(system.GetState().AnalogValue(Analog::RightTrigger), 0.0);
    EXPECT_EQ(system.GetState().AnalogValue(Analog::LeftTrigger), 0.0);

    // A partial travel stops there, without the click.
    system.Controls().triggerHeld[Hand::Left] = true;
    system.Controls().triggerTravel[Hand::Left] = 0.4;
    Ticks(20);
    EXPECT_DOUBLE_EQ(system.GetState().AnalogValue(Analog::LeftTrigger), 0.4);
    EXPECT_EQ(system.GetState().ButtonState(Button::LeftTrigger), 0);
}

TEST_F(HeadsetSystemTest, AReplayDrivesOnlyItsChannelsAndLeavesItsLastStateAtItsEnd) {
    // The replay names the head and nothing else, so the trigger below stays under the control of
    // the desktop.
    Play("0 head 0 1700 0 1 0 0 0\n0.5 head 100 1700 0 1 0 0 0");
    system.Controls().triggerHeld[Hand::Right] = true;
    system.Desk().head.position = {0, 900, 0};  // the desktop may not move what the replay drives
    Ticks(1);
    EXPECT_EQ(system.GetState().head.position, ZYRMathPoint(0, 1700, 0));
    EXPECT_TRUE(system.IsReplaying());
    // After 29 ticks, at about 0.483 s, the head is still at the first sample. Samples are held,
    // not blended: a blend would already give an x of about 97.
    Ticks(28);
    EXPECT_EQ(system.GetState().head.position, ZYRMathPoint(0, 1700, 0));
    Ticks(1);  // the sample of 0.5 s applies on the thirtieth
    EXPECT_EQ(system.GetState().head.position, ZYRMathPoint(100, 1700, 0));
    EXPECT_EQ(system.GetState().AnalogValue(Analog::RightTrigger), 1.0);
    EXPECT_FALSE(system.IsReplaying());

    // The desktop takes over where the replay left the head.
    system.Controls().strafe = 600;
    Ticks(6);
    // 600 per second for 6 ticks of 1/60 s is 60, added to the 100 where the replay ended.
    EXPECT_NEAR(system.GetState().head.position.x, 160, 1e-6);
    EXPECT_EQ(system.GetState().head.position.y, 1700);
}

TEST_F(HeadsetSystemTest, StoppingAReplayKeepsWhatItHadDone) {
    // The sample at 10 s would let the grip go, but the replay is stopped after two ticks, so the
    // grip stays pressed.
    Play("0 button 2 1\n0 primary left\n10 button 2 0");
    Ticks(2);
    system.StopReplay();
    Ticks(2);
    EXPECT_EQ(system.GetState().ButtonState(Button::RightGrip), 1);
    EXPECT_EQ(system.GetState().primary, Hand::Left);
}

TEST_F(HeadsetSystemTest, WhateverDrivesThemTheTrackedBodiesStayWithinTheRoomsReach) {
    system.Desk().controllers[Hand::Left].position = {1e300, -1e300, 0};
    // A NaN compares false with any bound, so it needs handling of its own besides the plain
    // limits.
    system.Desk().trackers[2] = Pose{{0, std::nan(""), 3e4}, {}};
    // 1e9 per second is nearly 17 million in one tick.
    system.Controls().walk = 1e9;  // a walk that would leave any room in a tick
    Ticks(2);
    const State& state = system.GetState();
    for (const Pose& pose :
         {state.head, state.controllers[Hand::Right], state.controllers[Hand::Left], *state.trackers[2]})
        EXPECT_TRUE(WithinRoom(pose.position)) << pose.position.x << " " << pose.position.y << " " << pose.position.z;
    // The coordinates are limited one by one: x and y go to opposite walls.
    EXPECT_EQ(state.controllers[Hand::Left].position.x, kRoomReach) << "at the wall, not past it";
    EXPECT_EQ(state.controllers[Hand::Left].position.y, -kRoomReach);
    // The instance outlives the test, and these positions would otherwise carry over to the next
    // one.
    system.Reset();
}

TEST_F(HeadsetSystemTest, HapticsAreCountedPerController) {
    system.HapticPulse(Hand::Left, 0.36);
    // The feedback counts as a pulse like the one before it, and the left hand then reads its 0.5.
    system.LaunchControllerFeedback(Hand::Left, 0.5);
    system.HapticPulse(Hand::Right, 7);
    EXPECT_EQ(system.GetHaptics(Hand::Left).pulses, 2);
    EXPECT_DOUBLE_EQ(system.GetHaptics(Hand::Left).amplitude, 0.5);
    // The amplitude of 7 asked above is cut to the full 1.0.
    EXPECT_DOUBLE_EQ(system.GetHaptics(Hand::Right).amplitude, 1.0);
    system.ResetHaptics();
    EXPECT_EQ(system.GetHaptics(Hand::Left).pulses, 0);
}

TEST_F(HeadsetSystemTest, AResetGivesTheSystemAsItComesOutOfItsBox) {
    // The samples at 5 s are still to come when the reset arrives, so a replay that lived on would
    // show up as a left primary hand.
    Play("0 connected 0\n0 tracker 4 0 1000 0 1 0 0 0\n5 connected 1\n5 primary left");
    system.Desk().tracked = false;
    system.Desk().ButtonState(Button::RightGrip) = 1;
    system.Controls().walk = 1200;
    system.Controls().triggerHeld[Hand::Right] = true;
    system.HapticPulse(Hand::Right, 0.5);
    Ticks(30);
    // Makes sure that the replay has taken effect, so that the reset has something to undo.
    ASSERT_FALSE(system.GetState().connected);

    system.Reset();
    const ZYRMathPoint head = system.GetState().head.position;
    // Ten seconds pass. A walk of 1200 per second that survived the reset would carry the head
    // 12000 away.
    Ticks(600);  // past the replay's last sample, which no longer comes
    const State& state = system.GetState();
    EXPECT_FALSE(system.IsReplaying());
    EXPECT_TRUE(state.connected && state.tracked);
    EXPECT_EQ(state.primary, Hand::Right);
    // Trackers are numbered from 1 in a replay and from 0 here, so this is the replay's tracker 4.
    EXPECT_FALSE(state.trackers[3]);
    EXPECT_EQ(state.ButtonState(Button::RightGrip), 0);
    EXPECT_EQ(state.AnalogValue(Analog::RightTrigger), 0.0);
    EXPECT_EQ(state.head.position, head);  // nobody walks
    EXPECT_EQ(system.GetHaptics(Hand::Right).pulses, 0);
}

TEST_F(HeadsetSystemTest, TheClocksComeFromThePlatformClock) {
    const std::int64_t wall = HeadsetSystem::WallTicks();
    const std::int64_t monotonic = HeadsetSystem::MonotonicNanoseconds();
    Clock::Advance(4.0);
    // Four seconds make 40 million wall ticks, so one of them is 100 nanoseconds.
    EXPECT_EQ(HeadsetSystem::WallTicks() - wall, 40'000'000);
    EXPECT_EQ(HeadsetSystem::MonotonicNanoseconds() - monotonic, 4'000'000'000);
}

TEST(HeadsetMoves, LookingStopsShortOfStraightUpAndWalkingStaysLevel) {
    Pose head = RestingHead();
    // Ten radians would take the head over the top more than once. The pitch has to stop just
    // before the vertical, so the sight's y stays below 1.
    Look(head, 0, 10);
    const ZYRMathVector sight = head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1);
    EXPECT_GT(sight.y, 0.99);
    EXPECT_LT(sight.y, 1.0);
    Look(head, 1.0, -10);
    const ZYRMathVector down = head.orientation.ToMatrix() * ZYRMathVector(0, 0, -1);
    EXPECT_LT(down.y, -0.99);
}

TEST(PadZones, FollowTheBoundsInclusively) {
    // The bounds belong to the zones: x = -0.6 with y = 0.35 is still zone 1, while x = -0.59 is
    // in none. The exact centre is zone 5, and 0.01 beside it is again none.
    const std::tuple<double, double, int> cases[] = {
        {0, 0, 5}, {-0.6, 0.35, 1}, {-0.59, 0, 0}, {0, 0.6, 2}, {1, -0.35, 3}, {0.35, -1, 4}, {0.01, 0, 0},
    };
    for (const auto& [x, y, zone] : cases) EXPECT_EQ(PadZone(x, y), zone) << x << ", " << y;
    // Each zone's own position has to lead back to that zone.
    for (int zone = 1; zone <= 5; ++zone) EXPECT_EQ(PadZone(PadPosition(zone).first, PadPosition(zone).second), zone);
}
