/*
 * Checks the arithmetic of the playhead without any window: where a step or a jump lands, which
 * percentage it shows, and whether playing goes on.
 */
#include <gtest/gtest.h>

#include "panels/HanPlayhead.h"

namespace {

using enum PlayerLoopMode;

TEST(Playhead, MeetsTheEndsAsItsLoopModeSays) {
    // Once stops on the end. Loop carries a forward overshoot along, 9.9 + 0.5 = 10.4 to 0.4, but
    // in reverse lands on 10. BackAndForth takes the whole step again from the end it met, 10 -
    // 0.5 = 9.5, held within the range when the step is longer. An unknown mode acts as Once.
    const struct {
        PlayerLoopMode mode;
        float from;
        float step;  ///< Negative in reverse.
        float position;
        int percent;
        bool reverse;
        bool goesOn;
    } cases[] = {
        {Once, 3, 0.46f, 3.46f, 35, false, true},
        {Once, 9.8f, 0.5f, 10, 100, false, false},
        {Once, 0.2f, -0.5f, 0, 0, true, false},
        {Loop, 9.9f, 0.5f, 0.4f, 4, false, true},
        {Loop, 0.2f, -0.5f, 10, 100, true, true},
        {BackAndForth, 9.8f, 0.5f, 9.5f, 95, true, true},
        {BackAndForth, 0.2f, -0.5f, 0.5f, 5, false, true},
        {BackAndForth, 5, 25, 0, 0, true, true},
        {BackAndForth, 5, -25, 10, 100, false, true},
        {PlayerLoopMode(7), 9.8f, 0.5f, 10, 100, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(row.mode) << " from " << row.from << " by " << row.step);
        // Speed and frame duration cancel out, so the time passed to Advance equals the step in
        // frames.
        HanPlayhead head{.lastIndex = 10,
                         .frameDuration = 2,
                         .speed = 2,
                         .loopMode = row.mode,
                         .reverse = row.step < 0,
                         .position = row.from};
        EXPECT_EQ(head.Advance(std::abs(row.step)), row.goesOn);
        EXPECT_NEAR(head.position, row.position, 1e-5);
        EXPECT_EQ(head.percent, row.percent);
        EXPECT_EQ(head.reverse, row.reverse);
    }
}

TEST(Playhead, JumpsToWholeKeyFrames) {
    HanPlayhead head{.lastIndex = 10};
    // 39 % of 10 is 3.9, which drops to frame 3 while the percentage stays as asked.
    for (const auto& [asked, percent, position] : {std::tuple(39, 39, 3), {150, 100, 10}, {-5, 0, 0}}) {
        head.JumpTo(asked);
        EXPECT_EQ(head.percent, percent);
        EXPECT_EQ(head.position, position);
    }
}

}  // namespace
