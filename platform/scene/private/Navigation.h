// The camera moves that the user can ask for. Each gives the camera that follows from `view`.
#pragma once

#include "scene/private/Projection.h"

/// About the target, as on a turntable, for a drag of that many pixels.
ZYRCamera Orbit(const Projection& view, const ZYRMathVector2Df& drag);
/// What lies at `depth` follows the pointer.
ZYRCamera Pan(const Projection& view, const ZYRMathVector2Df& drag, double depth);
/// Magnifies by the view angle, and keeps what lies at `depth` under `pixel` there.
ZYRCamera Zoom(const Projection& view, const ZYRMathPoint2Df& pixel, double depth, double factor);
/// Shows all of `box`, from the same direction.
ZYRCamera Frame(const Projection& view, const ZYRMathBox& box);
/// The camera at `t`, from 0 to 1, on the way between two.
ZYRCamera Between(const ZYRCamera& from, const ZYRCamera& to, double t);
