// A newcomer rehearses a headset session with the README and the keys and mouse alone, and looks at what the headset
// and the desktop show at each step.
#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QLabel>

#include "core/Clock.h"
#include "core/Text.h"
#include "headset/Motions.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "immersive/ZYRHumanCalibrationCmd.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "model/Document.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"

using namespace Headset;

namespace {

class Rehearsal : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        ResetDevice();
    }
    static ZYRHumanIncarnationNRCmd* Incarnation() { return ZYRHumanIncarnationNRCmd::GetRunning(); }
    /// Sweeps the controller from the left until its ray meets the human.
    bool AimAtTheHuman() {
        TurnController(80);
        for (int step = 0; step < 90 && !Incarnation()->GetPreselectedHuman(); ++step) TurnController(-4);
        return Incarnation()->GetPreselectedHuman() != nullptr;
    }
    /// Space held for `seconds` (none: let go before the next frame), then the frames that follow.
    void TapSpace(double seconds) {
        FocusView();
        HoldKey("Space");
        if (seconds > 0) Advance(seconds);
        ReleaseKey("Space");
        Advance(0.5);
    }
    /// From wherever the last step left the desk: the panel, a session, and the human taken with the head and hands.
    void Incarnate() {
        if (!IsShown("HMDPanel")) {
            PressHeader("ZYRHumanHMDNRCmdJSHdr");
            Advance(0.1);
        }
        if (!ZYRImmersiveSessionController::GetInstance(1)->IsRunning()) {
            if (!IsShown(kView)) PressHeader("HeadsetWindow");
            Click("HMDPanel/SessionBtn");
            Advance(0.1);
        }
        ChooseIncarnation();
        ASSERT_TRUE(Incarnation());
        ASSERT_TRUE(AimAtTheHuman());
        TapSpace(0);
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    }
    /// The clock moves on while the headset draws one frame for every `frames` of its ticks, as on a slow renderer.
    void AdvanceSlowly(double seconds, int frames) {
        constexpr double kTick = HeadsetSystem::kTickSeconds;
        for (double passed = 0; passed < seconds - 1e-9; passed += frames * kTick) {
            Clock::Stall((frames - 1) * kTick);
            Advance(kTick);
        }
    }
    /// The pixels of the headset's view near a colour.
    int PixelsOf(Rgb colour, int tolerance = 30) {
        const Picture view = Grab(kView);
        int count = 0;
        for (const Rgb& pixel : view.pixels) {
            count += std::abs(pixel.red - colour.red) < tolerance && std::abs(pixel.green - colour.green) < tolerance &&
                     std::abs(pixel.blue - colour.blue) < tolerance;
        }
        return count;
    }
};

constexpr Rgb kLitRay{255, 200, 40};
constexpr Rgb kController{70, 74, 82};

}  // namespace

TEST_F(Rehearsal, ATapOfTheTriggerIsAFullPullAndTheRayLightsOnTheHuman) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    ASSERT_TRUE(Incarnation());
    for (const double held : {0.0, 0.1, 0.25}) {
        SCOPED_TRACE(held);
        // The ray's colour, counted once the preselection's haptic ring has faded; the hammer's handle is as yellow.
        TurnController(120);
        Advance(0.4);
        const int unlit = PixelsOf(kLitRay);
        ASSERT_TRUE(AimAtTheHuman()) << "no turn of the controller reached the human";
        Advance(0.4);
        Screenshot("rehearsal-lit", kView);
        EXPECT_GT(PixelsOf(kLitRay), unlit + 100) << "the ray lights on the human";
        TapSpace(held);
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
        // Down, Start over, and the user chooses again.
        ClickPad("Down");
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Select);
    }
}

