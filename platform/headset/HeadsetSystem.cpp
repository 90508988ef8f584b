/*
 * Merges the desktop's input and a running replay into one state per tick and signals what has
 * changed since the tick before. Callers write to _desk and _controls; Tick moves _desk on by one
 * step, copies it to _state, lays the replay's channels over the copy and emits the differences
 * from the previous state. A value set through Desk() therefore reaches listeners at the next
 * tick. When a replay ends, its channels are copied back to _desk, or the next copy would undo
 * them. The clock's timer runs while at least one Use is alive.
 */
#include "headset/HeadsetSystem.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/Clock.h"

namespace Headset {
namespace {

using Kind = ReplaySample::Kind;

/// The sample that would put `state`'s value of one channel on another state.
ReplaySample Capture(const State& state, Kind kind, std::uint32_t index) {
    ReplaySample sample;
    sample.kind = kind;
    sample.index = index;
    switch (kind) {
        case Kind::Head:
            sample.pose = state.head;
            break;
        case Kind::Controller:
            sample.pose = state.controllers[Hand(index)];
            break;
        case Kind::Tracker:
            // Trackers count from 1, the array from 0. An absent tracker leaves the sample without
            // a pose.
            sample.pose = state.trackers[index - 1];
            break;
        case Kind::Analog:
            sample.value = state.AnalogValue(index);
            break;
        case Kind::Button:
            sample.value = state.ButtonState(index);
            break;
        case Kind::Touch:
            sample.value = state.touched[Hand(index)];
            break;
        case Kind::Connected:
            sample.value = state.connected;
            break;
        case Kind::Tracked:
            sample.value = state.tracked;
            break;
        case Kind::Primary:
            sample.value = int(state.primary);
            break;
        case Kind::Users:
            sample.value = state.users;
            break;
    }
    return sample;
}

bool ModesDiffer(const State& a, const State& b) {
    return a.connected != b.connected || a.tracked != b.tracked || a.primary != b.primary || a.users != b.users;
}

// Writes `hand` just when the id is a pad's; on false the caller's value stays as it was.
bool IsPad(std::uint32_t id, Hand& hand) {
    for (const Hand candidate : {Hand::Right, Hand::Left}) {
        if (id == PadX(candidate) || id == PadY(candidate)) {
            hand = candidate;
            return true;
        }
    }
    return false;
}

ZYRMath3x3Matrix Orientation(const Pose& pose) {
    return pose.orientation.ToMatrix();
}

// Repeated small turns gather rounding errors in the matrix, so it is orthonormalized before it
// becomes a quaternion again.
void SetOrientation(Pose& pose, const ZYRMath3x3Matrix& matrix) {
    pose.orientation = ZYRMathQuaternion::FromMatrix(matrix.Orthonormalized());
}

/// The headset's heading and its right, level in the room.
std::pair<ZYRMathVector, ZYRMathVector> LevelAxes(const Pose& head) {
    const ZYRMath3x3Matrix matrix = Orientation(head);
    // The right axis gives the heading because it stays level when the user looks straight up or
    // down, where the sight has no level part left. At rest, y cross x gives -z, the way the user
    // faces. Rolled a quarter turn, the right axis is vertical and the room's x takes its place.
    ZYRMathVector right = matrix.Column(0);
    right.y = 0;
    right = right.SquareNorm() > 1e-12 ? right.Normalized() : ZYRMathI;
    return {Cross(ZYRMathJ, right), right};
}

}  // namespace

HeadsetSystem& HeadsetSystem::Get() {
    static HeadsetSystem system;
    return system;
}

HeadsetSystem::Use::Use() {
    ++Get()._uses;
    Get().StartOrStopTicking();
}

HeadsetSystem::Use::~Use() {
    --Get()._uses;
    Get().StartOrStopTicking();
}

void HeadsetSystem::StartOrStopTicking() {
    // A second Use finds the timer set and starts no other, which would make the system tick twice
    // as often.
    if (_uses > 0 && !_ticks) _ticks = Clock::Every(kTickSeconds, [this] { Tick(); });
    if (_uses == 0) _ticks.Reset();
}

void HeadsetSystem::Play(Replay replay) {
    // The earlier replay ends first, while its samples still tell which channels go to the desk.
    // Nothing is applied here: a sample at time 0 waits for the next tick.
    StopReplay();
    _replay = std::move(replay);
    _replayStart = Clock::Now();
    _nextSample = 0;
}

void HeadsetSystem::StopReplay() {
    if (!_replay) return;
    // The desktop takes over where the replay left its channels.
    for (const ReplaySample& sample : _replay->samples) Capture(_state, sample.kind, sample.index).ApplyTo(_desk);
    _replay.reset();
}

void HeadsetSystem::LaunchControllerFeedback(Hand hand, double level) {
    HapticPulse(hand, level);
}

void HeadsetSystem::HapticPulse(Hand hand, double amplitude) {
    HapticRecord& record = _haptics[hand];
    // The record is complete before the signal goes out, so a listener can read it through
    // GetHaptics. A pulse of amplitude 0 counts too.
    record.amplitude = std::clamp(amplitude, 0.0, 1.0);
    ++record.pulses;
    record.time = Clock::Now();
    HapticsChanged.Emit(hand);
}

void HeadsetSystem::ResetHaptics() {
    _haptics = {};
    for (const Hand hand : {Hand::Right, Hand::Left}) HapticsChanged.Emit(hand);
}

void HeadsetSystem::Release(std::int64_t pressedAt, std::function<void()> release) {
    // Equal counts mean that no tick has begun since the press. Pressed and let go at count 41,
    // the release waits for the end of tick 42; let go at count 42, it runs at once.
    if (pressedAt == _tickCount) {
        _latched.push_back(std::move(release));
    } else {
        release();
    }
}

namespace {

/// The desk user's resting pose of a controller, carried to where the headset stands and faces.
Pose RestingBefore(const Pose& head, Hand hand) {
    const auto [heading, right] = LevelAxes(head);
    const Pose rest = RestingController(hand), restingHead = RestingHead();
    // At rest the user faces -z with x to the right.
    const ZYRMath3x3Matrix facing(right, ZYRMathJ, -heading);
    // The offset is in the resting user's axes. A hand 300 mm ahead, (0, 0, -300), lands 300 mm
    // along the heading, as the third column of `facing` is minus the heading. The head's pitch
    // and roll are left out, so looking at the floor does not lower the hands.
    const ZYRMathVector offset = rest.position - restingHead.position;
    Pose pose;
    pose.position = head.position + facing * offset;
    pose.orientation = ZYRMathQuaternion::FromMatrix(facing * Orientation(rest));
    return pose;
}

}  // namespace

void HeadsetSystem::StandUp() {
    _desk.head = RestingHead();
    for (const Hand hand : {Hand::Right, Hand::Left}) _desk.controllers[hand] = RestingController(hand);
}

bool HeadsetSystem::SeesController(Hand hand) const {
    constexpr double kReach = 1200;      // mm from the headset
    constexpr double kHalfField = 0.75;  // rad off the sight, within the headset's 45 degrees
    const Pose& head = _desk.head;
    const ZYRMathVector along = _desk.controllers[hand].position - head.position;
    const double distance = along.Norm();
    // Leaving out distances below 1 mm also keeps the division below away from zero.
    if (distance < 1 || distance > kReach) return false;
    const ZYRMathVector sight = -Orientation(head).Column(2);
    // cos(0.75) is about 0.73, so a controller 1000 mm away must lie more than about 732 mm along
    // the sight.
    return Dot(along, sight) / distance > std::cos(kHalfField);
}

void HeadsetSystem::BringControllersIntoSight() {
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        if (!SeesController(hand)) _desk.controllers[hand] = RestingBefore(_desk.head, hand);
    }
}

