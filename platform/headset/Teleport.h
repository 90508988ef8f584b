// The teleport of a headset user: an arc thrown from the aiming controller falls to the room's floor, and the user may
// step to where it lands. Plain functions over room coordinates (see HeadsetState.h), so that they are tested without
// a session.
#pragma once

#include <optional>
#include <vector>

#include "headset/HeadsetState.h"

namespace Headset {

/// Where a teleport aim goes, in the room: y up, the floor at y 0.
struct TeleportAim {
    /// From the controller on, one point every kTeleportArcStep seconds of flight.
    std::vector<ZYRMathPoint> arc;
    /// Where the arc meets the floor; none when it flies too far, or the controller points upwards too steeply.
    std::optional<ZYRMathPoint> target;
};

/// The arc leaves along the controller's pointing direction (its -z) at this speed, in millimetres a second, and falls
/// as a thrown stone does. Level, from a hand 1 m high, it lands about 2.6 m away.
constexpr double kTeleportLaunchSpeed = 5800;
constexpr double kTeleportGravity = 9810;
constexpr double kTeleportArcStep = 0.02;
/// Longer flights land nowhere: the arc ends in the air.
constexpr double kTeleportLongestFlight = 1.0;

TeleportAim AimTeleport(const Pose& controller);

/// The room's displacement, in its own frame, that puts the point of the floor under the headset on the target.
ZYRMathVector TeleportStep(const Pose& head, const ZYRMathPoint& target);

}  // namespace Headset
