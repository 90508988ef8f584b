// Measuring the user in the headset, step by step, and giving the human those lengths.
#include <cmath>
#include <limits>
#include <random>

#include "core/Files.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "headset/HeadsetSystem.h"
#include "headset/Scenario.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanFeatures.h"
#include "human/plm/SegmentLengths.h"
#include "immersive/CalibrationLengthsFile.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"

using namespace Headset;

namespace {

// Drives the calibration panel as a user would: pad clicks move between steps, a trigger pull
// starts a measure, and replay files supply the motion. Swing and Spread build motions from known
// lengths, so each test knows what the panel must find. The fixture's helpers click, type, play
// and read the editor, while Measures reads the five lengths back from the human's body. The tests
// follow those lengths into the summary, an exported file, the human and the settings, and out
// again on removal. Others cover malformed stored or imported values, interruption by the player,
// noise, a stray hand and a change of unit.
constexpr const char* kHeader = "ZYRHumanCalibrationCmdHdr";
constexpr const char* kPanel = "ZYRCalibrationPanel";
constexpr const char* kView = "HeadsetWindow/HeadsetView";
constexpr const char* kEditor = "ZYRCalibrationPanel/Editor";

/// The right hand swings on a sphere about a point that the left hand holds still, turning back sharply every half
/// second, for `seconds`; one sample a frame, with `noise` millimetres of jitter. With `strayAt`, the left hand
/// steps 50 mm aside at that time and stays there.
ReplayBuilder Swing(double radius, double seconds, double noise = 0, double strayAt = -1) {
    ReplayBuilder replay;
    replay.Head(0, 0, 1650, 0);
    replay.Controller(0, "left", -250, 1000, -350);
    if (strayAt >= 0) replay.Controller(strayAt, "left", -300, 1000, -350);
    const ZYRMathPoint centre(150, 1150, -450);
    // A fixed seed gives the same jitter on each run, so a noisy test does not pass one time and
    // fail the next.
    std::mt19937 random(7);
    std::normal_distribution<double> jitter(0, 1);
    // A triangle wave from -1 to 1 and back, where `period` is the time of one crossing, not of a
    // full cycle. With 0.5 it is -1 at 0 s, 0 at 0.25 s, 1 at 0.5 s and -1 again at 1 s.
    const auto zigzag = [](double time, double period) {
        const double phase = std::fmod(time / period, 2.0);
        return phase < 1 ? 2 * phase - 1 : 3 - 2 * phase;
    };
    for (int frame = 0; frame * HeadsetSystem::kTickSeconds <= seconds; ++frame) {
        const double time = frame * HeadsetSystem::kTickSeconds;
        // Radians: yaw sweeps one radian to either side and pitch 0.6. Their turning times differ,
        // so the path spreads over a patch of the sphere instead of retracing one arc.
        const double yaw = zigzag(time, 0.5), pitch = 0.6 * zigzag(time, 1.35);
        // A unit vector for whatever yaw and pitch, so without noise each sample lies exactly
        // `radius` from the centre.
        const ZYRMathVector direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                      -std::cos(yaw) * std::cos(pitch));
        ZYRMathPoint at = centre + direction * radius;
        if (noise > 0) at = at + ZYRMathVector(jitter(random), jitter(random), jitter(random)) * noise;
        replay.Controller(time, "right", at.x, at.y, at.z);
    }
    return replay;
}

/// Both arms spread, the controllers `span` apart.
ReplayBuilder Spread(double span) {
    ReplayBuilder replay;
    replay.Head(0, 0, 1650, 0);
    replay.Controller(0, "left", -span / 2, 1400, 0);
    replay.Controller(0, "right", span / 2, 1400, 0);
    return replay;
}

