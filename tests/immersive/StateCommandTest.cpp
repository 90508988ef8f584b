/*
 * Plays a recorded sequence of touches, pad values and a button press to a command and compares
 * the callbacks it hears, in order. The command creates its gesture recognisers when it is
 * constructed and destroys them in Stop, after which ticks no longer reach it.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "headset/StateCommand.h"

using namespace Headset;

namespace {

/// Writes down its callbacks.
class Listening : public ZYRIVBaseCmd {
public:
    Listening() : ZYRIVBaseCmd("Listening") {
        CreateMoveGestureRecognizerCB();
        CreateButtonGestureRecognizerCB();
        CreateAnalogGestureRecognizerCB();
    }
    void Stop() {
        DestroyMoveGestureRecognizerCB();
        DestroyButtonGestureRecognizerCB();
        DestroyAnalogGestureRecognizerCB();
    }
    std::vector<std::string> heard;
    int moves = 0;

private:
    void BuildGraph() override { GetInitialState("InitialState"); }
    void MoveCB() override { ++moves; }
    void ButtonOnPress() override { heard.push_back("press"); }
    void AnalogBeganCB() override { heard.push_back("began"); }
    void AnalogChangedCB(double x, double y) override {
        // Tenths as whole numbers keep the text exact: a pad at x 0.5 and y 0 is written as
        // "changed 5 0".
        heard.push_back("changed " + std::to_string(int(x * 10)) + " " + std::to_string(int(y * 10)));
    }
    void AnalogEndedCB() override { heard.push_back("ended"); }
    void SecAnalogBeganCB() override { heard.push_back("second began"); }
};

}  // namespace

TEST(IVBaseCmd, BuildsItsInitialStateAndHearsTheGesturesUntilItStops) {
    Clock::Freeze();
    {
        HeadsetSystem::Use use;
        const Ref<Listening> command = new Listening;
        // The graph is built by Activate and not by the constructor, since a base constructor
        // cannot reach the derived BuildGraph.
        EXPECT_EQ(command->GetCurrentState(), nullptr);
        command->Activate(nullptr, nullptr);
        ASSERT_TRUE(command->GetCurrentState());
        EXPECT_EQ(command->GetCurrentState()->name, "InitialState");
        EXPECT_TRUE(command->GetRepDisplayer());

        HeadsetSystem::Get().Play(*ParseReplay("0 touch right 1\n0 analog 0 0.5\n0 analog 2 1\n0 button 4 1\n"
                                               "0.05 touch right 0\n0.05 touch left 1")
                                       .replay);
        for (int i = 0; i < 4; ++i) Clock::Advance(HeadsetSystem::kTickSeconds);
        // A tick begins touches before the pads' values and ends them after.
        EXPECT_EQ(command->heard,
                  (std::vector<std::string>{"began", "changed 5 0", "press", "changed 5 0", "second began", "ended"}));
        EXPECT_EQ(command->moves, 4);

        command->Stop();
        Clock::Advance(HeadsetSystem::kTickSeconds);
        EXPECT_EQ(command->moves, 4);
        // Stop only takes the recognisers away; the command itself still has to be asked to go.
        command->RequestDelayedDestruction();
    }
    Clock::Freeze(false);
}
