// The posing section's control for several joints. Each slider shows the mean share of their ranges that the joints
// use, and moving it puts them all at the same share.
#pragma once

#include "posing/panel/BoneSlidersCmd.h"

class ZYRHumanBonesManipCmd : public BoneSlidersCmd {
    ZYR_COMPONENT(ZYRHumanBonesManipCmd, ZYRCommand);

    struct Percentage {
        /// From -100 to 100.
        int value = 0;
        /// All joints are at that value, not just their mean.
        bool consistent = true;
    };

    explicit ZYRHumanBonesManipCmd(ZYRIMovable* movable) : BoneSlidersCmd("BonesManip", movable) {}

    void Initialize(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container, JointList bones);
    /// With `recompute`, reads the percentages from the joints; but not during a drag, when the handle would jump.
    void UpdateUIFromBones(bool recompute);

    /// A percentage is of the limit on the angle's side, or of a half turn while the limits are off.
    static PerDegree<Percentage> GetFAPAnglesPercentage(const JointList& joints);
    /// True when every joint took its angles.
    static bool SetFAPAnglesPercentage(const JointList& joints, const PerDegree<Percentage>& percentages);

private:
    bool ReportsPassively() const override { return false; }
    void Turn(Degree degree, int percent) override;
    void MarkBonesAtLimits() override;

    void ShowLimits(Degree degree) const;
    void ShowPercentage(Degree degree) const;

    PerDegree<Percentage> _percentages;
};