class CalibrationJourney : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        PosingDriver<Journey>::SetUp();
        AddHuman();
        ClickInTree("Human.1");
        PressHeader("HeadsetWindow");
        // This replay holds the head alone; the controllers' motions come later, with Measure.
        LoadReplay(ReplayBuilder().Head(0, 0, 1650, 0), "head.replay");
        Advance(0.05);
    }
    void LoadReplay(const ReplayBuilder& replay, const std::string& name) {
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
    }
    void OpenCalibration() {
        PressHeader(kHeader);
        Advance(0.1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(IsShown(kPanel));
    }
    /// Clicks the right controller's pad at a zone, as a thumb does: "Right", "Left" or "Up".
    void ClickPad(const std::string& zone) {
        const Bounds view = BoundsOf(kView);
        // The click in the view, 20 above its bottom edge, comes before the key because a test may
        // just have typed into the panel's editor, and the key is meant for the view.
        MoveTo({view.width / 2, view.height - 20}, kView);
        Press();
        Release();
        HoldKey(zone);
        // Time passes both with the key down and after its release, so that the frames see a press
        // and then a release, and two calls in a row make two clicks.
        Advance(0.05);
        ReleaseKey(zone);
        Advance(0.05);
    }
    /// Pulls the active trigger fully, and lets it go.
    void PullTrigger() {
        HoldKey("Space");
        // The trigger travels gradually, so the key is held for a while to reach full pull. The
        // whole call takes 0.7 s of the running replay, which the motions must allow for.
        Advance(0.35);
        ReleaseKey("Space");
        Advance(0.35);
    }
    // Reads the leading number and ignores the unit after it, so the result is in millimetres only
    // while the length unit is mm. Without a number it gives -1, which no length expected here
    // comes near.
    double EditorMillimetres() {
        const std::string text = Text(kEditor);
        std::string_view rest = text;
        return ConsumeDouble(rest).value_or(-1);
    }
    /// Plays the motion, starts the measure and lets it run.
    void Measure(const ReplayBuilder& motion, double seconds, const std::string& name) {
        // The replay is loaded before the trigger is pulled, so the hands already move when the
        // measure starts. Loading, pulling and measuring use 0.8 s plus `seconds`, and a swing
        // should last longer than that: 7 s of measuring needs 7.8 s, and the tests give it 8.
        LoadReplay(motion, name);
        Advance(0.1);
        PullTrigger();
        Advance(seconds);
    }
    // The order is that of the panel's steps 0 to 4, of the SummaryValue fields and of the stored
    // list, so one index means the same length everywhere.
    std::array<double, 5> Measures() const {
        const ZYRRTHuman& body = *human->human;
        return {HanIVServices::ComputeHumanBoneLength_Height(body), HanIVServices::ComputeHumanBoneLength_Hand(body),
                HanIVServices::ComputeHumanBoneLength_ForeArm(body), HanIVServices::ComputeHumanBoneLength_Arm(body),
                HanIVServices::ComputeHumanBoneLength_Shoulder(body)};
    }
    /// The height typed, then the four measures, each closed.
    void CalibrateAll() {
        // The height step takes two Right clicks, one before the typing and one to go on to the
        // hand; the later steps take one each. After six clicks the summary shows and nothing is
        // applied yet.
        ClickPad("Right");
        Type(kEditor, "1750");
        ClickPad("Right");
        Measure(Swing(95, 8), 7, "hand.replay");
        ClickPad("Right");
        Measure(Swing(370, 8), 7, "forearm.replay");
        ClickPad("Right");
        Measure(Swing(626, 8), 7, "arm.replay");
        ClickPad("Right");
        Measure(Spread(1595), 4, "spread.replay");
        ClickPad("Right");
    }
};

}  // namespace