TEST_F(Rehearsal, TheRigCanAlwaysBeStoodUpAgainAndEachSessionStartsWithTheControllersInSight) {
    AddHuman();
    // Before a session the view already shows the room and the rig, under a banner.
    PressHeader("HeadsetWindow");
    Advance(0.1);
    ASSERT_TRUE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_LT(BoundsOf("HeadsetWindow/NoSession").height, BoundsOf(kView).height / 5);
    const int rigBefore = PixelsOf(kController, 12);
    EXPECT_GT(rigBefore, 500) << "the controllers show before a session";
    Screenshot("rehearsal-before-session", kView);

    // A full body in its reference pose leaves the controllers in the human's spread hands, out of sight.
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    Click("HMDPanel/BodyPartFullBody");
    ChooseIncarnation();
    ASSERT_TRUE(AimAtTheHuman());
    TapSpace(0);
    Click("HeadsetWindow/ReferencePose");
    Advance(0.1);
    EXPECT_FALSE(HeadsetSystem::Get().SeesController(Hand::Right) && HeadsetSystem::Get().SeesController(Hand::Left));
    Click("HMDPanel/SessionBtn");  // Stop
    Advance(0.1);
    Click("HMDPanel/SessionBtn");  // Start again
    Advance(0.2);
    EXPECT_TRUE(HeadsetSystem::Get().SeesController(Hand::Right));
    EXPECT_TRUE(HeadsetSystem::Get().SeesController(Hand::Left));
    EXPECT_GT(PixelsOf(kController, 12), 500) << "a new session sees the controllers";

    // Wherever the user was left, Stand up puts them on their feet with both hands before them.
    FocusView();
    const Bounds view = BoundsOf(kView);
    Drag({view.width / 2, view.height / 2}, {view.width / 2 + 300, view.height / 2 - 200}, Mouse::Right, kView);
    HoldKey("Q");
    Advance(0.5);
    ReleaseKey("Q");
    Advance(0.05);
    EXPECT_LT(PixelsOf(kController, 12), 100);
    Click("HeadsetWindow/StandUp");
    Advance(0.1);
    EXPECT_NEAR(Device().head.position.y, RestingHead().position.y, 1e-6);
    EXPECT_TRUE(HeadsetSystem::Get().SeesController(Hand::Right));
    EXPECT_TRUE(HeadsetSystem::Get().SeesController(Hand::Left));
    EXPECT_GT(PixelsOf(kController, 12), 500);
    Screenshot("rehearsal-stood-up", kView);
}

TEST_F(Rehearsal, AnUnpluggedHeadsetGivesTheHumanBackAndThePanelAndTheViewAgree) {
    AddHuman();
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    const ZYRMathPoint hip = PositionOf(JointId::Hips);
    const ZYR3DRep& rep = *HanPLMServices::GetHumanRepHelper(human->human);
    const ZYRMathBox drawn = rep.GetBoundingBox();
    StartSession();
    Click("HeadsetWindow/Tracker2");  // at the hip, for the upper body
    for (const char* body : {"HMDPanel/BodyPartHeadAndHands", "HMDPanel/BodyPartUpperBody"}) {
        SCOPED_TRACE(body);
        Click(body);
        ChooseIncarnation();
        ASSERT_TRUE(AimAtTheHuman());
        TapSpace(0);
        if (Incarnation()->GetStep() == ZYRHumanIncarnationNRCmd::Synchronise) {
            Click("HeadsetWindow/ReferencePose");
            Advance(0.1);
            TapSpace(0);
        }
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
        // The user looks about and walks: the human follows.
        FocusView();
        const Bounds view = BoundsOf(kView);
        Drag({view.width / 2, view.height / 2}, {view.width / 2 + 120, view.height / 2 + 40}, Mouse::Right, kView);
        HoldKey("W");
        Advance(0.4);
        ReleaseKey("W");
        Advance(0.1);
        ASSERT_NE(Skeleton().GetJointsLEulerAngles(), angles);
        EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Stop");

        Click("HeadsetWindow/Connected");
        Advance(0.2);
        EXPECT_FALSE(Incarnation());
        EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles) << "the human is given back as it was";
        EXPECT_LT(Distance(PositionOf(JointId::Hips), hip), 1e-6);
        // Both views draw the one pose that the skeleton holds.
        EXPECT_LT(Distance(rep.GetBoundingBox().low, drawn.low), 1e-3);
        EXPECT_LT(Distance(rep.GetBoundingBox().high, drawn.high), 1e-3);
        EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
        EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Start") << "the panel says what the view says";
        Screenshot("rehearsal-unplugged");

        // Plugged in again, Start runs a new session from the panel.
        Click("HeadsetWindow/Connected");
        Advance(0.1);
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
        EXPECT_TRUE(ZYRImmersiveSessionController::GetInstance(0)->IsRunning());
        EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));
        EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Stop");
        Click("HeadsetWindow/StandUp");
    }
}

