// From the headset, the incarnated human's primary buttons: a posture captured after a countdown, an animation
// recorded while the user moves, and starting over.
#include "command/CommandHeader.h"
#include "headset/Reps.h"
#include "human/plm/HumanInterfaces.h"
#include "human/runtime/HumanData.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"

using namespace Headset;

namespace {

// Presses the pad buttons of an incarnated human and checks what the headset shows and what the
// document gains. Capture and record share a countdown of four seconds, blank in the first and
// then 3, 2, 1, and the tests step the clock to moments between its changes. A capture ends in one
// posture, a flash and one pulse; a recording runs until its button is pressed again and ends in
// one animation. Each result must be a single undo step, and starting over or a command that fails
// to start must leave no trace.
constexpr int kCapture = 3, kRecord = 1, kStartOver = 4;  // pad zones of the primary buttons

class CaptureJourney : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        AddHuman();
        StartSession();
    }
    void Incarnated() {
        ChooseIncarnation();
        Incarnate();
        // The tests press these buttons next, so the incarnation must have brought them up. A
        // failure here leaves only this helper.
        ASSERT_TRUE(IsShown(PadButton(Hand::Right, kCapture))) << "incarnated, the capture button shows";
    }
    std::vector<std::string> Postures() { return TreeChildren("Postures"); }
    std::vector<std::string> Animations() { return TreeChildren("Animations"); }
    const std::string kCountdown = "HeadsetWindow/CountdownRep";
};

TEST_F(CaptureJourney, ACaptureCountsDownThenMakesOnePostureAndFlashesAndPulsesOnce) {
    Incarnated();
    EXPECT_EQ(Text(PadButton(Hand::Right, kCapture)), "Capture posture");
    EXPECT_EQ(Text(PadButton(Hand::Right, kRecord)), "Record");
    EXPECT_EQ(Text(PadButton(Hand::Right, kStartOver)), "Start over");
    const std::size_t postures = Postures().size();
    const int pulses = Pulses();

    ClickPadButton(Hand::Right, kCapture);
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, kRecord))) << "no recording while a capture counts down";
    // From here the checks fall in the middle of each second, at 0.5, 1.5, 2.5 and 3.5 s, so a
    // frame more or less does not change the number expected.
    Advance(0.5);
    EXPECT_TRUE(IsShown(kCountdown));
    EXPECT_EQ(Text(kCountdown), "") << "nothing readable in the first second";
    for (const char* left : {"3", "2", "1"}) {
        Advance(1);
        EXPECT_EQ(Text(kCountdown), left);
    }
    // At 3.5 s nothing may have been created yet; the posture belongs to the countdown's end.
    EXPECT_EQ(Postures().size(), postures);
    Screenshot("capture-countdown");
    Advance(0.55);  // 4 s have passed
    EXPECT_FALSE(IsShown(kCountdown));
    EXPECT_EQ(Postures().size(), postures + 1);
    EXPECT_EQ(UndoTitle(), "Create posture");
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kRecord)));

    // The flash covers the view for 0.3 s, then the controller pulses once.
    EXPECT_TRUE(IsShown("HeadsetWindow/CaptureFlashRep"));
    const Picture flash = Grab(kView);
    // More than half of the view has to be nearly white, so a flash that is shown but covers
    // little does not pass.
    EXPECT_GT(flash.Count({255, 255, 255}, 30), flash.width * flash.height / 2);
    Screenshot("capture-flash");
    // The pulse follows the flash, so it must not have come while the flash still shows.
    EXPECT_EQ(Pulses(), pulses);
    Advance(0.3);
    EXPECT_FALSE(IsShown("HeadsetWindow/CaptureFlashRep"));
    EXPECT_EQ(Pulses(), pulses + 1);
    // A further second shows that the pulse is not repeated.
    Advance(1);
    EXPECT_EQ(Pulses(), pulses + 1);

    Undo();
    EXPECT_EQ(Postures().size(), postures);
}

