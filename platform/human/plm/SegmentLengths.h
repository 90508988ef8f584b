// The body lengths that a user's calibration measures, taken on a human and given to it: the stature, the hand from
// the wrist to the middle of the palm (where a controller is held), the forearm from the elbow to the wrist, the arm
// from the shoulder to the wrist, and the breadth between the shoulder joints. All in millimetres, in the human's own
// frame, as the skeleton rests; the pose changes none of them.
#pragma once

#include <array>

#include "core/Result.h"

class ZYRRTHuman;
struct HumanData;

namespace HanIVServices {

double ComputeHumanBoneLength_Height(const ZYRRTHuman& human);
double ComputeHumanBoneLength_Hand(const ZYRRTHuman& human);
double ComputeHumanBoneLength_ForeArm(const ZYRRTHuman& human);
double ComputeHumanBoneLength_Arm(const ZYRRTHuman& human);
double ComputeHumanBoneLength_Shoulder(const ZYRRTHuman& human);

/// The scale of the figure, then its hand, forearm, arm and shoulder lengths: what ApplyLengths gives back.
std::array<double, 5> GetOriginalLengths(const ZYRRTHuman& human);

/// Gives the figure's bones, on both sides, the four segment lengths after the first value (a height or a scale,
/// which the caller applies with the scale); a value that is not finite and positive is left alone. The figure is
/// generated anew, so the skin follows, and its height and weight are measured again. S_FALSE when nothing changed,
/// E_FAIL for a human that is not a template figure.
HRESULT ApplyLengths(HumanData* data, const std::array<double, 5>& lengths);

}  // namespace HanIVServices
