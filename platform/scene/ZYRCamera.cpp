/*
 * Derives a camera's sight and focus from its eye and a target.
 */
#include "scene/ZYRCamera.h"

void ZYRCamera::SetTarget(const ZYRMathPoint& target) {
    if (Distance(eye, target) <= ZYREpsilon) return;
    sight = target - eye;
    focus = Distance(eye, target);
}

ZYRCamera ZYRCamera::LookingAt(const ZYRMathPoint& eye, const ZYRMathPoint& target, float angle) {
    ZYRCamera camera;
    camera.eye = eye;
    camera.angle = angle;
    // Needs the eye set above, as sight and focus are both measured from it.
    camera.SetTarget(target);
    return camera;
}
