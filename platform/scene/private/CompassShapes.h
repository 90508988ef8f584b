// What the compass looks like.
#pragma once

#include "scene/ZYR3DCompass.h"
#include "scene/private/GizmoDrag.h"
#include "scene/private/GizmoDrawing.h"

/// In pixels.
inline constexpr double kCompassRingRadius = 66;

/// The member `index`, from 0, of the three that begin with `first`.
constexpr CompassElement Nth(CompassElement first, int index) {
    return CompassElement(int(first) + index);
}

/// `drag` is null at rest.
void DrawCompass(GizmoDrawing& drawing, const ZYR3DCompass& compass, const GizmoDrag* drag);