TEST_F(CaptureJourney, ARecordingShowsItsClockAndMakesAnAnimationOfTheHeadsMotion) {
    Incarnated();  // at the panel's 30 frames a second
    // The head turns slowly all along.
    ReplayBuilder turn;
    // Ten seconds of motion, longer than the roughly 7 s this test takes, so the head is still
    // turning when the recording stops.
    for (int step = 0; step <= 100; ++step) turn.Head(step * 0.1, 0, 1600, 0, step * 0.005);
    Play(turn, 0, "turn.replay");
    ClickPadButton(Hand::Right, kRecord);
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kRecord)));
    EXPECT_EQ(Text(PadButton(Hand::Right, kRecord)), "Stop recording");
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, kCapture)));
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, kStartOver)));
    Advance(1.5);
    EXPECT_EQ(Text("HeadsetWindow/RecTimeRep"), "[REC] 00:00:00");
    EXPECT_EQ(Text(kCountdown), "3");
    // 1.5 + 2.6 = 4.1 s, so the recording has run for 0.1 s. The clock counts the second that is
    // running, hence 00:00:01 already.
    Advance(2.6);  // the countdown ended at 4 s
    EXPECT_FALSE(IsShown(kCountdown));
    EXPECT_EQ(Text("HeadsetWindow/RecTimeRep"), "[REC] 00:00:01");
    Screenshot("capture-recording");

    // 3 s later, stop.
    Advance(2.85);
    const std::size_t animations = Animations().size();
    ClickPadButton(Hand::Right, kRecord);
    EXPECT_FALSE(IsShown("HeadsetWindow/RecTimeRep"));
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kCapture)));
    // The animation is looked for only after some frames have passed since the stop.
    Advance(0.1);
    ASSERT_EQ(Animations().size(), animations + 1);
    EXPECT_EQ(UndoTitle(), "Record animation");

    // The new animation is the last child of the set.
    ZYRISpecObject* animation = human->dataRef->feat.animation_set->GetChildren().back();
    const ZYRRTHumanAnimationData* frames = Query<ZYRIHumanAnimation>(animation)->GetAnimationData();
    ASSERT_TRUE(frames);
    EXPECT_NEAR(double(frames->postures.size()), 90, 3);
    EXPECT_NE(frames->postures.front(), frames->postures.back()) << "the head turned meanwhile";
    Undo();
    EXPECT_EQ(Animations().size(), animations);
}

TEST_F(CaptureJourney, WithoutTheTimerTheRecordMarkBlinksOnOddSecondsOnly) {
    // The timer is switched off before the incarnation; the countdown still takes its 4 s.
    Click("HMDPanel/MocapTimer");
    Incarnated();
    ClickPadButton(Hand::Right, kRecord);
    const std::string mark = "HeadsetWindow/RecOnlyRep";
    Advance(0.5);
    EXPECT_FALSE(IsShown(mark)) << "hidden during the countdown";
    Advance(3.9);  // 4.4 s: the recording's first second counts as 1, odd
    EXPECT_TRUE(IsShown(mark));
    EXPECT_EQ(Text(mark), "[REC]");
    // 5.4 s is in the recording's second second, which is even, so the mark is hidden; 6.4 s is in
    // the third and shows it again.
    Advance(1);
    EXPECT_FALSE(IsShown(mark));
    Advance(1);
    EXPECT_TRUE(IsShown(mark));
    ClickPadButton(Hand::Right, kRecord);
    EXPECT_FALSE(IsShown(mark));
}

TEST_F(CaptureJourney, StartingOverDuringACountdownLeavesTheNextIncarnationItsRecordButton) {
    Incarnated();
    ClickPadButton(Hand::Right, kCapture);
    Advance(1.5);
    EXPECT_EQ(Text(kCountdown), "3");
    // At 1.5 s the capture still has 2.5 s to count down.
    ClickPadButton(Hand::Right, kStartOver);
    EXPECT_FALSE(IsShown(kCountdown));
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, kCapture)));
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Point at a human and pull to become it");

    const std::size_t postures = Postures().size();
    Incarnate();
    // A counting capture hides this button, so it would stay hidden if the old countdown were
    // still taken to be running.
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kRecord)));
    // Longer than a whole countdown, so both the 2.5 s left over and a count begun anew would have
    // ended and made their posture.
    Advance(5);
    EXPECT_EQ(Postures().size(), postures) << "the capture that was counting down is forgotten";
}

}  // namespace

namespace {

TEST_F(CaptureJourney, ARecorderThatDoesNotStartLeavesNoRecordMarkAndACaptureWithoutPostureNoFlash) {
    Incarnated();
    const int pulses = Pulses();
    // With its command unavailable the recorder cannot start, and the press must not even begin
    // the countdown.
    ZYRCommandHeader::GetHeaderFromList("ZYRHumanRecordAnimCmdHdr")->SetAvailability(false);
    ClickPadButton(Hand::Right, kRecord);
    EXPECT_FALSE(IsShown("HeadsetWindow/RecTimeRep"));
    EXPECT_FALSE(IsShown(kCountdown));
    EXPECT_EQ(Text(PadButton(Hand::Right, kRecord)), "Record") << "back to idle, with every button";
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kCapture)));

    const std::size_t postures = Postures().size();
    ZYRCommandHeader::GetHeaderFromList("ZYRHumanCreatePostureHdr")->SetAvailability(false);
    ClickPadButton(Hand::Right, kCapture);
    // A flash would show from 4 s to 4.3 s, so 4.2 s is a moment at which a wrong one would be
    // seen.
    Advance(4.2);
    EXPECT_EQ(Postures().size(), postures);
    EXPECT_FALSE(IsShown("HeadsetWindow/CaptureFlashRep")) << "no posture, no flash";
    // 4.7 s is past the end of such a flash, when its pulse would have come. The count compared
    // was taken before the failed recording, so this covers both attempts.
    Advance(0.5);
    EXPECT_EQ(Pulses(), pulses) << "and no vibration";
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, kRecord)));
}

}  // namespace
