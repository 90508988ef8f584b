// What the simulated headset system knows at one moment: poses, analogs, buttons and modes, as plain data.
//
// Frames. The room is the headset system's own frame, in millimetres: x right, y up, z backwards as the user stood
// at reset. An interaction context's transformation takes room coordinates into the model (Z up), so its second
// column is the room's up. Placements in the room:
// - the headset looks along its -z, with its y up and its x to the right (the room's axes at rest);
// - a controller points along its -z, with its y up from the pad, so pushing the pad up (y) moves along -z;
// - the headset's placement in the model, as the immersive behaviour gives it to commands, has x backwards, y right
//   and z up (the head's abduction axis is its first column, its flexion axis minus its second).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "math/Transformation.h"

namespace Headset {

enum class Hand { Right = 0, Left = 1 };
constexpr int kHands = 2;
constexpr int kTrackers = 10;

/// Ids of the channels, as the devices number them. The right controller is the first, the left the second.
namespace Analog {
constexpr std::uint32_t RightPadX = 0, RightPadY = 1, RightTrigger = 2;
constexpr std::uint32_t LeftPadX = 10, LeftPadY = 11, LeftTrigger = 12;
constexpr std::array<std::uint32_t, 6> kAll = {RightPadX, RightPadY, RightTrigger, LeftPadX, LeftPadY, LeftTrigger};
}  // namespace Analog

/// A button's state is 1 while it is pressed. A trigger clicks only while it is fully pulled.
namespace Button {
constexpr std::uint32_t RightGrip = 2, RightPad = 3, RightTrigger = 4;
constexpr std::uint32_t LeftGrip = 10, LeftPad = 11, LeftTrigger = 12;
constexpr std::array<std::uint32_t, 6> kAll = {RightGrip, RightPad, RightTrigger, LeftGrip, LeftPad, LeftTrigger};
}  // namespace Button

/// Tracker n (1 to 10) answers to device id n + 99.
constexpr std::uint32_t kFirstTrackerId = 100;
constexpr std::uint32_t TrackerId(int number) {
    return kFirstTrackerId + std::uint32_t(number - 1);
}

constexpr std::uint32_t PadX(Hand hand) {
    return hand == Hand::Right ? Analog::RightPadX : Analog::LeftPadX;
}
constexpr std::uint32_t PadY(Hand hand) {
    return hand == Hand::Right ? Analog::RightPadY : Analog::LeftPadY;
}
constexpr std::uint32_t TriggerAnalog(Hand hand) {
    return hand == Hand::Right ? Analog::RightTrigger : Analog::LeftTrigger;
}
constexpr std::uint32_t GripButton(Hand hand) {
    return hand == Hand::Right ? Button::RightGrip : Button::LeftGrip;
}
constexpr std::uint32_t PadButton(Hand hand) {
    return hand == Hand::Right ? Button::RightPad : Button::LeftPad;
}
constexpr std::uint32_t TriggerButton(Hand hand) {
    return hand == Hand::Right ? Button::RightTrigger : Button::LeftTrigger;
}
/// The hand that does not hold the other.
constexpr Hand OtherHand(Hand hand) {
    return hand == Hand::Right ? Hand::Left : Hand::Right;
}
constexpr std::array<Hand, kHands> kBothHands = {Hand::Right, Hand::Left};

/// One value for each hand, indexed by the hand itself, so that no reader has to know which comes first.
template <class T>
struct PerHand {
    std::array<T, kHands> values{};

    T& operator[](Hand hand) { return values[std::size_t(hand)]; }
    const T& operator[](Hand hand) const { return values[std::size_t(hand)]; }
    /// Every hand's value, for what treats both alike.
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    /// Each hand's value as `make` gives it for that hand.
    template <class Make>
    static PerHand Each(Make make) {
        PerHand result;
        for (const Hand hand : kBothHands) result[hand] = make(hand);
        return result;
    }
};

/// A placement in the room: position in millimetres, orientation as a unit quaternion.
struct Pose {
    ZYRMathPoint position;
    ZYRMathQuaternion orientation;

    ZYRMathTransformation ToTransformation() const { return {orientation.ToMatrix(), position.AsVector()}; }
    bool operator==(const Pose& other) const {
        const auto& [w, x, y, z] = orientation;
        const auto& o = other.orientation;
        return position == other.position && w == o.w && x == o.x && y == o.y && z == o.z;
    }
};

/// Where a user stands at reset: the headset at 1.6 m, the controllers held before the chest, in sight.
Pose RestingHead();
Pose RestingController(Hand hand);

/// Positions of the analogs and buttons follow the order of Analog::kAll and Button::kAll.
/// How far a tracked body reaches from the room's origin, in millimetres along each of its axes: a room of 20 m a side,
/// far more than any tracked room. Every pose of a state lies within it.
constexpr double kRoomReach = 10000;
/// Whether a position lies within the room's reach.
bool WithinRoom(const ZYRMathPoint& position);
/// The nearest position within the room's reach: a body walks up to the room's walls, not through them.
ZYRMathPoint IntoRoom(const ZYRMathPoint& position);

struct State {
    Pose head = RestingHead();
    PerHand<Pose> controllers = PerHand<Pose>::Each(RestingController);
    /// Of trackers 1 to 10; an absent one has no pose.
    std::array<std::optional<Pose>, kTrackers> trackers;
    std::array<double, Analog::kAll.size()> analogs{};
    std::array<int, Button::kAll.size()> buttons{};
    PerHand<bool> touched;
    bool connected = true;
    bool tracked = true;
    Hand primary = Hand::Right;
    int users = 1;

    double& AnalogValue(std::uint32_t id);
    double AnalogValue(std::uint32_t id) const;
    int& ButtonState(std::uint32_t id);
    int ButtonState(std::uint32_t id) const;
    /// Brings the head, the controllers and the trackers within the room's reach.
    void KeepInRoom();
};

/// The index of an id in Analog::kAll or Button::kAll; nothing for another id.
std::optional<int> AnalogIndex(std::uint32_t id);
std::optional<int> ButtonIndex(std::uint32_t id);

}  // namespace Headset

namespace Headset {

/// The zone of a pad position: 1 left, 2 up, 3 right, 4 down, 5 the centre, 0 none. Bounds are inclusive.
int PadZone(double x, double y);
/// A position in the middle of a zone, as a thumb puts it there.
std::pair<double, double> PadPosition(int zone);

}  // namespace Headset
