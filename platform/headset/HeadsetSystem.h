// The simulated headset system: one headset, two controllers and ten trackers, ticking every sixtieth of a second on
// the platform clock. A person drives it from the Headset window, a test by replaying timed samples; what sits above
// it (scenarios, devices, sessions) cannot tell the difference.
//
// Each tick, in this order, which callers rely on:
//   1. due replay samples and the desktop's input are applied, and changed modes reported (ModesChanged);
//   2. each changed analog is sent, and a touched pad's values every tick, as a thumb on it jitters (AnalogUpdated);
//      touches begin before their pad's values and end after them (TouchChanged);
//   3. each changed button is sent (ButtonUpdated), so a pad's values precede its click;
//   4. the gesture recognizers are fed (GesturesFed);
//   5. the headset's entity is updated (EntityUpdated), then the move callbacks run (Moved);
//   6. the headset frame is drawn (FrameDrawn), and the viewer window swaps (FrameSwapped).
// Steps 4 to 6 happen on every tick, even when nothing moves.
//
// Every clock reading of the immersive commands comes from the one platform clock (core/Clock.h): WallTicks gives
// 100-ns units, MonotonicNanoseconds nanoseconds, both from Clock::Now.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "headset/Replay.h"

namespace Headset {

/// What the desktop holds down; the Headset window sets it from keys and the mouse.
struct DeskControls {
    /// Millimetres a second along the headset's heading (forward positive) and to its right.
    double walk = 0, strafe = 0;
    /// Millimetres a second, up positive.
    double rise = 0;
    /// Radians a second about the sight, counter-clockwise positive.
    double roll = 0;
    /// Of each hand: the trigger's target travel while it is held, and whether it is held.
    PerHand<double> triggerTravel = {{1.0, 1.0}};
    PerHand<bool> triggerHeld;
    /// A pull that has not reached its travel yet: a trigger tapped shorter than its ramp still goes all the way, and
    /// is let go only after a tick has seen it there, so that a tap is one full pull.
    PerHand<bool> triggerPulling;
};

/// How far a controller's haptics went: the last amplitude, the pulses since the session began, and when.
struct HapticRecord {
    double amplitude = 0;
    int pulses = 0;
    double time = -1;
};

class HeadsetSystem {
public:
    static constexpr double kTickSeconds = 1.0 / 60;
    /// A held trigger reaches full travel in this time, and a released one rest.
    static constexpr double kTriggerRampSeconds = 0.25;

    /// The one system of the process.
    static HeadsetSystem& Get();

    /// Keeps the system ticking for as long as it lives; sessions and the Headset window hold one.
    class [[nodiscard]] Use {
    public:
        Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();
    };
    bool IsTicking() const { return bool(_ticks); }

    /// The state of the last tick.
    const State& GetState() const { return _state; }
    /// What the desktop drives; a replay's channels override it until the replay ends.
    State& Desk() { return _desk; }
    DeskControls& Controls() { return _controls; }

    // Replays.
    void Play(Replay replay);
    /// The channels that it drove keep their last state.
    void StopReplay();
    bool IsReplaying() const { return _replay.has_value(); }

    // Haptics, logged per controller and shown in the Headset window.
    void LaunchControllerFeedback(Hand hand, double level);
    void HapticPulse(Hand hand, double amplitude);
    const HapticRecord& GetHaptics(Hand hand) const { return _haptics[hand]; }
    /// Forgets the pulses, as a new session does.
    void ResetHaptics();

    /// Stands the desk's user up as at reset, in the middle of the room: the headset level at its resting height and
    /// both controllers held before the chest, in sight. Trackers stay where they are.
    void StandUp();
    /// Whether the headset sees a controller of the desk: before it, within its field and an arm's reach.
    bool SeesController(Hand hand) const;
    /// Puts each controller that the headset does not see back before the chest, as a user brings a lost hand up.
    void BringControllersIntoSight();

    /// Back as the system comes out of its box: plugged in, tracked, at rest, no tracker, nothing held, no replay and
    /// no pulses. Ticking goes on as it was.
    void Reset();

    // Clocks.
    static std::int64_t WallTicks();
    static std::int64_t MonotonicNanoseconds();

    /// Lets go of something the desk pressed at tick `pressedAt` (a GetTickCount): at once, or, when no tick has read
    /// the press yet, right after the next one, so that a tap shorter than a frame still counts as one press.
    void Release(std::int64_t pressedAt, std::function<void()> release);

    /// Runs one tick at once. The clock's timer calls it; tests may too.
    void Tick();
    std::int64_t GetTickCount() const { return _tickCount; }

    Signal<> ModesChanged;
    Signal<std::uint32_t, double> AnalogUpdated;
    Signal<Hand, bool> TouchChanged;
    Signal<std::uint32_t, int> ButtonUpdated;
    Signal<> GesturesFed;
    Signal<> EntityUpdated;
    Signal<> Moved;
    Signal<> FrameDrawn;
    Signal<> FrameSwapped;
    Signal<Hand> HapticsChanged;

private:
    HeadsetSystem() = default;
    void StartOrStopTicking();
    void ApplyDesk(double seconds);
    void ApplyReplay();

    State _state;
    State _desk;
    DeskControls _controls;
    std::optional<Replay> _replay;
    double _replayStart = 0;
    std::size_t _nextSample = 0;
    PerHand<HapticRecord> _haptics;
    int _uses = 0;
    Subscription _ticks;
    std::int64_t _tickCount = 0;
    /// Releases of presses that no tick has read yet.
    std::vector<std::function<void()>> _latched;
};

}  // namespace Headset

namespace Headset {

// Desktop moves of a pose, in the room.

/// Turns the headset about the room's up (yaw, to the left positive) and its own x (pitch, up positive). The
/// pitch stops short of straight up and down.
void Look(Pose& head, double yaw, double pitch);
/// Moves a pose by a vector of the headset's view plane: right and up as the headset sees them, and along its sight
/// (forward positive).
void MoveInView(Pose& pose, const Pose& head, double right, double up, double forward);
/// Turns a pose about the headset's up and right axes.
void TurnInView(Pose& pose, const Pose& head, double yaw, double pitch);

}  // namespace Headset