TEST_F(Rehearsal, ASessionThatEndsSaysWhatEndedAndWhyInTheHeadsetAndTheStatusLine) {
    AddHuman();
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    PressHeader("HeadsetWindow");
    struct Case {
        const char* what;
        std::function<void()> end;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"the panel's close box", [this] { CloseWindow("HMDPanel"); },
         "The incarnation ended: the headset panel was closed. The human is back as it was before. The headset "
         "session ended: the headset panel was closed."},
        {"the avatar",
         [this] {
             PressHeader("ZYRHumanAvatarCmdChkHdr");
             Advance(0.1);
             if (Incarnation()) Click("ZYRHumanAvatarCmdDialog/StartButton");
         },
         "The incarnation ended: Headset > Avatar took the headset. The human is back as it was before. The headset "
         "session ended: Headset > Avatar took the headset."},
        {"the navigation wheel",
         [this] {
             FocusView();
             PressKey("M");
             PressKey("Up");
             PressKey("Return");
         },
         "The incarnation ended. The human is back as it was before."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Incarnate();
        each.end();
        Advance(0.2);
        EXPECT_FALSE(Incarnation());
        EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
        EXPECT_EQ(Text("Prompt"), each.told);
        ASSERT_TRUE(IsShown("HeadsetWindow/HeadsetNotice"));
        std::string shown = Text("HeadsetWindow/HeadsetNotice");
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, each.told);
        Screenshot("rehearsal-ended", kView);
        // The notice fades.
        Advance(6.5);
        EXPECT_FALSE(IsShown("HeadsetWindow/HeadsetNotice"));
        if (IsShown("ZYRHumanAvatarCmdDialog")) CloseWindow("ZYRHumanAvatarCmdDialog");
    }

    // Calibration asks first, and says that the incarnation ends.
    ClickInTree("Human.1");
    Incarnate();
    ExpectPopup(Answer::Yes);
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    ASSERT_FALSE(Popups().empty());
    EXPECT_NE(Popups().back().message.find("incarnated in the headset"), std::string::npos);
    EXPECT_FALSE(Incarnation());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
    EXPECT_NE(Text("Prompt").find("The incarnation ended"), std::string::npos);
}

TEST_F(Rehearsal, UndoingTheHumansCreationEndsItsIncarnationWithAWord) {
    // A man from the gallery, placed on the floor before the user.
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click("BtnValidate");
    ClickAt(Project(ZYRMathPoint(-500, -700, 0)));
    ASSERT_EQ(UndoTitle(), "Place the new human");
    PressHeader("HeadsetWindow");
    Incarnate();
    Undo();
    Undo();
    Advance(0.2);
    EXPECT_FALSE(Incarnation());
    // The headset panel edited the human, and goes with it.
    EXPECT_EQ(Text("Prompt"),
              "The incarnation ended: the incarnated human is no longer in the document. The headset session ended: "
              "the headset panel was closed.");
    EXPECT_EQ(Text("HeadsetWindow/HeadsetNotice"),
              "The incarnation ended: the incarnated human is no longer in the document.\nThe headset session ended: "
              "the headset panel was closed.");
}

TEST_F(Rehearsal, TheUpperBodyShowsTheMissingTrackersAndThePoseToTakeBeforeItStarts) {
    AddHuman();
    StartSession();
    Click("HMDPanel/BodyPartUpperBody");
    ChooseIncarnation();
    ASSERT_TRUE(AimAtTheHuman());
    TapSpace(0);
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
    Advance(0.1);
    Screenshot("rehearsal-upper-missing", kView);
    EXPECT_TRUE(IsShown("HeadsetWindow/LessTrackerWarning1"));
    EXPECT_TRUE(IsShown("HeadsetWindow/TrackersStatsImage"));
    EXPECT_TRUE(IsShown("HeadsetWindow/InitRightImage"));

    // The hip's tracker, then the pose: the headset asks for the pull.
    Click("HeadsetWindow/Tracker2");
    Advance(0.1);
    EXPECT_FALSE(IsShown("HeadsetWindow/LessTrackerWarning1"));
    EXPECT_TRUE(IsShown("HeadsetWindow/InitHelper1"));
    Click("HeadsetWindow/ReferencePose");
    Advance(0.1);
    EXPECT_TRUE(IsShown("HeadsetWindow/PullTrigger"));
    Screenshot("rehearsal-upper-ready", kView);
    TapSpace(0);
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
}

