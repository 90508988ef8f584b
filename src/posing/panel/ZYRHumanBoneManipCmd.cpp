/*
 * Shows one joint's angles in whole degrees and turns the joint as a slider moves. Turn applies
 * the slider's value, held inside the joint's range, and remembers whether it had to be held back;
 * MarkBonesAtLimits then relies on that memory, so it must come after Turn.
 */
#include "posing/panel/ZYRHumanBoneManipCmd.h"

#include <cmath>

#include "PrivateInterfaces/HanDlgServices.h"
#include "human/plm/HanPLMServices.h"
#include "human/skeleton/Skeleton.h"
#include "posing/panel/ZYRHumanPosingSectionCtl.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

namespace {

/// How far inside a limit a slider leaves the joint, in radians.
constexpr double kLimitMargin = 0.001;
constexpr PerDegree<int> kManipulationModes{.flexion = 3, .abduction = 2, .pronation = 1};

// The sight test comes first, so a sight joint gets its own titles whether or not it has a twin.
std::string_view TitleSuffixOf(const ZYRRTHumanSkeletonJoint& joint) {
    if (joint.sightIndex >= 0) return "_Sight";
    return joint.GetSymetricJoint() ? "" : "_No_Sym";
}

// Brings the angle to between -180 and 180 degrees, then rounds to the nearest whole one, halves
// upwards: 350 gives -10, 12.5 gives 13 and -12.5 gives -12.
int ToWholeDegrees(double angle) {
    return static_cast<int>(std::floor(std::remainder(ToDegrees(angle), 360) + 0.5));
}

// None and several selected bones are both refused, with the same message.
ZYRRTHumanSkeletonJoint* TheSelectedBone(HumanData* human) {
    const JointList selected = HanPLMServices::GetBonesFromCSO(human, false);
    if (selected.size() == 1) return selected.front();
    HanDlgServices::showPopupError("No bone selected", "Select in the tree (F3) a bone feature to manipulate.");
    return nullptr;
}

}  // namespace

void ZYRHumanBoneManipCmd::Initialize(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container,
                                      ZYRRTHumanSkeletonJoint* joint, bool pair) {
    HAN_REQUIRE(section && container);
    if (!joint) joint = TheSelectedBone(section->GetHumanData());
    if (!joint) return;

    _pair = pair;
    Bind(section, container, {joint}, {"posing_bone", TitleSuffixOf(*joint), "ZYRHumanGlobalEditionPanelView"});
    UpdateUIFromBone();
}

void ZYRHumanBoneManipCmd::UpdateUIFromBone() {
    // Nothing is bound before Initialize, or after a Bind that failed, and then there are no rows
    // to fill.
    if (GetBones().empty()) return;
    const ZYRRTHumanSkeletonJoint& bone = *GetBones().front();
    const PerDegree<double> angles = bone.GetFAPAngles();
    for (const Degree degree : kDegrees) {
        const Row& row = GetRow(degree);
        const int value = ToWholeDegrees(angles[degree]);
        row.limitSwitch->SetCheckState(bone.IsLimitsEnabled(degree));
        row.slider->SetValue(value);
        row.value->SetText(std::to_string(value) + PosingText("Degree_sigle"));
    }
}

void ZYRHumanBoneManipCmd::Turn(Degree degree, int degrees) {
    ZYRRTHumanSkeletonJoint& bone = *GetBones().front();
    const AngleRange range = bone.GetRange(degree);  // It bounds the slider even while the limits are off.
    double angle = ToRadians(degrees);
    _clamped = angle < range.low || angle > range.high;
    // In a range of -30 to 45 degrees, a slider at 60 leaves the joint 0.001 radians short of 45.
    if (_clamped) angle = angle > 0 ? range.high - kLimitMargin : range.low + kLimitMargin;

    bone.GetSkeleton()->manipulationMode = kManipulationModes[degree];
    // The slider gives an absolute angle but AddAngle takes a change: a bone at 20 degrees with
    // the slider at 35 is turned by 15.
    bone.AddAngle(degree, angle - bone.GetFAPAngles()[degree]);
}

void ZYRHumanBoneManipCmd::MarkBonesAtLimits() {
    ZYRRTHumanSkeletonJoint& bone = *GetBones().front();
    bone.failedToLimits = _clamped;
    // Symmetry does not ensure a twin, so the pointer is tested too.
    if (_clamped && IsSymmetric() && bone.GetSymetricJoint()) bone.GetSymetricJoint()->failedToLimits = true;
}
