/*
 * Generates calibration motions for a body of given measures and checks the resulting samples
 * against the geometry of an arm. A swing must keep the right hand on a sphere around the joint it
 * turns about, and the left hand gets a single sample. The spread pose is checked by height and
 * distance alone.
 */
#include <gtest/gtest.h>

#include "headset/Motions.h"

using namespace Headset;

TEST(CalibrationMotions, OneHandSwingsOnItsSphereWithSharpReversalsWhileTheOtherStaysStill) {
    const MotionBody body;
    // The right shoulder: half a breadth to the side and at shoulder height. Y points up and -Z
    // forward.
    const ZYRMathPoint shoulder(body.HalfBreadth(), body.Shoulder(), 0);
    const ZYRMathVector forward(0, 0, -1);
    // Each centre is the joint that turns, with the arm stretched forward up to it. The radius is
    // what lies beyond that joint, up to the middle of the hand, hence half a hand.
    const std::tuple<Motion, ZYRMathPoint, double> swings[] = {
        {Motion::HandSwing, shoulder + forward * (body.Arm() + body.Forearm()), body.Hand() / 2},
        {Motion::ForearmSwing, shoulder + forward * body.Arm(), body.Forearm() + body.Hand() / 2},
        {Motion::ArmSwing, shoulder, body.Arm() + body.Forearm() + body.Hand() / 2},
    };
    for (const auto& [motion, centre, radius] : swings) {
        const Replay replay = MakeCalibrationMotion(motion, body, RestingHead());
        EXPECT_NEAR(replay.Duration(), kMotionSeconds, 0.05);
        int left = 0;
        std::vector<ZYRMathPoint> right;
        for (const ReplaySample& sample : replay.samples) {
            ASSERT_EQ(sample.kind, ReplaySample::Kind::Controller);
            if (sample.index == 1) ++left;
            if (sample.index == 0) right.push_back(sample.pose->position);
        }
        // One sample is enough for the still hand, as a replayed pose holds until the next one.
        EXPECT_EQ(left, 1);
        // Asserted before the loops below, which would pass without testing much on a nearly empty
        // list.
        ASSERT_GT(right.size(), 100u);
        for (const ZYRMathPoint& point : right) EXPECT_NEAR(Distance(point, centre), radius, 1e-6);
        double longest = 0;
        for (std::size_t i = 1; i < right.size(); ++i) longest = std::max(longest, Distance(right[i], right[i - 1]));
        EXPECT_LT(longest, radius);  // no jumps
        // A reversal: the hand's step turns back within one sample.
        int reversals = 0;
        for (std::size_t i = 2; i < right.size(); ++i) {
            // A negative dot product means that two steps in a row point more than 90 degrees
            // apart.
            if (Dot(right[i] - right[i - 1], right[i - 1] - right[i - 2]) < 0) ++reversals;
        }
        EXPECT_GE(reversals, 6);
    }
}

TEST(CalibrationMotions, ArmsSpreadHoldBothHandsAtShoulderHeightAFullReachApart) {
    const MotionBody body{1800};
    const Replay replay = MakeCalibrationMotion(Motion::ArmsSpread, body, RestingHead());
    ASSERT_EQ(replay.samples.size(), 2u);
    const ZYRMathPoint right = replay.samples[0].pose->position, left = replay.samples[1].pose->position;
    // For a height of 1800 the shoulder is at 0.818 * 1800 = 1472.4.
    EXPECT_NEAR(right.y, 0.818 * 1800, 1e-9);
    EXPECT_NEAR(Distance(right, left), 2 * (body.HalfBreadth() + body.Arm() + body.Forearm() + body.Hand() / 2), 1e-9);
}