TEST_F(CalibrationJourney, TheUserIsMeasuredStepByStepAndTheHumanTakesTheLengths) {
    const std::array<double, 5> before = Measures();
    OpenCalibration();
    EXPECT_NEAR(EditorMillimetres(), before[0], 0.1);  // step 0 shows his height
    Screenshot("calibration-height");

    // Two clicks of Right lead from the height to the hand step, with the height typed between
    // them.
    ClickPad("Right");
    Type(kEditor, "1750");
    ClickPad("Right");
    EXPECT_EQ(Text("ZYRCalibrationPanel/StepTitle"), "Hand");

    Measure(Swing(95, 8), 7, "hand.replay");
    Screenshot("calibration-hand");
    EXPECT_NEAR(EditorMillimetres(), 95.0, 1.0);
    ClickPad("Right");
    Measure(Swing(370, 8), 7, "forearm.replay");
    // The forearm swings with the hand on its end, so the panel has to take the hand off the
    // radius: 370 - 95 = 275.
    EXPECT_NEAR(EditorMillimetres(), 275.0, 1.0);
    ClickPad("Right");
    Measure(Swing(626, 8), 7, "arm.replay");
    // The arm's length includes the forearm but not the hand: 626 - 95 = 531.
    EXPECT_NEAR(EditorMillimetres(), 531.0, 1.0);
    ClickPad("Right");
    Measure(Spread(1595), 4, "spread.replay");
    // What two outstretched arms leave of the span is the shoulders' width: 1595 - 2 * 626 = 343.
    // Errors of the earlier steps enter here too, the arm's twice.
    EXPECT_NEAR(EditorMillimetres(), 343.0, 1.0);
    ClickPad("Right");
    Screenshot("calibration-summary");
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel/SummaryPage"));
    EXPECT_EQ(Text("ZYRCalibrationPanel/SummaryValue0"), "1750 mm");
    // The first pair is spelled out because the list's element type is deduced from it; the braced
    // ones then convert to it.
    for (const auto& [part, value] : {std::pair("SummaryValue1", 95.0),
                                      {"SummaryValue2", 275.0},
                                      {"SummaryValue3", 531.0},
                                      {"SummaryValue4", 343.0}}) {
        const std::string text = Text(std::string(kPanel) + "/" + part);
        std::string_view rest = text;
        EXPECT_NEAR(ConsumeDouble(rest).value_or(0), value, 1.0) << part;
    }

    // Right once more applies: the human takes the five lengths, and the panel closes.
    ClickPad("Right");
    Advance(0.1);
    EXPECT_FALSE(IsShown(kPanel));
    const std::array<double, 5> after = Measures();
    EXPECT_NEAR(after[0], 1750, 1);
    for (const auto& [index, value] : {std::pair(1, 95.0), {2, 275.0}, {3, 531.0}, {4, 343.0}})
        EXPECT_NEAR(after[index], value, 1.5) << index;
}

TEST_F(CalibrationJourney, TheValuesGoToAFileToTheHumanAndToTheSettingsAndComeOffAgain) {
    const std::array<double, 5> before = Measures();
    OpenCalibration();
    CalibrateAll();
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel/SummaryPage"));

    Click("ZYRCalibrationPanel/ExportButton");
    const std::string path = TemporaryPath("me.calib");
    ChooseFile(path);
    const std::optional<std::string> bytes = ReadEntireFile(path);
    ASSERT_TRUE(bytes);
    // Two lists of five doubles, 10 * 8 bytes.
    ASSERT_EQ(bytes->size(), 80u);
    // The length is passed because the literal starts with zero bytes and would otherwise end at
    // the first. The bytes are the double 0x409B580000000000, lowest byte first. An exact match is
    // possible because the height was typed, not measured.
    EXPECT_EQ(bytes->substr(0, 8), std::string("\x00\x00\x00\x00\x00\x58\x9b\x40", 8));  // 1750.0

    Click("ZYRCalibrationPanel/ApplyButton");
    Advance(0.1);
    EXPECT_FALSE(IsShown(kPanel));
    EXPECT_NEAR(Measures()[0], 1750, 1);
    EXPECT_NEAR(Measures()[3], 531, 1.5);

    // The human keeps the values: every step is done, and the stored calibration can be removed.
    OpenCalibration();
    EXPECT_NEAR(EditorMillimetres(), 1750, 0.1);
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel/RemoveButton"));
    ClickPad("Right");
    ClickPad("Right");
    EXPECT_NEAR(EditorMillimetres(), 95, 1);

    // The answer is arranged before the click that brings the question up.
    ExpectPopup(Answer::Yes);
    Click("ZYRCalibrationPanel/RemoveButton");
    Advance(0.1);
    // Removal gives the human back the lengths read before the calibration, not just an empty
    // store.
    for (int index = 0; index < 5; ++index) EXPECT_NEAR(Measures()[index], before[index], 0.5) << index;
    EXPECT_FALSE(IsShown("ZYRCalibrationPanel/RemoveButton"));
    // Closing and opening again shows that the removal lasts, and that the panel falls back on the
    // body's own height.
    CloseWindow(kPanel);
    Advance(0.1);
    OpenCalibration();
    EXPECT_FALSE(IsShown("ZYRCalibrationPanel/RemoveButton"));
    EXPECT_NEAR(EditorMillimetres(), before[0], 0.1);
    // After the restart only the repository is read, so a value still found there would have
    // outlived the removal on disk.
    Restart();
    EXPECT_FALSE(ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository)
                     ->ReadAttr<std::vector<double>>(Calibration::kSettingsAttribute));
}

