// Statures of the survey, and the bones of a template figure regrown to one of them.
#pragma once

#include "core/Component.h"

struct HumanData;

class HumanAnthro {
public:
    /// The survey's stature in millimetres at a percentile in [1, 99] for an age in years and a gender between 0 (a
    /// man) and 1 (a woman). The survey holds adults: ages under 18 count as 18, and the stature does not change after.
    static double ComputeWHOHeight(double percentile, double age, double gender);
    /// Regrows every bone of the figure, and its skin with them, so that it stands `height` millimetres tall. The
    /// lengths that it had are kept first, unless some are kept already. E_INVALIDARG for a height that is not positive
    /// or that the figure cannot take, E_FAIL without a template figure; nothing changes then.
    static HRESULT BoneVariationwithHeight(HumanData* data, double height, double age, double gender);
    /// Gives the bones back the kept lengths (ZYRRTHuman::ComputeInitBoneLengths). S_FALSE when none are kept or they
    /// are the lengths of now.
    static HRESULT InitHumanBoneConfig(HumanData* data);
};
