/*
 * Tests how bone lengths are measured from the movement of two tracked hands, and how repeated
 * estimates are judged. One hand is held still while the other swings about a joint; seen from the
 * still hand, the swinging one moves on a sphere whose radius is the length. The estimator takes
 * sample lists and appends to lists of points and results that the caller keeps between calls. The
 * consensus functions then decide whether the results agree and which one to use. A further test
 * covers the thread wrapper, which runs a function on data given to it as a raw pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/Threads.h"
#include "headset/BoneLengthEstimation.h"
#include "immersive/CalibrationConsensus.h"

namespace {

using Samples = ZYRRTHumanIVBoneLengthEstimation::Samples;

/// The still hand turns slowly and walks a little, as the user's body does; the other swings to and fro on a sphere
/// of `radius` about a point fixed in the still hand's frame, with `noise` millimetres of jitter.
struct Swing {
    Samples still, moving;
};
Swing MakeSwing(double radius, std::size_t count, double noise = 0, unsigned seed = 1) {
    // The fixed seed makes a noisy swing the same in every run.
    std::mt19937 random(seed);
    // The distribution requires a positive deviation, so 1 stands in when there is no noise;
    // nothing is drawn from it then.
    std::normal_distribution<double> jitter(0, noise > 0 ? noise : 1);
    Swing swing;
    const ZYRMathPoint centreInStill(120, -40, 300);
    for (std::size_t i = 0; i < count; ++i) {
        // Sixty samples make a second, so 300 samples are a swing of five seconds.
        const double t = double(i) / 60;
        const ZYRMathTransformation still =
            ZYRMathTransformation(ZYRMathVector(200 + 0.5 * t, 1000, -300)) *
            ZYRMathTransformation(ZYRMath3x3Matrix::Rotation(ZYRMathVector(0, 0, 1), 0.01 * t));
        // The arc sine of a sine is a triangle wave, here between -pi/2 and pi/2, so the hand
        // moves at an even pace and turns at the ends. The two different rates spread the path
        // over the sphere; a single arc would not fix its radius.
        const double yaw = std::asin(std::sin(t * 6.0)), pitch = 0.8 * std::asin(std::sin(t * 2.3));
        // This direction has length 1, which puts the point at exactly the radius from the centre.
        ZYRMathVector direction(std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), std::sin(pitch));
        ZYRMathPoint at = centreInStill + direction * radius;
        if (noise > 0) at = at + ZYRMathVector(jitter(random), jitter(random), jitter(random)) * noise;
        swing.still.push_back(still);
        // The point is known in the still hand's frame, and multiplying by that hand's pose brings
        // it into the room. The estimator has to undo this to find the sphere again.
        swing.moving.push_back(still * ZYRMathTransformation(at.AsVector()));
    }
    return swing;
}

Samples Standing(const ZYRMathPoint& at, std::size_t count) {
    return Samples(count, ZYRMathTransformation(at.AsVector()));
}

}  // namespace

TEST(BoneLengthEstimation, MeasuresTheRadiusOfASwingInTheStillHandsFrame) {
    const ZYRRTHumanIVBoneLengthEstimation estimation;
    for (const double radius : {95.0, 370.0, 626.0}) {
        const Swing swing = MakeSwing(radius, 300);
        std::vector<ZYRMathPoint> points;
        std::vector<EstimationResult> results;
        estimation.EstimateBoneLength(swing.moving, swing.still, points, results);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results[0].value, radius, 1e-6);
        EXPECT_LT(results[0].quality, 1e-6);
        EXPECT_EQ(points.size(), 300u);

        // Later calls take the kept points, and dropped samples drop their points too.
        const Swing longer = MakeSwing(radius, 320);
        estimation.EstimateBoneLength(longer.moving, longer.still, points, results);
        // Each successful call appends a result, so the second estimate is at index 1.
        EXPECT_NEAR(results[1].value, radius, 1e-6);
        estimation.EstimateBoneLength(Samples(swing.moving.begin(), swing.moving.begin() + 200),
                                      Samples(swing.still.begin(), swing.still.begin() + 200), points, results);
        EXPECT_EQ(points.size(), 200u);
    }
    // A noisy swing is still measured within a millimetre or two, with a worse quality.
    const Swing noisy = MakeSwing(370, 600, 3);
    std::vector<ZYRMathPoint> points;
    std::vector<EstimationResult> results;
    estimation.EstimateBoneLength(noisy.moving, noisy.still, points, results);
    EXPECT_NEAR(results[0].value, 370, 2);
    EXPECT_GT(results[0].quality, 1);

    // Too few samples, or none moving, give nothing.
    points.clear();
    results.clear();
    estimation.EstimateBoneLength(Standing({0, 0, 0}, 5), Standing({0, 0, 0}, 5), points, results);
    // Fifty samples would be enough, but all their points coincide and do not determine a sphere.
    estimation.EstimateBoneLength(Standing({0, 0, 0}, 50), Standing({9, 9, 9}, 50), points, results);
    EXPECT_TRUE(results.empty());
}

TEST(BoneLengthEstimation, TellsWhichHandIsStillAndHowFarTheStillOneStrayed) {
    const ZYRRTHumanIVBoneLengthEstimation estimation;
    const Swing swing = MakeSwing(370, 100);
    const Samples still = Standing({0, 0, 0}, 100);
    EXPECT_EQ(estimation.GetStillState(still, swing.moving), ZYRRTHumanIVBoneLengthEstimation::FirstStill);
    EXPECT_EQ(estimation.GetStillState(swing.moving, still), ZYRRTHumanIVBoneLengthEstimation::SecondStill);
    EXPECT_EQ(estimation.GetStillState(swing.moving, swing.moving), ZYRRTHumanIVBoneLengthEstimation::NoneStill);
    // The hands are 1500 apart and both count as still: each is judged by its own movement, not by
    // its distance from the other.
    EXPECT_EQ(estimation.GetStillState(still, Standing({1500, 0, 0}, 100)),
              ZYRRTHumanIVBoneLengthEstimation::BothStill);
    // Neither hand moves, but 24 samples are too few to call any hand still.
    EXPECT_EQ(estimation.GetStillState(Standing({0, 0, 0}, 24), Standing({0, 0, 0}, 24)),
              ZYRRTHumanIVBoneLengthEstimation::NoneStill);

    Samples strayed = still;
    strayed.push_back(ZYRMathTransformation(ZYRMathVector(0, 16, 0)));
    strayed.push_back(ZYRMathTransformation(ZYRMathVector(0, 4, 0)));
    // The count selects the latest samples, and the sample just before them is the reference. For
    // 2 the reference is at 0 and the farthest sample at 16. For 1 the reference is the sample at
    // 16 and the last one at 4, which gives 12. The flag is true when the still hand is the second
    // argument.
    EXPECT_DOUBLE_EQ(estimation.StillSegVariationTest(swing.moving, strayed, 2, true), 16);
    EXPECT_DOUBLE_EQ(estimation.StillSegVariationTest(strayed, swing.moving, 1, false), 12);
    EXPECT_EQ(estimation.StillSegVariationTest(swing.moving, strayed, 0, true), 0);
    // A movement since the first sample strays from where the hand stood at its start.
    EXPECT_DOUBLE_EQ(estimation.StillSegVariationTest(swing.moving, strayed, strayed.size(), true), 16);
    // A count larger than the list is limited, so the first sample stays the reference.
    EXPECT_DOUBLE_EQ(estimation.StillSegVariationTest(swing.moving, strayed, strayed.size() + 5, true), 16);

    // The lists differ in length, 100 against 60, and are accepted. Hands that do not move at all
    // give a quality of 0, the best one.
    const EstimationResult spread = estimation.EstimateShoulderLength(still, Standing({1595, 0, 0}, 60));
    EXPECT_DOUBLE_EQ(spread.value, 1595);
    EXPECT_DOUBLE_EQ(spread.quality, 0);
}

TEST(Threads, RunsTheFunctionOnAThreadOfItsOwnAndReportsItsEnd) {
    struct Data {
        std::thread::id where;
        int value = 0;
    } data;
    // The thread gets only a pointer, so the data must live until the thread has ended; Join at
    // the end of the test makes sure of that.
    ZYRThreads thread("EstimateBoneLengthThread", &data);
    EXPECT_EQ(thread.Run(), E_FAIL);  // no function yet
    thread.SetFunction([](void* raw) {
        auto& data = *static_cast<Data*>(raw);
        data.where = std::this_thread::get_id();
        data.value = 42;
        return 7;
    });
    ASSERT_EQ(thread.Run(), S_OK);
    EXPECT_EQ(thread.Run(), E_FAIL);  // once
    while (thread.IsRunning()) std::this_thread::yield();
    EXPECT_EQ(data.value, 42);  // seen whole once it no longer runs
    EXPECT_TRUE(data.where != std::this_thread::get_id());
    EXPECT_EQ(thread.Join(), 7);
}

TEST(Consensus, SevenAgreeingEstimatesAreStableAndTheLatestOfTheMostAgreedWins) {
    const auto results = [](std::initializer_list<double> values) {
        std::vector<EstimationResult> list;
        for (const double value : values) list.push_back({value, 0, {}});
        return list;
    };
    // The value 95.0 has six others within 1.0 of it. They need not all agree with each other:
    // 94.1 and 95.9 are 1.8 apart.
    EXPECT_TRUE(Calibration::IsStable(results({95.2, 95.0, 95.9, 94.1, 95.0, 95.5, 95.1}), 6, 1.0));
    EXPECT_FALSE(Calibration::IsStable(results({95.0, 95.0, 95.9, 94.1, 95.0, 95.5}), 6, 1.0));  // six
    // Here 99.0 is far off and 94.0 is exactly 1.0 from 95.0, so too few agree.
    EXPECT_FALSE(Calibration::IsStable(results({99.0, 95.0, 95.9, 94.0, 95.0, 95.5, 95.1}), 6, 1.0));
    // One stray value does no harm as long as enough of the others agree.
    EXPECT_TRUE(Calibration::IsStable(results({80, 95.0, 95.9, 94.1, 95.0, 95.5, 95.1, 95.1}), 6, 1.0));

    // Both 500.6 and 500.9 have three others within 1.0, and the later of the two wins.
    EXPECT_EQ(Calibration::GetConsensus(results({500.0, 500.6, 501.5, 503.0, 500.9}), 1.0).value, 500.9);
    // Now 500.6 has only two others near it, which is not enough, so the latest estimate is taken
    // although nothing agrees with it.
    EXPECT_EQ(Calibration::GetConsensus(results({500.0, 500.6, 501.5, 503.0}), 1.0).value, 503.0);
    // Strictly within: 1.0 apart does not agree.
    EXPECT_EQ(Calibration::GetConsensus(results({10, 11, 20, 30, 40}), 1.0).value, 40);
}
