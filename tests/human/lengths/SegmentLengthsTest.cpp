#include "human/plm/SegmentLengths.h"

#include "human/plm/HumanDataRef.h"
#include "support/HumanFixture.h"

using namespace HanIVServices;

namespace {

std::array<double, 5> Measures(const ZYRRTHuman& human) {
    return {ComputeHumanBoneLength_Height(human), ComputeHumanBoneLength_Hand(human),
            ComputeHumanBoneLength_ForeArm(human), ComputeHumanBoneLength_Arm(human),
            ComputeHumanBoneLength_Shoulder(human)};
}

/// The skin's lowest and highest vertex along y, where the arms spread in the T-pose.
std::pair<double, double> SkinSpan(const ZYRRTHuman& human) {
    double least = 1e9, most = -1e9;
    for (const FigureVertex& vertex : human.GetSkinnedMeshes().front()->GetVertices()) {
        least = std::min<double>(least, vertex.position.y);
        most = std::max<double>(most, vertex.position.y);
    }
    return {least, most};
}

}  // namespace

class SegmentLengths : public HumanFixture {};

TEST_F(SegmentLengths, AppliedLengthsAreMeasuredBackAndTheSkinFollows) {
    const ZYRRTHuman& human = *data->human;
    const std::array<double, 5> before = Measures(human);
    EXPECT_GT(before[0], 1500);
    EXPECT_NEAR(before[3], ComputeHumanBoneLength_Arm(human), 1e-9);
    EXPECT_EQ(GetOriginalLengths(human)[0], 1.0);  // the scale comes first
    const auto [left, right] = SkinSpan(human);

    const std::array<double, 5> lengths = {1750, 95, 275, 531, 343};
    ASSERT_EQ(ApplyLengths(data, lengths), S_OK);
    const std::array<double, 5> after = Measures(*data->human);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(after[i], lengths[i], 1) << i;
    // Longer arms and shoulders reach farther out on both sides.
    const auto [newLeft, newRight] = SkinSpan(*data->human);
    const double wider = 2 * (lengths[3] - before[3] + lengths[1] - before[1]) + lengths[4] - before[4];
    EXPECT_NEAR((newRight - newLeft) - (right - left), wider, 0.1 * std::abs(wider) + 5);

    // The lengths before give the figure back; -1 and NaN leave a length alone.
    const std::array<double, 5> original = {1, before[1], before[2], before[3], before[4]};
    ASSERT_EQ(ApplyLengths(data, original), S_OK);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(Measures(*data->human)[i], before[i], 0.5) << i;
    EXPECT_EQ(ApplyLengths(data, {-1, -1, std::nan(""), -1, 0}), S_FALSE);
    EXPECT_EQ(ApplyLengths(nullptr, lengths), E_FAIL);
}