// The road on which a newcomer saw no guidance: the upper body chosen before Start, the incarnation chosen with the
// keys, the trigger held with Space, and again in a second session after one that ended during the guidance.
TEST_F(Rehearsal, TheUpperBodyChosenBeforeTheSessionGuidesFromItsFirstPullInEverySession) {
    AddHuman();
    PressHeader("HeadsetWindow");
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    Click("HMDPanel/BodyPartUpperBody");
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
        ASSERT_EQ(Text("HMDPanel/SessionBtn"), "Stop");
        FocusView();
        PressKey("M");
        PressKey("Down");
        PressKey("Return");
        ASSERT_TRUE(Incarnation());
        ASSERT_TRUE(AimAtTheHuman());
        PullTrigger();
        ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
        // No tracker is ticked: the hip's shows red, the headset says so, and the trigger waits, nameless.
        EXPECT_TRUE(IsShown("HeadsetWindow/TrackersStatsImage"));
        EXPECT_EQ(Text("HeadsetWindow/LessTrackerWarning1"), "Some trackers are missing.");
        EXPECT_TRUE(IsShown("HeadsetWindow/LessTrackerWarning2"));
        EXPECT_TRUE(IsShown("HeadsetWindow/InitRightImage"));
        EXPECT_FALSE(IsShown("HeadsetWindow/TriggerTextRight"));
        Advance(1);
        EXPECT_TRUE(IsShown("HeadsetWindow/LessTrackerWarning1")) << "the guidance stays while the user looks";
        Click("HMDPanel/SessionBtn");  // Stop, during the guidance
        Advance(0.1);
        EXPECT_FALSE(IsShown("HeadsetWindow/LessTrackerWarning1"));
    }
}

namespace {

/// The labels of the headset's interface as the view shows them: each within the view and over no other.
struct ShownLabel {
    std::string name;
    QRect rect;
    bool words;
};

std::vector<ShownLabel> InterfaceLabels() {
    std::vector<ShownLabel> labels;
    QWidget* view = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if ((view = top->findChild<QWidget*>("HeadsetView"))) break;
    }
    if (!view) return labels;
    for (const QLabel* label : view->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->isVisible() || label->objectName() == "HeadsetMirror") continue;
        labels.push_back({label->objectName().toStdString(), label->geometry(), !label->text().isEmpty()});
    }
    return labels;
}

/// What is wrong with the labels in a view of that size, one line each.
std::string LayoutFaults(QSize view) {
    std::string faults;
    const std::vector<ShownLabel> labels = InterfaceLabels();
    const QRect room(QPoint(0, 0), view);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ShownLabel& label = labels[i];
        // The flash covers the view on purpose.
        if (label.name == "CaptureFlashRep") continue;
        if (!room.contains(label.rect)) faults += label.name + " leaves the view\n";
        if (label.words && label.rect.height() < 14) faults += label.name + " is too small to read\n";
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (labels[j].name != "CaptureFlashRep" && label.rect.intersects(labels[j].rect))
                faults += label.name + " and " + labels[j].name + " overlap\n";
        }
    }
    return faults;
}

}  // namespace

