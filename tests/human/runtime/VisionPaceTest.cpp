// The pace of the vision pictures during a motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "human/runtime/VisionRefresh.h"

namespace {

/// The gaps between the pictures shown during a motion with these frame intervals, each frame changing twice, when
/// a picture takes `cost` seconds to show.
std::vector<double> Gaps(const std::vector<double>& intervals, double seconds, double cost) {
    VisionPace pace;
    std::vector<double> shown;
    double now = 10;
    for (std::size_t frame = 0; now < 10 + seconds; ++frame) {
        for (const double step : {0.0, 0.0005}) {
            if (pace.Change(now + step)) {
                // Sent receives both the start and the end of showing, so the pace can tell the
                // cost of a picture from the wait between two.
                pace.Sent(now + step, now + step + cost);
                shown.push_back(now + step + cost);
                // Showing a picture holds up the motion, so its cost is added to the clock before
                // the next frame.
                now += cost;
            }
        }
        now += intervals[frame % intervals.size()];
    }
    std::vector<double> gaps;
    for (std::size_t i = 1; i < shown.size(); ++i) gaps.push_back(shown[i] - shown[i - 1]);
    return gaps;
}

TEST(VisionPace, AMotionGetsAPictureAtLeastEveryPeriodAndNotMuchMoreOften) {
    struct Case {
        const char* name;
        std::vector<double> intervals;
        double cost;
    };
    const Case cases[] = {
        {"steady frames", {0.016}, 0},
        {"slow frames", {0.045}, 0},
        {"uneven frames", {0.010, 0.030, 0.012, 0.028}, 0},
        {"slow pictures", {0.016}, 0.05},
    };
    for (const Case& c : cases) {
        const std::vector<double> gaps = Gaps(c.intervals, 3, c.cost);
        // Gaps of at most 0.2 s over 3 s make about 15 pictures; fewer would leave the loop below
        // with little to check.
        ASSERT_GT(gaps.size(), 10u) << c.name;
        const double longest = *std::ranges::max_element(c.intervals);
        for (const double gap : gaps) {
            EXPECT_LE(gap, 0.2 + 1e-9) << c.name;
            // A picture can only go out on a frame, so it may come early by up to two of the
            // longest intervals: with frames of 0.045 s, gaps down to 0.11 s pass.
            EXPECT_GT(gap, 0.2 - 2 * longest) << c.name << ": a slow picture does not make them come more often";
        }
    }
}

TEST(VisionPace, TheFirstChangeAfterAPauseSendsAtOnce) {
    VisionPace pace;
    EXPECT_TRUE(pace.Change(1));
    pace.Sent(1, 1);
    EXPECT_FALSE(pace.Change(1.016));
    EXPECT_FALSE(pace.Change(1.0165)) << "the same frame";
    EXPECT_TRUE(pace.Change(3));
    pace.Sent(3, 3);
    // Two idle seconds earn no extra pictures: 0.05 s after the last one is still too soon.
    EXPECT_FALSE(pace.Change(3.05)) << "a pause leaves no pace behind";
}

}  // namespace
