// The anthropometry tester, in a developers' build: it regrows the human to the survey's statures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

constexpr const char* kTester = "ZYRGenHumanAnthroTesterHdr";

// The switch is read once, at load: it must be set before anything asks.
const bool kSwitched = setenv("InternalZK", "1", 1) == 0;

// Every test here starts from a human that is selected with the tester's panel open on it. The
// helpers read the live figure afresh at each call, so a value taken before an edit can be held
// against one taken after it.
class AnthroTester : public PosingDriver<Journey> {
protected:
    // The human has to exist and be selected before the header is pressed. kSwitched holds whether
    // setenv succeeded (it returns 0 then); if it did not, the fatal assertion ends the set-up and
    // the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(kSwitched);
        Launch(1600, 1000);
        AddHuman();
        Editor()->Select(occurrence->GetPath());
        Settle();
        PressHeader(kTester);
        Advance(0.2);
    }
    /// The skin's height, in millimetres.
    double SkinHeight() const {
        // Only the first skinned mesh is measured, by the lowest and highest z of its positions.
        // It must have at least one position, as minmax has no result for an empty range.
        const auto positions = human->human->GetSkinnedMeshes().front()->GetSkinnedPositions();
        const auto [low, high] = std::ranges::minmax(positions, {}, [](const ZYRMathPointf& p) { return p.z; });
        return high.z - low.z;
    }
    // A snapshot of the T-pose local matrix of every joint, in the order of listJoints. The test
    // compares snapshots with ==, without tolerance, so a restore has to give back the very same
    // numbers.
    std::vector<ZYRMathTransformation> Lengths() const {
        std::vector<ZYRMathTransformation> rest;
        for (const ZYRRTHumanSkeletonJoint* joint : Skeleton().listJoints)
            rest.push_back(joint->ComputeTPoseJointLMatrix());
        return rest;
    }
};

TEST_F(AnthroTester, APercentileRegrowsTheFigureAndRestoreGivesItsBonesBack) {
    ASSERT_TRUE(IsShown("AnthroTesterPanel"));
    Screenshot("anthro-tester");
    EXPECT_EQ(Text("AnthroTesterPanel"), "Anthropometry Tester");
    EXPECT_EQ(Text("GenderLabel"), "Gender (1 man, 0 woman)");
    EXPECT_EQ(Text("RecomputeBtn"), "Recompute");
    EXPECT_EQ(std::stod(Text("Percentile")), 95.0);
    EXPECT_EQ(std::stod(Text("Age")), 20.0);
    EXPECT_EQ(std::stod(Text("Gender")), 1.0);
    std::vector<std::string> names;
    for (const ZYRRTHumanSkeletonJoint* joint : Skeleton().listJoints) names.push_back(joint->GetName());
    EXPECT_EQ(RowTexts("BoneList"), names) << "a list of every joint";

    const std::vector<ZYRMathTransformation> atStart = Lengths();
    const double skinAtStart = SkinHeight();
    const double headAtStart = PositionOf(JointId::Head).z;
    Type("Percentile", "5");
    Settle();
    // The runtime's 5th-percentile man of 20: the gender of 1.0 goes to it as it is.
    const double stature = HumanAnthro::ComputeWHOHeight(5, 20, 1);
    // ComputeHeight is in metres and the stature in millimetres, hence the factor. The skeleton
    // may differ by 1 % and the skin by 2 %: for a stature of 1600 mm that is 16 mm and 32 mm.
    EXPECT_NEAR(Skeleton().ComputeHeight() * 1000, stature, stature * 0.01);
    EXPECT_NEAR(SkinHeight(), stature, stature * 0.02);
    EXPECT_LT(SkinHeight(), skinAtStart - 50);
    EXPECT_LT(PositionOf(JointId::Head).z, headAtStart - 50) << "the joints move, not only the number";
    char height[32];
    std::snprintf(height, sizeof height, "%.3f", Skeleton().ComputeHeight());
    // rfind from position 0 that returns 0 is a test of the prefix: the height must be there with
    // three decimals, while the weight's value after it is left open.
    EXPECT_EQ(Text("AnthroStatus").rfind("Height " + std::string(height) + " m · weight ", 0), 0u)
        << Text("AnthroStatus");

    Click("RestoreBtn");
    EXPECT_EQ(Lengths(), atStart) << "every bone is back";
    EXPECT_NEAR(SkinHeight(), skinAtStart, 1e-3);

    Type("Percentile", "50");
    // Taken before Recompute is clicked. Above, Restore led back to the lengths at the start;
    // after the click it must lead back to these of the 50th percentile instead.
    const std::vector<ZYRMathTransformation> recomputed = Lengths();
    Click("RecomputeBtn");
    Type("Percentile", "20");
    // The lengths must really have changed, or the comparison after the restore would hold without
    // any restoring.
    EXPECT_NE(Lengths(), recomputed);
    Click("RestoreBtn");
    EXPECT_EQ(Lengths(), recomputed) << "the recomputed lengths come back";
}

}  // namespace