TEST_F(Rehearsal, NoHeadsetTextCoversAnotherOrLeavesTheViewAtAnyWindowSize) {
    AddHuman();
    StartSession();
    for (const QSize window : {QSize(800, 500), QSize(1440, 810), QSize(1920, 1080)}) {
        const std::string size = std::to_string(window.width()) + " x " + std::to_string(window.height());
        SCOPED_TRACE(size);
        const auto check = [&](const std::string& step) {
            Advance(0.1);
            const QSize view(BoundsOf(kView).width, BoundsOf(kView).height);
            EXPECT_EQ(LayoutFaults(view), "") << step;
            Screenshot("rehearsal-layout-" + std::to_string(window.width()) + "-" + step, kView);
            Screenshot("rehearsal-window-" + std::to_string(window.width()) + "-" + step);
        };
        // The panel's choice is made at the full size, where the panel stands beside the view.
        const auto choose = [&](const char* body) {
            ResizeWindow(1600, 900);
            Advance(0.1);
            Click(body);
            ResizeWindow(window.width(), window.height());
            Advance(0.2);
        };
        // The chooser, then the choosing of a human, then the head and hands with their buttons.
        choose("HMDPanel/BodyPartHeadAndHands");
        FocusView();
        PressKey("M");
        check("chooser");
        PressKey("Down");
        PressKey("Return");
        check("select");
        ASSERT_TRUE(AimAtTheHuman());
        TapSpace(0);
        check("buttons");
        ClickPad("Down");
        // The upper body's guidance, with its trackers missing and then complete.
        choose("HMDPanel/BodyPartUpperBody");
        ASSERT_TRUE(AimAtTheHuman());
        TapSpace(0);
        check("missing");
        Click("HeadsetWindow/Tracker2");
        Click("HeadsetWindow/ReferencePose");
        check("ready");
        TapSpace(0);
        ClickPad("Down");
        Click("HeadsetWindow/Tracker2");
        Click("HeadsetWindow/StandUp");
        FocusView();
        PressKey("M");
        PressKey("Up");
        PressKey("Return");
    }
}

TEST_F(Rehearsal, TheCalibrationsPadStepsDoNotTurnTheUserThroughTheNavigationWheel) {
    AddHuman();
    StartSession();
    ClickInTree("Human.1");
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel"));
    EXPECT_FALSE(ZYRImmersiveSessionController::GetInstance(0)->IsRunning());
    EXPECT_EQ(Text("Prompt"), "The headset session ended: Headset > Calibration took the headset.");
    const Pose head = Device().head;
    const ZYRMathTransformation room =
        IVISUIManager::GetManager()->GetActiveScenario()->GetInteractionContext()->GetTransformation();
    FocusView();
    for (int press = 0; press < 2; ++press) ClickPad("Right");
    EXPECT_EQ(Text("ZYRCalibrationPanel/StepTitle"), "Hand");
    EXPECT_TRUE(IVISUIManager::GetManager()->GetActiveScenario()->GetInteractionContext()->GetTransformation() == room)
        << "the user stays where they stood";
    EXPECT_TRUE(Device().head == head);
}

TEST_F(Rehearsal, ACalibrationStepPulledBeforeTheStripsSwingMeasuresTheSwingOrSaysWhatToDo) {
    AddHuman();
    PressHeader("HeadsetWindow");
    ClickInTree("Human.1");
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel"));
    const auto editorMillimetres = [this] {
        const std::string text = Text("ZYRCalibrationPanel/Editor");
        std::string_view rest = text;
        return ConsumeDouble(rest).value_or(-1);
    };
    const auto instruction = [this] { return Text("ZYRCalibrationPanel/InstructionText"); };
    const std::string measured = "The forearm is measured. Click right on a pad to go on, up to measure again.";
    const MotionBody body{1750};
    FocusView();
    ClickPad("Right");
    Type("ZYRCalibrationPanel/Editor", "1750");
    FocusView();
    ClickPad("Right");
    // The hand as the README says: the strip's swing, then the pull. The desk keeps the hands where it left them.
    Click("HeadsetWindow/PlayMotion");
    TapSpace(0);
    Advance(kMotionSeconds);
    ASSERT_EQ(instruction(), "The hand is measured. Click right on a pad to go on, up to measure again.");
    FocusView();
    ClickPad("Right");
    ChooseInCombo("HeadsetWindow/MotionKind", 1);

    // The trigger pulled first, the swing chosen and played a while later: the hands' rest before the swing is no
    // part of it, on a renderer that keeps up with the headset and on one that draws a third of its frames.
    for (const int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        FocusView();
        TapSpace(0);
        ASSERT_EQ(instruction(), "Swing the forearm about the elbow, turning back sharply.");
        AdvanceSlowly(5, frames);
        Click("HeadsetWindow/PlayMotion");
        AdvanceSlowly(kMotionSeconds, frames);
        Screenshot("rehearsal-calibration-pulled-first-" + std::to_string(frames), "ZYRCalibrationPanel");
        EXPECT_EQ(instruction(), measured);
        EXPECT_NEAR(editorMillimetres(), body.Forearm(), 1.0);
        FocusView();
        ClickPad("Up");
    }

    // A swing stopped before its step closes: the step closes on its samples with the agreement of its estimates.
    FocusView();
    Click("HeadsetWindow/PlayMotion");
    TapSpace(0);
    Advance(0.9);
    FocusView();
    PressKey("Esc");
    ASSERT_FALSE(HeadsetSystem::Get().IsReplaying());
    Advance(0.2);
    EXPECT_TRUE(IsShown("ZYRCalibrationPanel/ProgressRow"));
    Advance(double(ZYRHumanCalibrationCmd::kMaximumInputs) * HeadsetSystem::kTickSeconds);
    EXPECT_EQ(instruction(), measured);
    EXPECT_NEAR(editorMillimetres(), body.Forearm(), 3.0);
}