TEST_F(CalibrationJourney, KeptValuesSurviveARestart) {
    OpenCalibration();
    CalibrateAll();
    Click("ZYRCalibrationPanel/OKButton");
    Advance(0.1);
    EXPECT_FALSE(IsShown(kPanel));
    Restart();
    const auto kept = ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository)
                          ->ReadAttr<std::vector<double>>(Calibration::kSettingsAttribute);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 5u);
    // The typed height must come back exactly; the shoulders were measured and get a tolerance.
    EXPECT_EQ((*kept)[0], 1750);
    EXPECT_NEAR((*kept)[4], 343, 1);
}

TEST_F(CalibrationJourney, AStoredCalibrationOfAnotherLengthCountsAsNone) {
    const double height = Measures()[0];
    // Ten is a plausible mistake: it is the number of doubles in an exported file, while a stored
    // calibration has five.
    const std::vector<double> ten(10, 1234.0);
    for (const std::string& stored : {FormatNumberList(ten), std::string("1750 95 and so on")}) {
        (*human->dataRef->GetKVStore())[Calibration::kStoreKey] = stored;
        OpenCalibration();
        EXPECT_FALSE(IsShown("ZYRCalibrationPanel/RemoveButton")) << stored;
        EXPECT_NEAR(EditorMillimetres(), height, 0.1) << stored;
        ClickPad("Right");
        ClickPad("Right");
        EXPECT_GT(EditorMillimetres(), 0) << stored << ": the hand step shows a length of its own";
        // The check above is needed too: an editor without a number would read as -1 and pass this
        // one.
        EXPECT_NE(EditorMillimetres(), 1234.0) << stored;
        CloseWindow(kPanel);
        Advance(0.1);
    }
}

TEST_F(CalibrationJourney, AnImportedFileIsShownAsItIsAndOneOfLengthsThatNoPersonHasIsRefused) {
    const std::array<double, 5> before = Measures();
    OpenCalibration();
    // Two clicks to the hand and one past it. The import thus happens in the middle of the steps
    // and must jump to the summary from there.
    ClickPad("Right");
    ClickPad("Right");
    ClickPad("Right");
    ASSERT_EQ(Text("ZYRCalibrationPanel/StepTitle"), "Forearm");

    const std::string file = TemporaryPath("other.calib");
    ASSERT_TRUE(Calibration::WriteFile(file, {1700, 90, 270, 520, 340}, {1700, 90, 270, 520, 340}));
    Click("ZYRCalibrationPanel/ImportButton");
    ChooseFile(file);
    Advance(0.1);
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel/SummaryPage"));
    const char* expected[] = {"1700 mm", "90 mm", "270 mm", "520 mm", "340 mm"};
    for (int step = 0; step < 5; ++step)
        EXPECT_EQ(Text(std::string(kPanel) + "/SummaryValue" + std::to_string(step)), expected[step]);

    const std::string broken = TemporaryPath("nan.calib");
    // Height, forearm and arm are bad in three ways: not a number, infinite and negative. NaN
    // needs its own case because every ordered comparison with it is false, so a test for "too
    // small or too large" alone lets it through.
    ASSERT_TRUE(Calibration::WriteFile(broken, {std::nan(""), 90, std::numeric_limits<double>::infinity(), -3, 340},
                                       {-1, -1, -1, -1, -1}));
    Click("ZYRCalibrationPanel/ImportButton");
    ExpectPopup();
    ChooseFile(broken);
    Advance(0.1);
    // Three bad lengths still make one message, in which the NaN height is shown as a dash.
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_NE(Popups()[0].message.find("Height (-) is no length that a person can have"), std::string::npos)
        << Popups()[0].message;
    EXPECT_TRUE(IsFileDialogShown()) << "the dialog stays for another file";
    CancelFileDialog();
    EXPECT_EQ(Text("ZYRCalibrationPanel/SummaryValue0"), "1700 mm") << "the refused file took nothing";
    EXPECT_EQ(Text("ZYRCalibrationPanel/SummaryValue2"), "270 mm");
    // An import fills the panel only. Until it is applied, the body and the human's store stay as
    // they were.
    for (int index = 0; index < 5; ++index) EXPECT_NEAR(Measures()[index], before[index], 1e-6) << index;
    EXPECT_EQ(human->dataRef->GetKVStore()->count(Calibration::kStoreKey), 0u);
}

