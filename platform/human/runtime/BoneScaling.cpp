/*
 * Resizes bones by rewriting the translation of each listed joint's local matrix, then refreshes
 * the skin once after the loop.
 */
#include "human/runtime/BoneScaling.h"

#include <cmath>

#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"

HRESULT HanBoneScaling::ApplyBoneScaling(HumanData* data) {
    if (!data || !data->valid || !data->human) return E_FAIL;
    for (const auto& [name, entry] : data->human->boneScales) {
        ZYRRTHumanSkeletonJoint* joint = data->skeleton->GetJoint(name);
        if (!joint || !std::isfinite(entry.scale) || entry.scale <= 0) continue;
        ZYRMathTransformation local = joint->GetJointLMatrix();
        // Scaling starts from the T-pose offset, so repeated calls do not compound: 100 at factor
        // 1.2 gives 120 each time.
        local.SetVector(joint->ComputeTPoseJointLMatrix().GetVector() * entry.scale);
        joint->SetJointLMatrix(local);
    }
    data->human->UpdateSkinningVisu();
    return S_OK;
}