TEST_F(Rehearsal, ARecordingTakesItsFramesAtTheSetRateWhateverTheRendererManages) {
    AddHuman();
    Incarnate();
    Click("HMDPanel/MocapCountDown");  // off: the recording starts at the next frame
    for (const int frames : {1, 4, 7}) {
        SCOPED_TRACE(frames);
        const std::size_t animations = TreeChildren("Animations").size();
        FocusView();
        ClickPad("Left");
        ASSERT_EQ(Text(PadButton(Hand::Right, 1)), "Stop recording");
        const double start = Clock::Now();
        // The headset draws one frame in `frames` of its ticks, and the walk goes on meanwhile.
        HoldKey("W");
        AdvanceSlowly(2.5, frames);
        ReleaseKey("W");
        ClickPad("Left");
        const double recorded = Clock::Now() - start;
        ASSERT_EQ(TreeChildren("Animations").size(), animations + 1);
        const std::string notice = Text("Prompt");
        const std::size_t colon = notice.find(": ");
        ASSERT_NE(colon, std::string::npos) << notice;
        std::string_view count = std::string_view(notice).substr(colon + 2);
        EXPECT_NEAR(ConsumeDouble(count).value_or(0), 30 * recorded, 6) << notice;
    }
}

TEST_F(Rehearsal, TheAvatarShowsItsHandsInTheHeadsetAndItselfOnTheDesktop) {
    PressHeader("HeadsetWindow");
    PressHeader("ZYRHumanAvatarCmdChkHdr");
    Advance(0.1);
    const std::string dialog = "ZYRHumanAvatarCmdDialog";
    ASSERT_TRUE(IsShown(dialog));
    // Lengths read in the unit of the settings, here millimetres, as the strip's.
    EXPECT_EQ(Text(dialog + "/Height"), "1700 mm");
    EXPECT_EQ(Text("HeadsetWindow/MotionHeight"), "1750 mm");
    // With no calibration kept, the calibrated values cannot be ticked: a warning says why.
    ExpectPopup(Answer::Ok);
    Click(dialog + "/UseCalibrated");
    ASSERT_FALSE(Popups().empty());
    EXPECT_FALSE(IsChecked(dialog + "/UseCalibrated"));

    const Picture before = Grab(kView);
    Click(dialog + "/StartButton");
    Advance(0.3);
    // The hands hold the controllers' place in the headset.
    EXPECT_GT(Grab(kView).Differences(before), 2000);
    Screenshot("rehearsal-avatar-headset", kView);
    // Looking down, the headset sees the chest, not the inside of the head.
    FocusView();
    const Bounds view = BoundsOf(kView);
    const Picture ahead = Grab(kView);
    Drag({view.width / 2, view.height / 2}, {view.width / 2, view.height / 2 + 150}, Mouse::Right, kView);
    Advance(0.2);
    Screenshot("rehearsal-avatar-down", kView);

    const Picture desktop = Grab("View");
    Click(dialog + "/ShowAvatar");
    Advance(0.3);
    Screenshot("rehearsal-avatar-shown");
    EXPECT_GT(Grab("View").Differences(desktop), 3000) << "the desktop shows the avatar";
    Click(dialog + "/StartButton");  // Stop
    Advance(0.2);
}