void HeadsetSystem::Reset() {
    _replay.reset();
    // Waiting releases are dropped too, or they would act on the fresh desk after the next tick.
    _latched.clear();
    _nextSample = 0;
    _desk = State{};
    _state = State{};
    _controls = DeskControls{};
    ModesChanged.Emit();
    ResetHaptics();
}

std::int64_t HeadsetSystem::WallTicks() {
    return std::llround(Clock::Now() * 1e7);
}

std::int64_t HeadsetSystem::MonotonicNanoseconds() {
    return std::llround(Clock::Now() * 1e9);
}

void HeadsetSystem::ApplyDesk(double seconds) {
    Pose& head = _desk.head;
    const auto [heading, right] = LevelAxes(head);
    const ZYRMathVector step = (heading * _controls.walk + right * _controls.strafe) * seconds;
    // The rise moves the headset alone; the controllers and trackers below get just the level
    // step.
    head.position = head.position + step + ZYRMathJ * (_controls.rise * seconds);
    // The controllers and the trackers come along, as hands and a body do.
    for (Pose& controller : _desk.controllers) controller.position = controller.position + step;
    for (std::optional<Pose>& tracker : _desk.trackers) {
        if (tracker) tracker->position = tracker->position + step;
    }
    _desk.KeepInRoom();
    if (_controls.roll != 0) {
        const ZYRMath3x3Matrix matrix = Orientation(head);
        // Multiplied on the right, the turn is about the headset's own z, which points back at the
        // user.
        SetOrientation(head, matrix * ZYRMath3x3Matrix::Rotation(ZYRMathK, _controls.roll * seconds));
    }
    // A trigger moves gradually, and ends exactly on its target; it clicks while fully pulled.
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        double& value = _desk.AnalogValue(TriggerAnalog(hand));
        const bool pulled = _controls.triggerHeld[hand] || _controls.triggerPulling[hand];
        const double target = pulled ? std::clamp(_controls.triggerTravel[hand], 0.0, 1.0) : 0.0;
        // One tick moves a trigger by (1/60) / 0.25, a fifteenth of its travel, so a full pull
        // takes 15 ticks.
        const double rate = seconds / kTriggerRampSeconds;
        // Within a rounding error of the target is on it: 15 steps of 1/15 add up to a hair below 1.
        if (std::abs(target - value) <= rate * (1 + 1e-9)) {
            value = target;
        } else {
            value += value < target ? rate : -rate;
        }
        // The exact comparison works because the value was set to its target above. A travel of
        // 0.5 stops there and does not click.
        _desk.ButtonState(TriggerButton(hand)) = pulled && value == 1.0;
        // This tick sees the pull at its travel; a tap lets go from the next one on.
        if (value == target) _controls.triggerPulling[hand] = false;
    }
}

