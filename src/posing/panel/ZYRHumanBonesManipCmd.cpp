/*
 * Converts between the joints' angles and one percentage per degree of freedom, so that joints
 * with different ranges can share a slider. Reading averages the joints' shares and notes whether
 * they agree; writing gives them all the same share. The percentages are kept between calls,
 * because a drag of one slider applies all three.
 */
#include "posing/panel/ZYRHumanBonesManipCmd.h"

#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "human/skeleton/Skeleton.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

namespace {

/// An angle or a limit up to this many radians counts as none.
constexpr double kNegligibleAngle = 0.01;
/// Shares that differ by no more than this agree.
constexpr double kShareTolerance = 0.01;
constexpr int kSolverManipulation = 0;

/// The size of the angle that is 100 percent, on the side of `value`.
double FullAngle(const ZYRRTHumanSkeletonJoint& joint, Degree degree, double value) {
    // Each side has its own scale. In a range of -30 to 90 degrees, 45 is half of 90, or 50
    // percent, and -15 is half of 30, or -50 percent.
    const AngleRange range = joint.GetAllowedRange(degree);
    return value > 0 ? range.high : -range.low;
}

double ShareOf(const ZYRRTHumanSkeletonJoint& joint, Degree degree) {
    const double angle = joint.GetFAPAngles()[degree];
    const double full = FullAngle(joint, degree, angle);
    // The test on the full angle also avoids a division by zero where the range has no room on
    // that side.
    return std::abs(angle) > kNegligibleAngle && full > kNegligibleAngle ? angle / full : 0;
}

// Joints without this degree of freedom do not count; if none has it, the result is a consistent
// 0.
ZYRHumanBonesManipCmd::Percentage MeanPercentage(const JointList& joints, Degree degree) {
    double sum = 0;
    int count = 0;
    bool consistent = true;
    for (const ZYRRTHumanSkeletonJoint* joint : joints) {
        if (!joint->HasDOF(degree)) continue;
        const double share = ShareOf(*joint, degree);
        // Compared with the mean of the joints before it. Shares of 0.50 and 0.52 differ by more
        // than the tolerance, so they give 51 and not consistent.
        if (count > 0 && std::abs(share - sum / count) > kShareTolerance) consistent = false;
        sum += share;
        ++count;
    }
    const double mean = count > 0 ? 100 * sum / count : 0;
    // An angle beyond its range has a share above 1, so the mean is cut to what the slider can
    // show.
    return {static_cast<int>(std::clamp(std::round(mean), -100.0, 100.0)), consistent};
}

}  // namespace

void ZYRHumanBonesManipCmd::Initialize(ZYRHumanPosingSectionCtl* section, ZYRVidCtl* container, JointList bones) {
    Bind(section, container, std::move(bones), {"posing_bones", "", "ZYRHumanPosingSectionCtl"});
    UpdateUIFromBones(true);
}

PerDegree<ZYRHumanBonesManipCmd::Percentage> ZYRHumanBonesManipCmd::GetFAPAnglesPercentage(const JointList& joints) {
    PerDegree<Percentage> percentages;
    for (const Degree degree : kDegrees) percentages[degree] = MeanPercentage(joints, degree);
    return percentages;
}

bool ZYRHumanBonesManipCmd::SetFAPAnglesPercentage(const JointList& joints, const PerDegree<Percentage>& percentages) {
    bool allTaken = true;
    for (ZYRRTHumanSkeletonJoint* joint : joints) {
        PerDegree<double> angles;
        for (const Degree degree : kDegrees) {
            const double share = percentages[degree].value / 100.0;
            if (joint->HasDOF(degree)) angles[degree] = share * FullAngle(*joint, degree, share);
        }
        // The call stands on the right of &=, which does not short-circuit, so the remaining
        // joints are still set after one has refused.
        allTaken &= joint->SetFAPAngles(angles.flexion, angles.abduction, angles.pronation, true);
    }
    return allTaken;
}

void ZYRHumanBonesManipCmd::UpdateUIFromBones(bool recompute) {
    if (GetBones().empty()) return;
    // During a drag the values from the last Turn stay, and the widgets are refreshed from them.
    if (recompute && !IsDragging()) _percentages = GetFAPAnglesPercentage(GetBones());
    for (const Degree degree : kDegrees) {
        ShowLimits(degree);
        ShowPercentage(degree);
    }
}

// A plain state needs all bones to agree: with limits on two bones of three, the box is mixed. The
// caller has already ruled out an empty list.
void ZYRHumanBonesManipCmd::ShowLimits(Degree degree) const {
    const auto limited = std::ranges::count_if(
        GetBones(), [degree](const auto* bone) { return bone->IsLimitsEnabledEvenIfNoDOF(degree); });
    auto* checkBox = Cast<ZYRVidCtlCheckBox>(GetRow(degree).limitSwitch.Get());
    HAN_REQUIRE(checkBox);
    if (limited == 0 || limited == std::ssize(GetBones())) {
        checkBox->SetCheckState(limited > 0);
    } else {
        checkBox->SetMixedState(true);
    }
}

void ZYRHumanBonesManipCmd::ShowPercentage(Degree degree) const {
    const auto [value, consistent] = _percentages[degree];
    const std::string marker = consistent ? "consistent_sigle" : "notconsistent_sigle";
    GetRow(degree).slider->SetValue(value);
    GetRow(degree).value->SetText(PosingText(marker + "_begin") + std::to_string(value) + PosingText(marker + "_end") +
                                  PosingText("Percentage_sigle"));
}

// Only one value changes, but all three are applied. Bones at 40 and 60 percent of abduction
// therefore both go to 50 when the flexion slider moves, which is why each degree is marked
// consistent.
void ZYRHumanBonesManipCmd::Turn(Degree degree, int percent) {
    _percentages[degree].value = percent;
    for (const Degree each : kDegrees) _percentages[each].consistent = true;
    GetBones().front()->GetSkeleton()->manipulationMode = kSolverManipulation;
    SetFAPAnglesPercentage(GetBones(), _percentages);
}

void ZYRHumanBonesManipCmd::MarkBonesAtLimits() {
    for (ZYRRTHumanSkeletonJoint* bone : GetBones()) {
        for (const Degree degree : kDegrees) {
            if (_percentages[degree].value == 100 && bone->IsLimitsEnabled(degree)) bone->failedToLimits = true;
        }
    }
}
