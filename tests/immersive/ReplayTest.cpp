/*
 * Parses replay texts and files and checks the samples, their order and the errors. A good text
 * yields a replay whose samples are applied one after another to a State, which shows that the ids
 * reach the right fields. A bad one yields no replay at all, but a reason and the number of the
 * line. Files that cannot be read are reported in the same way.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/Files.h"
#include "headset/Replay.h"
#include "support/TestEnvironment.h"

using namespace Headset;
using Kind = ReplaySample::Kind;

TEST(Replay, ReadsEverySampleAndOrdersThemByTime) {
    // The head's sample is written first but has the latest time, which puts the sorting to the
    // test.
    const ReplayParse parse = ParseReplay(
        "# a swing\n"
        "0.5 head 0 1600 0 2 0 0 0   # not normalised\n"
        "0 controller left 10 20 30 1 0 0 0\n"
        "0 tracker 3 1 2 3 1 0 0 0\n"
        "0.1 tracker 3 absent\n"
        "\n"
        "0.2 analog 12 1\r\n"
        "0.2 button 4 1\n"
        "0.3 touch right 1\n"
        "0.3 connected 0\n"
        "0.3 tracked 1\n"
        "0.4 primary left\n"
        "0.4 users 2");
    ASSERT_TRUE(parse.replay) << parse.error.reason;
    const auto& samples = parse.replay->samples;
    // The comment line and the blank line yield no sample, and a carriage return or a comment
    // behind the values does no harm.
    ASSERT_EQ(samples.size(), 11u);
    // Both samples have the time 0 and keep the order in which they were written. Index 1 is the
    // left controller.
    EXPECT_EQ(samples[0].Channel(), std::pair(Kind::Controller, 1u));
    EXPECT_EQ(samples[1].Channel(), std::pair(Kind::Tracker, 3u));
    EXPECT_FALSE(samples[2].pose);
    EXPECT_EQ(samples.back().kind, Kind::Head);
    // The rotation was given as 2 0 0 0 and is scaled to unit length while parsing.
    EXPECT_DOUBLE_EQ(samples.back().pose->orientation.w, 1);
    EXPECT_DOUBLE_EQ(parse.replay->Duration(), 0.5);

    State state;
    // Later samples override earlier ones, so the order matters: tracker 3 gets a pose at 0 s and
    // loses it at 0.1 s.
    for (const ReplaySample& sample : samples) sample.ApplyTo(state);
    EXPECT_EQ(state.controllers[Hand::Left].position, ZYRMathPoint(10, 20, 30));
    // The text counts trackers from 1 and the state from 0, so this is tracker 3.
    EXPECT_FALSE(state.trackers[2]);
    EXPECT_EQ(state.AnalogValue(Analog::LeftTrigger), 1.0);
    EXPECT_EQ(state.ButtonState(Button::RightTrigger), 1);
    EXPECT_TRUE(state.touched[Hand::Right]);
    EXPECT_FALSE(state.connected);
    EXPECT_EQ(state.primary, Hand::Left);
    EXPECT_EQ(state.users, 2);
}

TEST(Replay, RefusesTheWholeFileAtTheFirstBadLine) {
    // Each text is paired with the line that must be reported. Lines count from 1 and include
    // comments and good lines, so "# fine" makes the lone 0.5 the third.
    const std::pair<const char*, int> cases[] = {
        {"0 head 0 0 0 1 0 0", 1},               // a pose short of a number
        {"0 users 1\nx head 0 0 0 1 0 0 0", 2},  // no time
        {"-1 users 1", 1},                       // a time before the start
        {"0 head 0 0 0 0 0 0 0", 1},             // no rotation
        {"0 head nan 0 0 1 0 0 0", 1},           // not a finite number
        {"0 head 1e300 0 0 1 0 0 0", 1},         // out of the room's reach
        {"0 controller left 0 -10000.5 0 1 0 0 0", 1},
        {"0 users 1\n1 tracker 3 0 0 1e5 1 0 0 0", 2},
        {"0 controller middle 0 0 0 1 0 0 0", 1},  // no such hand
        {"0 tracker 11 absent", 1},                // no such tracker
        {"0 tracker 2 absent now", 1},             // more than it takes
        {"0 analog 3 0.5", 1},                     // no such analog
        {"0 analog 2 -0.1", 1},                    // a trigger below rest
        {"0 analog 0 1.5", 1},                     // a pad beyond its rim
        {"0 button 5 1", 1},                       // no such button
        {"0 button 2 2", 1},                       // a state that is neither
        {"0 connected", 1},                        // a flag without its state
        {"0 primary both", 1},                     //
        {"0 users -1", 1},                         //
        {"# fine\n0 users 1\n0.5", 3},             // a time alone
        {"0 jump 1", 1},                           // an unknown sample
    };
    for (const auto& [text, line] : cases) {
        const ReplayParse parse = ParseReplay(text);
        // The good lines before the bad one must not survive as a shortened replay.
        EXPECT_FALSE(parse.replay) << text;
        EXPECT_EQ(parse.error.line, line) << text;
        EXPECT_FALSE(parse.error.reason.empty()) << text;
    }
}

TEST(Replay, AnEmptyTextIsAnEmptyReplay) {
    const ReplayParse parse = ParseReplay("# nothing\n\n");
    // The replay is there but has no samples, which sets an empty text apart from a refused one.
    ASSERT_TRUE(parse.replay);
    EXPECT_TRUE(parse.replay->samples.empty());
}

TEST(Replay, AFileThatCannotBeReadIsRefusedAsAWhole) {
    const std::string pipe = ScratchPath("pipe.replay"), folder = ScratchPath("folder.replay");
    // mkfifo fails if the path already exists, so the scratch path has to be unused.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_TRUE(ZYRCreateDirectory(folder));
    for (const std::string& path : {std::string("/nonexistent/swing.replay"), pipe, folder}) {
        // A pipe is refused at once, not read until a writer comes.
        const ReplayParse parse = ReadReplayFile(path);
        EXPECT_FALSE(parse.replay) << path;
        // Lines count from 1, so 0 says that the file as a whole was refused.
        EXPECT_EQ(parse.error.line, 0) << path;
        EXPECT_NE(parse.error.reason.find(path), std::string::npos) << parse.error.reason;
    }
    EXPECT_TRUE(ParseReplay("0 head 10000 -10000 10000 1 0 0 0").replay) << "the reach itself is within the room";
}
