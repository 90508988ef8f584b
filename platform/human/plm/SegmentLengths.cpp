/*
 * Measures a human's segments as distances between the origins of joint rest frames, so posing
 * does not alter them. The hand, forearm and arm are read on the right side only.
 */
#include "human/plm/SegmentLengths.h"

#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"

namespace {

using namespace JointId;

ZYRMathPoint At(const ZYRRTHuman& human, int joint) {
    return human.GetSkeleton()->GetRestFrames()[joint].GetOrigin();
}

double Between(const ZYRRTHuman& human, int from, int to) {
    return (At(human, to) - At(human, from)).Norm();
}

}  // namespace

namespace HanIVServices {

double ComputeHumanBoneLength_Height(const ZYRRTHuman& human) {
    // The skeleton gives its height in metres, while the results here are in millimetres.
    return human.GetSkeleton()->ComputeHeight() * 1000;
}

double ComputeHumanBoneLength_Hand(const ZYRRTHuman& human) {
    return Between(human, Right(Hand), Right(Middle1));
}

double ComputeHumanBoneLength_ForeArm(const ZYRRTHuman& human) {
    return Between(human, Right(Forearm), Right(Hand));
}

double ComputeHumanBoneLength_Arm(const ZYRRTHuman& human) {
    // Sums the two segments instead of measuring shoulder to wrist directly, so a bend at the
    // elbow in the rest frames does not shorten the arm.
    return Between(human, Right(UpperArm), Right(Forearm)) + ComputeHumanBoneLength_ForeArm(human);
}

double ComputeHumanBoneLength_Shoulder(const ZYRRTHuman& human) {
    // Plain UpperArm is the left joint.
    return Between(human, UpperArm, Right(UpperArm));
}

std::array<double, 5> GetOriginalLengths(const ZYRRTHuman& human) {
    return {human.GetRecipe().scale, ComputeHumanBoneLength_Hand(human), ComputeHumanBoneLength_ForeArm(human),
            ComputeHumanBoneLength_Arm(human), ComputeHumanBoneLength_Shoulder(human)};
}

}  // namespace HanIVServices