TEST_F(Rehearsal, TheViewShowsWhenItHasTheKeysThePanelKeepsItsBodyAndTheButtonsFollowThePrimaryHand) {
    AddHuman();
    StartSession();
    FocusView();
    EXPECT_TRUE(IsShown("HeadsetWindow/KeysFrame"));
    EXPECT_FALSE(IsShown("HeadsetWindow/KeysHint"));
    ClickInTree("Human.1");
    EXPECT_FALSE(IsShown("HeadsetWindow/KeysFrame"));
    EXPECT_EQ(Text("HeadsetWindow/KeysHint"), "Click here to drive the headset with the keys");
    Screenshot("rehearsal-keys-elsewhere", kView);

    // The tracked body survives the panel's closing.
    Click("HMDPanel/BodyPartFullBody");
    ChooseInCombo("HMDPanel/AdditionalTrackersIndex", 2);
    CloseWindow("HMDPanel");
    Advance(0.1);
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    EXPECT_TRUE(IsChecked("HMDPanel/BodyPartFullBody"));
    EXPECT_EQ(Text("HMDPanel/AdditionalTrackersIndex"), "Chest, hip and feet");
    Click("HMDPanel/BodyPartHeadAndHands");

    // The buttons go to the new primary hand.
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    ChooseIncarnation();
    ASSERT_TRUE(AimAtTheHuman());
    TapSpace(0);
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, 3)));
    ChooseInCombo("HeadsetWindow/PrimaryHand", 1);
    Advance(0.1);
    EXPECT_FALSE(IsShown(PadButton(Hand::Right, 3)));
    EXPECT_TRUE(IsShown(PadButton(Hand::Left, 3)));
    EXPECT_EQ(Text(PadButton(Hand::Left, 3)), "Capture posture");
}

