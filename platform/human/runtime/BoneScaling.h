// The bone-scale table of a run-time human applied to its skeleton.
#pragma once

#include "core/Result.h"

struct HumanData;

struct HanBoneScaling {
    /// Gives each joint of the run-time human's bone-scale table its factor times its distance from its father in the
    /// T-pose, keeping its angles; the skin follows. Names that the skeleton lacks, and factors that are not finite
    /// and positive, are passed over.
    static HRESULT ApplyBoneScaling(HumanData* data);
};
