/*
 * Supplies the headset state's resting poses, its lookups by device id and its limits on
 * positions, and maps touches on the pad to zones. An id becomes an index through its place in the
 * kAll lists, and that index then selects the entry in analogs or buttons, so lists and arrays
 * must keep the same order.
 */
#include "headset/HeadsetState.h"

#include <algorithm>
#include <cmath>

namespace Headset {
namespace {

template <std::size_t N>
std::optional<int> IndexIn(const std::array<std::uint32_t, N>& ids, std::uint32_t id) {
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end()) return std::nullopt;
    return int(found - ids.begin());
}

}  // namespace

Pose RestingHead() {
    return {{0, 1600, 0}, {}};
}

Pose RestingController(Hand hand) {
    return {{hand == Hand::Right ? 200.0 : -200.0, 1300, -450}, {}};
}

std::optional<int> AnalogIndex(std::uint32_t id) {
    return IndexIn(Analog::kAll, id);
}

std::optional<int> ButtonIndex(std::uint32_t id) {
    return IndexIn(Button::kAll, id);
}

bool WithinRoom(const ZYRMathPoint& position) {
    // The limits themselves are inside, and a NaN coordinate fails because its comparison is
    // false.
    return std::abs(position.x) <= kRoomReach && std::abs(position.y) <= kRoomReach &&
           std::abs(position.z) <= kRoomReach;
}

ZYRMathPoint IntoRoom(const ZYRMathPoint& position) {
    // NaN needs its own case, as std::clamp would hand it back; infinities end at the limit.
    const auto reach = [](double value) { return std::isnan(value) ? 0 : std::clamp(value, -kRoomReach, kRoomReach); };
    return {reach(position.x), reach(position.y), reach(position.z)};
}

void State::KeepInRoom() {
    head.position = IntoRoom(head.position);
    for (Pose& controller : controllers) controller.position = IntoRoom(controller.position);
    for (std::optional<Pose>& tracker : trackers)
        if (tracker) tracker->position = IntoRoom(tracker->position);
}

double& State::AnalogValue(std::uint32_t id) {
    // An unknown id throws std::bad_optional_access here, while the const overload answers 0; the
    // button pair does the same.
    return analogs[AnalogIndex(id).value()];
}
double State::AnalogValue(std::uint32_t id) const {
    const auto index = AnalogIndex(id);
    return index ? analogs[*index] : 0.0;
}
int& State::ButtonState(std::uint32_t id) {
    return buttons[ButtonIndex(id).value()];
}
int State::ButtonState(std::uint32_t id) const {
    const auto index = ButtonIndex(id);
    return index ? buttons[*index] : 0;
}

}  // namespace Headset

namespace Headset {

int PadZone(double x, double y) {
    const auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    // The zones leave gaps: (-0.8, 0.1) is 1, but (0.5, 0) is 0. Only the exact centre gives 5.
    if (within(x, -1.0, -0.6) && within(y, -0.35, 0.35)) return 1;
    if (within(x, -0.35, 0.35) && within(y, 0.6, 1.0)) return 2;
    if (within(x, 0.6, 1.0) && within(y, -0.35, 0.35)) return 3;
    if (within(x, -0.35, 0.35) && within(y, -1.0, -0.6)) return 4;
    if (x == 0.0 && y == 0.0) return 5;
    return 0;
}

// Gives the middle of each zone, such as -0.8 between -1.0 and -0.6, so PadZone returns zones 1 to
// 5 unchanged. Zone 0 also gives the centre and comes back as 5.
std::pair<double, double> PadPosition(int zone) {
    switch (zone) {
        case 1:
            return {-0.8, 0};
        case 2:
            return {0, 0.8};
        case 3:
            return {0.8, 0};
        case 4:
            return {0, -0.8};
        default:
            return {0, 0};
    }
}

}  // namespace Headset
