// The posing section's control for one joint, or for a joint and its twin: its three angles, in whole degrees.
#pragma once

#include "posing/panel/BoneSlidersCmd.h"

class ZYRHumanBoneManipCmd : public BoneSlidersCmd {
    ZYR_COMPONENT(ZYRHumanBoneManipCmd, ZYRCommand);

    explicit ZYRHumanBoneManipCmd(ZYRIMovable* movable) : BoneSlidersCmd("BoneManip", movable) {}

    /// A null joint stands for the one that is selected. With `pair`, its twin follows even while symmetry is off.
    void Initialize(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container, ZYRRTHumanSkeletonJoint* joint, bool pair);
    void UpdateUIFromBone();

private:
    bool IsSymmetric() const override { return _pair || BoneSlidersCmd::IsSymmetric(); }
    bool ReportsPassively() const override { return true; }
    void Turn(Degree degree, int degrees) override;
    void MarkBonesAtLimits() override;

    bool _pair = false;
    bool _clamped = false;
};