// The README's eight steps of "In the headset", as a newcomer follows them, looking at the headset and the desktop.
TEST_F(Rehearsal, TheReadmesEightHeadsetStepsWithTheKeysAndTheMouse) {
    // A man from the gallery, on the floor just before the near edge of the table.
    const ZYRMathBox table =
        Query<ZYRI3DGeoVisu>(Editor()->GetDocument()->FindProduct("Table"))->GetRep()->GetBoundingBox();
    PressHeader("ZYRHumanCreationCmdChkHdr");
    Click("BtnValidate");
    const ZYRMathPoint floor(table.low.x - 300, table.Center().y, 0);
    ASSERT_TRUE(Reaches(Project(floor))) << "the floor before the table shows";
    ClickAt(Project(floor));
    ASSERT_EQ(TreeChildren().back(), "Human.1");
    occurrence = Editor()->GetDocument()->FindProduct("Human.1");
    ASSERT_TRUE(occurrence);
    human = HanPLMServices::GetHumanData(occurrence);
    ClickInTree("Human.1");
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    const Picture desktop = Grab("View");

    // 1. Open the headset: the room and the rig show before a session.
    PressHeader("HeadsetWindow");
    Advance(0.1);
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_GT(PixelsOf(kController, 12), 500);
    EXPECT_TRUE(IsShown("HeadsetWindow/KeysHint"));
    Screenshot("readme-1-headset");

    // 2. Start a session.
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Stop");
    Screenshot("readme-2-session");

    // 3. Become the human: M, Down, Enter; the ray lights on him; a tap.
    FocusView();
    EXPECT_TRUE(IsShown("HeadsetWindow/KeysFrame"));
    PressKey("M");
    PressKey("Down");
    PressKey("Return");
    ASSERT_TRUE(Incarnation());
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Point at a human and pull to become it");
    TurnController(120);
    Advance(0.4);
    const int unlit = PixelsOf(kLitRay);
    ASSERT_TRUE(AimAtTheHuman());
    Advance(0.4);
    EXPECT_GT(PixelsOf(kLitRay), unlit + 100);
    Screenshot("readme-3-pointed");
    TapSpace(0);
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    HoldKey("W");
    Advance(0.3);
    ReleaseKey("W");
    Advance(0.1);
    EXPECT_NE(Skeleton().GetJointsLEulerAngles(), angles) << "the human follows the user";
    EXPECT_GT(Grab("View").Differences(desktop), 500) << "the desktop shows him moved";
    Screenshot("readme-3-incarnated");

    // 4. Capture, then record a walk.
    for (const int zone : {3, 1, 4}) EXPECT_TRUE(IsShown(PadButton(Hand::Right, zone))) << zone;
    const std::size_t postures = TreeChildren("Postures").size();
    ClickPad("Right");
    Advance(1.5);
    EXPECT_TRUE(IsShown("HeadsetWindow/CountdownRep"));
    Advance(3);
    EXPECT_EQ(TreeChildren("Postures").size(), postures + 1);
    const std::size_t animations = TreeChildren("Animations").size();
    ClickPad("Left");
    Advance(4.2);
    HoldKey("W");
    Advance(1);
    ReleaseKey("W");
    Screenshot("readme-4-recording");
    ClickPad("Left");
    Advance(0.1);
    EXPECT_EQ(TreeChildren("Animations").size(), animations + 1);

    // 5. A thumb on the pad shows the controllers instead of the human, with the upper body.
    ClickPad("Down");
    Click("HeadsetWindow/StandUp");
    ResizeWindow(1600, 900);
    Click("HMDPanel/BodyPartUpperBody");
    Click("HeadsetWindow/Tracker2");
    ASSERT_TRUE(AimAtTheHuman());
    TapSpace(0);
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Synchronise);
    EXPECT_TRUE(IsShown("HeadsetWindow/InitHelper1"));
    Click("HeadsetWindow/ReferencePose");
    Advance(0.1);
    EXPECT_TRUE(IsShown("HeadsetWindow/PullTrigger"));
    Screenshot("readme-5-reference-pose");
    TapSpace(0);
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    // The pose left the hands at the human's sides, out of sight; standing up brings them before the user.
    Click("HeadsetWindow/StandUp");
    FocusView();
    const ZYR3DRep& rep = *HanPLMServices::GetHumanRepHelper(human->human);
    HoldKey(Keyboard::Shift);
    HoldKey("Right");
    Advance(0.1);
    EXPECT_TRUE(rep.IsHidden());
    EXPECT_TRUE(IsShown(PadButton(Hand::Right, 3))) << "the controllers' buttons show instead";
    Screenshot("readme-5-thumb");
    ReleaseKey("Right");
    ReleaseKey(Keyboard::Shift);
    Advance(0.1);
    EXPECT_FALSE(rep.IsHidden());

    // 6. Leave with the navigation wheel: the human is back, what was made stays, and the headset says so.
    PressKey("M");
    PressKey("Up");
    PressKey("Return");
    Advance(0.1);
    EXPECT_FALSE(Incarnation());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
    EXPECT_EQ(TreeChildren("Postures").size(), postures + 1);
    EXPECT_EQ(Text("HeadsetWindow/HeadsetNotice"), "The incarnation ended. The human is back as it was before.");
    Screenshot("readme-6-left");

    // 7. Calibrate: Right, the height, Right.
    ClickInTree("Human.1");
    PressHeader("ZYRHumanCalibrationCmdHdr");
    Advance(0.2);
    ASSERT_TRUE(IsShown("ZYRCalibrationPanel"));
    FocusView();
    ClickPad("Right");
    Type("ZYRCalibrationPanel/Editor", "1750");
    FocusView();
    ClickPad("Right");
    EXPECT_EQ(Text("ZYRCalibrationPanel/StepTitle"), "Hand");
    Screenshot("readme-7-calibration");
    CloseWindow("ZYRCalibrationPanel");
    Advance(0.1);

    // 8. Drive an avatar: its hands in the headset, its Stop.
    PressHeader("ZYRHumanAvatarCmdChkHdr");
    Advance(0.1);
    const Picture before = Grab(kView);
    Click("ZYRHumanAvatarCmdDialog/StartButton");
    Advance(0.3);
    EXPECT_GT(Grab(kView).Differences(before), 2000);
    Screenshot("readme-8-avatar");
    Click("ZYRHumanAvatarCmdDialog/StartButton");
    Advance(0.2);
    EXPECT_EQ(Text("ZYRHumanAvatarCmdDialog/StartButton"), "Start");
}
