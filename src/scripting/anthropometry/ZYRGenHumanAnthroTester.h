// For the system's developers (InternalZK): a panel, built by the twin
// resources/webapps/ZYRVivoExpHumanUICmd/ZYRGenHumanAnthroTester.js, that regrows the human in work to the survey's
// stature at a percentile, age and gender, restores or keeps its bone lengths, and shows its height, weight and bones.
#pragma once

#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRGenHumanAnthroTester : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(ZYRGenHumanAnthroTester, ZYRHumanCmdTemplate);

    ZYRGenHumanAnthroTester(ZYRCommand* father, const ZYRString& name);
    ZYRGenHumanAnthroTester();

    // For scripts. The updates answer 0, and change nothing without a human actor.

    int UpdatePercentile(double percentile);
    int UpdateAge(double age);
    int UpdateGender(double gender);
    int RestoreInitHumanBoneConfig();
    int GetNewInitHumanBoneConfig();
    /// {"height": metres, "weight": kilograms}, or empty without a human.
    std::string GetHumanIdStatus();
    /// {"bones": [name...]}, or empty without a human.
    std::string GetHumanSkeletonBoneNameList();
    /// Does nothing.
    std::string SetHumanSkeletonBoneScale(const std::string& unused);

    double GetPercentile() const { return _percentile; }
    double GetAge() const { return _age; }
    double GetGender() const { return _gender; }

private:
    /// With a human actor: stores the value, then regrows the bones.
    int Update(double& member, double value);

    double _percentile = 95.0;
    double _age = 20.0;
    double _gender = 1.0;
};
