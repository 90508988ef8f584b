// The features of the face: their relief, their paint, and the eyes behind the lids. All in the head's frame.
#pragma once

#include "human/figure/private/BodyShape.h"
#include "human/figure/private/Surface.h"

/// Of the left eye. It is larger than a real eyeball, so that a wide opening still shows it nearly flat.
inline constexpr ZYRMathVector kEyeCentre{70.5, 32, 16};
inline constexpr double kEyeRadius = 16;

/// Gives the face of a smoothed body finer triangles, and raises its brow, lids, nose, lips and chin.
void ModelFace(Surface& body, const BodyShape& shape);

/// The outlines that the relief and the paint share. `y` is the distance from the middle of the face.
namespace FaceLines {

/// The distance outside the opening between the lids; negative inside.
double FromEyeOpening(double y, double z);

inline constexpr double kMouthHalfWidth = 25;
/// The height above the line between the lips.
double AboveMouth(double y, double z);
/// The heights of the red of the lips.
double UpperLip(double y, double gender);
double LowerLip(double y, double gender);

}  // namespace FaceLines

/// Both eyeballs, in the body's frame. The texture is an eye seen from the front.
Surface ModelEyes(const BodyShape& shape);