TEST_F(CalibrationJourney, ThePlayerEndsAMeasureAndItsWorker) {
    // The player gets two postures to play between, made before the panel opens.
    for (int posture = 0; posture < 2; ++posture) createFeaturePosture(human, human->dataRef->feat.posture_set);
    OpenCalibration();
    ClickPad("Right");
    ClickPad("Right");
    Measure(Swing(95, 8), 1, "hand.replay");
    // Unless a measure is still running here, closing the panel below would prove nothing about
    // ending one.
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel/ProgressRow"));
    Screenshot("calibration-measuring");
    ClickInTree("Postures/Posture.1");
    ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    PressHeader("Play");
    Advance(0.2);
    EXPECT_FALSE(IsShown(kPanel));
    EXPECT_EQ(IVISUIManager::GetManager()->GetActiveScenario(), nullptr);
}

TEST_F(CalibrationJourney, WithTheSwitchANoisySwingClosesAfterAThousandSamples) {
    // Set before the panel opens, so it is in force from the first step on.
    setenv("VR_CALIBRATION_MAX_INPUTS", "1", 1);
    OpenCalibration();
    ClickPad("Right");
    ClickPad("Right");
    // By the 900 samples in 15 s, 60 come each second. With the last 0.35 s of the trigger pull
    // the count stands near 920 here and near 1100 after 3 s more, so the thousandth falls between
    // the two checks. The 20 s of motion outlast both.
    Measure(Swing(95, 20, 2), 15, "noisy.replay");
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel/ProgressRow"));  // still measuring at 900 samples
    Advance(3);
    EXPECT_FALSE(IsShown("ZYRCalibrationPanel/ProgressRow"));
    EXPECT_NEAR(EditorMillimetres(), 95, 3);
    // The environment belongs to the process, so the switch would reach later tests. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached.
    unsetenv("VR_CALIBRATION_MAX_INPUTS");
}

TEST_F(CalibrationJourney, AStillHandThatStrayedInTheFirstMovementCostsThatMovement) {
    // The measure starts when the trigger is let go, some 0.45 s in. The left hand steps aside at 0.9 s, and the
    // first turn with both hands settled comes at 1.5 s: the whole movement until then is spoiled, and kept it
    // would hold the estimates some millimetres short for the rest of the step.
    OpenCalibration();
    ClickPad("Right");
    ClickPad("Right");
    Measure(Swing(95, 11, 0, 0.9), 10, "strayed.replay");
    EXPECT_FALSE(IsShown("ZYRCalibrationPanel/ProgressRow"));
    EXPECT_NEAR(EditorMillimetres(), 95.0, 1.0);
}

TEST_F(CalibrationJourney, TheEditorFollowsTheLengthUnitAndTheInstructionMoves) {
    OpenCalibration();
    ClickPad("Right");
    Type(kEditor, "1753.4");
    ClickPad("Right");
    // One Left click goes back from the hand to the height step, whose typed value must still be
    // there.
    ClickPad("Left");
    ZYRSysSettingRepository* units = ZYRSysSettingRepository::GetRepository("cke");
    units->WriteAttr("LENGTH", "cm");
    Advance(0.05);
    EXPECT_EQ(Text(kEditor), "175.34 cm");
    units->WriteAttr("LENGTH", "mm");
    Advance(0.05);
    EXPECT_EQ(Text(kEditor), "1753.4 mm");  // the millimetres stayed whole
    ClickPad("Right");
    ClickPad("Right");
    EXPECT_EQ(Text("ZYRCalibrationPanel/StepTitle"), "Hand");

    // The hand's picture changes once the step has shown it for four seconds.
    const Picture first = Grab("ZYRCalibrationPanel/Instruction");
    // ClickPad has already used up to 0.1 s of the step, so this ends near 3.6 s, before the
    // change, and the next 0.6 s ends near 4.2 s, after it.
    Advance(3.5);
    EXPECT_EQ(Grab("ZYRCalibrationPanel/Instruction").Differences(first), 0);
    Advance(0.6);
    EXPECT_GT(Grab("ZYRCalibrationPanel/Instruction").Differences(first), 50);
}
