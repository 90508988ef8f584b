// The standard of adult stature by sex that turns a stature into a percentile and back, and gives a body a stature
// while its former bone lengths are kept to be given back.
#pragma once

#include "core/Result.h"

struct HumanData;

/// A standard of stature by sex (1 for a man, 0 for a woman): the survey's adults. It holds no children, so an age
/// under 18 counts as 18.
struct HumanAnthro {
    /// Of a stature in centimetres; in (0, 100).
    static double ComputeWHOPercentile(double heightCm, double age, double sex);
    /// In millimetres.
    static double ComputeWHOHeight(double percentile, double age, double sex);
    /// Gives the body the stature, in millimetres: a parametric body through its height, a template figure through its
    /// recipe; the skin follows the bones. The lengths that it had are kept first, unless some are kept already
    /// (ZYRRTHuman::KeepBoneLengths). Nothing changes on a failure.
    static HRESULT BoneVariationwithHeight(HumanData* data, double heightMm, double age, double sex);
    /// Gives the bones back the kept lengths. S_FALSE when none are kept.
    static HRESULT InitHumanBoneConfig(HumanData* data);
};