void HeadsetSystem::ApplyReplay() {
    // A sample applies at the first tick at or after its time.
    const double elapsed = Clock::Now() - _replayStart + 1e-9;
    // The loop stops at the first sample that is not due, so the samples have to be in order of
    // time.
    for (; _nextSample < _replay->samples.size() && _replay->samples[_nextSample].time <= elapsed; ++_nextSample) {
        _replay->samples[_nextSample].ApplyTo(_state);
    }
}

void HeadsetSystem::Tick() {
    ++_tickCount;
    const State previous = _state;
    ApplyDesk(kTickSeconds);
    _state = _desk;
    // The replay's channels keep what it last gave them, over the desktop's.
    if (_replay) {
        for (const ReplaySample& sample : _replay->samples) {
            // Samples still to come count as well: a channel that the replay drives later is held
            // from the first tick, and desktop input to it has no effect until the replay ends.
            Capture(previous, sample.kind, sample.index).ApplyTo(_state);
        }
        ApplyReplay();
        if (_nextSample == _replay->samples.size()) StopReplay();
    }
    // Whatever drove them, the tracked bodies stay within the room's reach.
    _state.KeepInRoom();

    if (ModesDiffer(previous, _state)) ModesChanged.Emit();

    for (const Hand hand : {Hand::Right, Hand::Left}) {
        if (_state.touched[hand] && !previous.touched[hand]) TouchChanged.Emit(hand, true);
    }
    for (const std::uint32_t id : Analog::kAll) {
        Hand hand{};
        const bool touchedPad = IsPad(id, hand) && _state.touched[hand];
        if (touchedPad || _state.AnalogValue(id) != previous.AnalogValue(id))
            AnalogUpdated.Emit(id, _state.AnalogValue(id));
    }
    for (const Hand hand : {Hand::Right, Hand::Left}) {
        if (!_state.touched[hand] && previous.touched[hand]) TouchChanged.Emit(hand, false);
    }
    for (const std::uint32_t id : Button::kAll) {
        if (_state.ButtonState(id) != previous.ButtonState(id)) ButtonUpdated.Emit(id, _state.ButtonState(id));
    }
    GesturesFed.Emit();
    EntityUpdated.Emit();
    Moved.Emit();
    FrameDrawn.Emit();
    FrameSwapped.Emit();
    // This tick read the latched presses; the next one sees them released.
    for (const std::function<void()>& release : std::exchange(_latched, {})) release();
}

void Look(Pose& head, double yaw, double pitch) {
    const ZYRMath3x3Matrix matrix = Orientation(head);
    const ZYRMathVector sight = -matrix.Column(2);
    const double current = std::asin(std::clamp(sight.y, -1.0, 1.0));
    constexpr double kLimit = 1.55;
    // With the sight at 1.5 rad, a pitch of 0.2 is cut to 0.05, as 1.7 is clamped to 1.55.
    const double allowed = std::clamp(current + pitch, -kLimit, kLimit) - current;
    // Yaw goes on the left to turn about the room's up, pitch on the right to turn about the
    // headset's own x. Swapped, looking round with a lowered head would tilt the horizon.
    const ZYRMath3x3Matrix turned =
        ZYRMath3x3Matrix::Rotation(ZYRMathJ, yaw) * matrix * ZYRMath3x3Matrix::Rotation(ZYRMathI, allowed);
    SetOrientation(head, turned);
}

void MoveInView(Pose& pose, const Pose& head, double right, double up, double forward) {
    const ZYRMath3x3Matrix matrix = Orientation(head);
    // The sight is minus the third column, hence the subtraction. The room's reach is not checked
    // here; for the desk's poses ApplyDesk does that at the next tick.
    pose.position = pose.position + matrix.Column(0) * right + matrix.Column(1) * up - matrix.Column(2) * forward;
}

void TurnInView(Pose& pose, const Pose& head, double yaw, double pitch) {
    const ZYRMath3x3Matrix view = Orientation(head);
    const ZYRMath3x3Matrix turn =
        ZYRMath3x3Matrix::Rotation(view.Column(1), yaw) * ZYRMath3x3Matrix::Rotation(view.Column(0), pitch);
    // The axes are in room coordinates, so the turn goes on the left. The position is untouched:
    // the pose turns in place.
    SetOrientation(pose, turn * Orientation(pose));
}

}  // namespace Headset
