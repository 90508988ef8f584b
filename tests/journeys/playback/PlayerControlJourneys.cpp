/*
 * Checks the player control on its own panel, without a human, by recording what it reports.
 * Handlers collect each slider value and the name of each play event, and the tests compare those
 * lists after a counted number of ticks. Pressing Play already takes one step, so a list holds one
 * value more than the ticks that passed.
 */
#include <gmock/gmock.h>

#include "core/Clock.h"
#include "panels/ZYRHanCtlPlayer.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "widgets/Windows.h"

using testing::Each;
using testing::ElementsAre;

namespace {

constexpr double kTick = 0.5;  // Exact in single precision, so that no frame repeats.

class PlayerControl : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        panel = new ZYRVidFraPanel(nullptr, "Panel");
        player = Cast<ZYRHanCtlPlayer>(ZYRSYPMetaClassBuilder::Find("zk-human-player")->create());
        panel->SetApplicativeWidget(player);
        panel->SetDimension({400, 0});
        panel->EnsureVisible();

        watching += player->AddHandler(ZYRHanCtlPlayer::PlayerSliderChanged(),
                                       [this] { values.push_back(player->GetPlayerValueAsDouble()); });
        for (const auto event :
             {ZYRHanCtlPlayer::Play, ZYRHanCtlPlayer::Pause, ZYRHanCtlPlayer::PlayLoop, ZYRHanCtlPlayer::PlayOnce}) {
            watching += player->AddHandler(
                event(), [this](ZYRSYPEventArgs& args) { events.emplace_back(args.GetEvent()->name); });
        }
    }

    void TearDown() override {
        EndCommand(panel);
        Journey::TearDown();
    }

    void UseFrames(int minimum, int maximum, int value, double tick = kTick) {
        // Setting up the range can report a value itself, so the list is emptied afterwards.
        player->InitializePlayerTask(Viewer()->GetVizViewer(), minimum, maximum, value, 1, tick, false);
        Settle();
        values.clear();
    }

    /// The values shown since the last call, and in that many more ticks.
    std::vector<double> ValuesAfter(int ticks) {
        // The small surplus makes sure that the last tick has fallen due.
        Clock::Advance(ticks * kTick + 1e-6);
        Settle();
        return std::exchange(values, {});
    }

    WeakRef<ZYRVidFraPanel> panel;
    ZYRHanCtlPlayer* player = nullptr;
    std::vector<double> values;
    std::vector<std::string> events;
    // Declared last and so destroyed first, before the lists that its handlers fill.
    Subscriptions watching;
};

TEST_F(PlayerControl, PlaysLoopsPausesAndRunsOnce) {
    UseFrames(2, 6, 3);
    Click("PlayButton");
    Screenshot("player-control");
    // A loop treats the maximum as the minimum: 5 + 1 = 6 shows as 2, and 6 itself never appears.
    EXPECT_THAT(ValuesAfter(3), ElementsAre(4, 5, 2, 3));
    EXPECT_EQ(player->PlayerPlay(), S_FALSE);
    Click("PlayButton");
    EXPECT_THAT(ValuesAfter(2), ElementsAre());

    Click("LoopButton");
    Click("PlayButton");
    // Running once does show the maximum, and then pauses by itself. That is the second "Pause" in
    // the events below.
    EXPECT_THAT(ValuesAfter(5), ElementsAre(4, 5, 6));
    EXPECT_TRUE(player->IsPaused());
    Click("PlayButton");
    EXPECT_THAT(ValuesAfter(0), ElementsAre(3)) << "from the end it starts again";
    Click("LoopButton");
    EXPECT_THAT(events, ElementsAre("Play", "Pause", "PlayOnce", "Play", "Pause", "Play", "PlayLoop"));
}

TEST_F(PlayerControl, ScrubbingKeepsItPausedOrPlaying) {
    UseFrames(0, 10, 0);
    DragSlider("PlayerSlider", 0.7);
    EXPECT_EQ(ValuesAfter(2).back(), 7);

    Click("PlayButton");
    DragSlider("PlayerSlider", 0.2);
    // From 2 it is two steps on after a single tick, and the drag adds neither a "Pause" nor a
    // "Play" to the events.
    EXPECT_EQ(ValuesAfter(1).back(), 4);
    EXPECT_THAT(events, ElementsAre("Play"));
}

TEST_F(PlayerControl, LoopsOverTime) {
    player->SetPlayerIntervalPerSecond(kTick);
    player->InitializePlayerTask(Viewer()->GetVizViewer(), 0.25, 2.0, 1.125, true);
    // The starting value is kept in the list here. The wrap carries the overshoot along: 1.625 +
    // 0.5 = 2.125, less the range of 1.75, gives 0.375.
    EXPECT_THAT(ValuesAfter(2), ElementsAre(1.125, 1.625, 0.375, 0.875));
}

TEST_F(PlayerControl, SurvivesAnEmptyRangeAndAZeroTick) {
    UseFrames(4, 4, 4);
    Click("PlayButton");
    EXPECT_THAT(ValuesAfter(2), Each(4));

    UseFrames(0, 100, 0, 0);
    Click("PlayButton");
    // Two ticks of the helper are 1 s. One step at once and about 30 more show that a zero tick
    // still runs at a bounded rate.
    EXPECT_NEAR(ValuesAfter(2).back(), 31, 1);
}

}  // namespace
