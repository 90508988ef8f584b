/*
 * Samples a thrown parabola step by step until a point reaches the floor, then solves for the
 * exact landing; TeleportStep turns a landing point into a horizontal move.
 */
#include "headset/Teleport.h"

#include <cmath>

namespace Headset {

TeleportAim AimTeleport(const Pose& controller) {
    const ZYRMathVector velocity = controller.orientation.ToMatrix() * ZYRMathVector(0, 0, -1) * kTeleportLaunchSpeed;
    const auto at = [&](double t) {
        return controller.position + velocity * t + ZYRMathVector(0, -0.5 * kTeleportGravity * t * t, 0);
    };
    TeleportAim aim;
    aim.arc.push_back(controller.position);
    if (controller.position.y <= 0) return aim;
    // The 1e-9 keeps the last step in even if repeated adding of 0.02 ends slightly above 1.0.
    for (double t = kTeleportArcStep; t <= kTeleportLongestFlight + 1e-9; t += kTeleportArcStep) {
        const ZYRMathPoint point = at(t);
        if (point.y > 0) {
            aim.arc.push_back(point);
            continue;
        }
        // It crossed the floor during this step: find where, on the parabola itself.
        const double a = -0.5 * kTeleportGravity, b = velocity.y, c = controller.position.y;
        // With a negative and c positive, this is the positive root. Level from 1000 mm: b = 0,
        // landing at about 0.45 s, some 2620 mm ahead.
        const double landing = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
        ZYRMathPoint floor = at(landing);
        floor.y = 0;
        aim.arc.push_back(floor);
        aim.target = floor;
        break;
    }
    return aim;
}

ZYRMathVector TeleportStep(const Pose& head, const ZYRMathPoint& target) {
    return ZYRMathVector(target.x - head.position.x, 0, target.z - head.position.z);
}

}  // namespace Headset
