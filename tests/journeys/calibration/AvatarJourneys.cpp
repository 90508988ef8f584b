// The avatar: a figure outside the document that the user in the headset drives, sized by hand or by the calibration.
#include <cmath>

#include "command/CommandHeader.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "headset/HeadsetSystem.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"
#include "immersive/CalibrationLengthsFile.h"
#include "immersive/ZYRHumanAvatarCmd.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "support/ReplayBuilder.h"

using namespace Headset;

namespace {

// The root of the paths by which the tests reach the dialog's parts, such as its name followed by
// "/Height".
constexpr const char* kDialog = "ZYRHumanAvatarCmdDialog";

// The headset is played from replay files, and the tests hold the figure against the poses that
// HeadsetSystem reports. Those poses are in the room's coordinates and the figure in the model's,
// so InModel has to convert them before any distance is taken.
class AvatarJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // Each journey starts with the headset plugged in and a user at rest, whatever the one before left.
        HeadsetSystem::Get().StopReplay();
        HeadsetSystem::Get().Desk() = Headset::State();
        PressHeader("HeadsetWindow");
        // The first replay places the head and the right controller at time 0. The short advance
        // afterwards lets it be played before a test begins.
        LoadReplay(ReplayBuilder().Head(0, 100, 1650, -200).Controller(0, "right", 300, 1200, -500), "head.replay");
        Advance(0.05);
    }
    // Goes through the headset window's own button and file dialog, so the window that SetUp opens
    // must still be there.
    void LoadReplay(const ReplayBuilder& replay, const std::string& name) {
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
    }
    void OpenAvatar() {
        PressHeader("ZYRHumanAvatarCmdChkHdr");
        Advance(0.1);
        ASSERT_TRUE(IsShown(kDialog));
    }
    // Gives null when the header is not in the list, when nothing is running, or when the running
    // command is of another type.
    ZYRHumanAvatarCmd* Command() const {
        const ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList("ZYRHumanAvatarCmdHdr");
        return header ? dynamic_cast<ZYRHumanAvatarCmd*>(header->GetRunningCommand()) : nullptr;
    }
    // Looked up anew at each call, since a change of gender replaces the figure: a reference kept
    // across it would refer to the old one. The avatar command must be running.
    ZYRRTHuman& Avatar() const { return *Command()->GetAvatar()->human; }
    double Stature() const { return Avatar().GetSkeleton()->ComputeHeight() * 1000; }
    // Null unless a session is running, so the tests also use it to tell whether the start button
    // took effect.
    IVISUIScenario* Scenario() const { return IVISUIManager::GetManager()->GetActiveScenario(); }
    // Needs an active scenario, whose interaction context holds where the user stands in the
    // model. Moving the user with the pad changes the result for the same pose.
    ZYRMathTransformation InModel(const Pose& pose) const { return Scenario()->GetInteractionContext()->ToModel(pose); }
    double NearPlane() const { return Viewer()->GetMain3DViewpoint()->GetCamera().nearPlane; }
};

}  // namespace

TEST_F(AvatarJourney, TheAvatarFollowsTheHeadsetFromItsSecondUpdateAndThePadMovesTheUser) {
    OpenAvatar();
    for (const char* part : {"Woman", "Man", "BodyParts", "ShowAvatar", "UseCalibrated", "StartButton"})
        EXPECT_TRUE(IsShown(std::string(kDialog) + "/" + part)) << part;
    EXPECT_TRUE(IsChecked(std::string(kDialog) + "/Man"));
    EXPECT_EQ(Text(std::string(kDialog) + "/Height"), "1700 mm");
    Screenshot("avatar-dialog");

    Click(std::string(kDialog) + "/ShowAvatar");
    EXPECT_TRUE(HanIVServices::IsTransientAvatarVisible(*Command()->GetTransientHuman()));
    Click(std::string(kDialog) + "/StartButton");
    ASSERT_TRUE(Scenario());
    EXPECT_EQ(NearPlane(), 50);
    // Taken after the start but before any update, to show that the figure stays put in the first
    // one and jumps to the headset in the second.
    const ZYRMathPoint rest = Avatar().GetSkeleton()->GetMiddleOfEyes();
    HeadsetSystem::Get().Tick();
    EXPECT_EQ(Avatar().GetSkeleton()->GetMiddleOfEyes(), rest);  // the first update only waits
    HeadsetSystem::Get().Tick();
    const ZYRMathPoint headset = InModel(HeadsetSystem::Get().GetState().head).GetOrigin();
    EXPECT_LT((Avatar().GetSkeleton()->GetMiddleOfEyes() - headset).Norm(), 10);
    Screenshot("avatar-running");

    // The right pad at (0.5, 0) for one update moves the user 15 mm along the controller's x.
    const ZYRMathTransformation before = Scenario()->GetInteractionContext()->GetTransformation();
    // The first column of the controller's matrix is its x axis, here in the model's coordinates.
    // It is read before the move.
    const ZYRMathVector along = InModel(HeadsetSystem::Get().GetState().controllers[Hand::Right]).GetMatrix().Column(0);
    LoadReplay(ReplayBuilder().Analog(0, 0, 0.5).Analog(0.02, 0, 0), "pad.replay");
    Advance(0.1);
    const ZYRMathVector moved =
        Scenario()->GetInteractionContext()->GetTransformation().GetOrigin() - before.GetOrigin();
    EXPECT_NEAR(moved.Norm(), 15, 0.01);
    // Length and projection together fix the direction. A move of 15 mm at 60 degrees to the axis
    // would pass the first check but project to only 7.5 mm.
    EXPECT_NEAR(Dot(moved, along), 15, 0.01);

    Click(std::string(kDialog) + "/StartButton");
    Advance(0.1);
    EXPECT_FALSE(Scenario());
    // The near plane is 50 during the session and must be back at 20 after it.
    EXPECT_EQ(NearPlane(), 20);
    // Stopping also takes the figure out of the user's posture: every joint is back at zero
    // angles.
    for (ZYRRTHumanSkeletonJoint* joint : Avatar().GetSkeleton()->listJoints)
        EXPECT_EQ(joint->GetJointLEulerAngles(), ZYRMathVector()) << joint->GetName();
}

TEST_F(AvatarJourney, TheHeightScalesTheAvatarAndAStartWithoutHeadsetLeavesTheDeskAlone) {
    OpenAvatar();
    const double standard = Stature();
    Type(std::string(kDialog) + "/Height", "1800");
    Advance(0.05);
    // The height scales in proportion: from 1700 to 1800 is a factor of 180 / 170, about 1.059.
    // Typing 1700 again must bring the first stature back, so scalings do not pile up.
    EXPECT_NEAR(Stature(), standard * 180 / 170, 2);
    Type(std::string(kDialog) + "/Height", "1700");
    Advance(0.05);
    EXPECT_NEAR(Stature(), standard, 0.5);

    // The body sets cut the figure down to the trunk and arms, or to the hands.
    const auto triangles = [this] { return Avatar().GetSkinnedMeshes().front()->GetVisibleIndices().size(); };
    const std::size_t whole = triangles();
    ChooseInCombo(std::string(kDialog) + "/BodyParts", 1);
    const std::size_t upper = triangles();
    ChooseInCombo(std::string(kDialog) + "/BodyParts", 2);
    EXPECT_LT(upper, whole);
    EXPECT_LT(triangles(), upper / 2);
    EXPECT_GT(triangles(), 0u);

    const ZYRCamera desk = Viewer()->GetMain3DViewpoint()->GetCamera();
    // SetUp left the headset plugged in, so this click unplugs it. The start button is then
    // pressed twice, and after both the camera must equal the saved one exactly.
    Click("HeadsetWindow/Connected");
    Advance(0.05);
    Click(std::string(kDialog) + "/StartButton");
    Advance(0.1);
    Click(std::string(kDialog) + "/StartButton");
    Advance(0.1);
    const ZYRCamera after = Viewer()->GetMain3DViewpoint()->GetCamera();
    EXPECT_EQ(after.nearPlane, desk.nearPlane);
    EXPECT_EQ(after.farPlane, desk.farPlane);
    EXPECT_EQ(after.eye, desk.eye);
}

TEST_F(AvatarJourney, AnotherGenderWhileRunningIsMadeAtTheChosenHeightAndConnectedAgain) {
    OpenAvatar();
    Click(std::string(kDialog) + "/StartButton");
    ASSERT_TRUE(Scenario());
    HeadsetSystem::Get().Tick();
    HeadsetSystem::Get().Tick();
    // Kept only to compare addresses. It is not dereferenced after the change of gender, when the
    // man may no longer exist.
    const ZYRRTHuman* man = &Avatar();
    // The unscaled heights of the two genders must differ; were they equal, the check for 1700
    // would prove no scaling.
    ASSERT_NE(HanIVServices::ComputeTransientAvatarHeight(true), HanIVServices::ComputeTransientAvatarHeight(false));

    Click(std::string(kDialog) + "/Woman");
    ASSERT_NE(&Avatar(), man);
    EXPECT_NEAR(Stature(), 1700, 3);  // the woman is scaled to the height the section shows
    // Asks for Avatar() at each call and so measures the new figure. One update must be enough for
    // it, unlike after a start, where the first update only waits.
    const auto fromHeadset = [this] {
        const ZYRMathPoint headset = InModel(HeadsetSystem::Get().GetState().head).GetOrigin();
        return (Avatar().GetSkeleton()->GetMiddleOfEyes() - headset).Norm();
    };
    EXPECT_GT(fromHeadset(), 100);  // made in the T-pose, where the room put nobody
    HeadsetSystem::Get().Tick();    // connected again at once: it was running
    EXPECT_LT(fromHeadset(), 10);
}

TEST_F(AvatarJourney, CalibratedValuesAreOfferedAndTakenOnlyWhenAccepted) {
    ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository(Calibration::kSettingsRepository);
    // Five lengths in millimetres, of which the first is the stature: the figure must measure 1750
    // once they are accepted. They are written before the dialog is opened.
    settings->WriteAttr(Calibration::kSettingsAttribute, std::vector<double>{1750, 95, 275, 531, 343});
    OpenAvatar();
    const double standard = Stature();

    ExpectPopup(Answer::No);
    Click(std::string(kDialog) + "/UseCalibrated");
    Advance(0.05);
    EXPECT_FALSE(IsChecked(std::string(kDialog) + "/UseCalibrated"));
    // A refusal clears the check box again and leaves the figure's size as it was.
    EXPECT_NEAR(Stature(), standard, 1e-6);

    ExpectPopup(Answer::Yes);
    Click(std::string(kDialog) + "/UseCalibrated");
    Advance(0.05);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(Popups().empty());
    EXPECT_NE(Popups().back().message.find("1750.00"), std::string::npos);
    EXPECT_NE(Popups().back().message.find("531.00"), std::string::npos);
    EXPECT_NEAR(Stature(), 1750, 2);
    EXPECT_TRUE(IsShown(std::string(kDialog) + "/CalibResultText"));
    EXPECT_NE(Text(std::string(kDialog) + "/CalibResultText").find("1750.00"), std::string::npos);
    Screenshot("avatar-calibrated");

    // Without values in the settings, the choice is refused with a warning.
    settings->RemoveAttr(Calibration::kSettingsAttribute);
    // The box is still checked from the accepted values, so this click only clears it. The popup
    // is expected from the next one, which asks for values that are no longer there.
    Click(std::string(kDialog) + "/UseCalibrated");
    Advance(0.05);
    ExpectPopup();
    Click(std::string(kDialog) + "/UseCalibrated");
    Advance(0.05);
    EXPECT_FALSE(IsChecked(std::string(kDialog) + "/UseCalibrated"));
}

TEST_F(AvatarJourney, AnImportedFileSizesTheAvatarAndAShortOneIsRefused) {
    OpenAvatar();
    const std::string shortFile = TemporaryPath("short.calib");
    // Five numbers of eight bytes take 40 bytes, so 39 is the longest file that is still too
    // short.
    ASSERT_TRUE(WriteEntireFile(shortFile, std::string(39, '\0')));
    Click(std::string(kDialog) + "/ImportButton");
    ExpectPopup();
    ChooseFile(shortFile);
    Advance(0.05);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0].message, "short.calib is no calibration file: it holds fewer than five lengths.");
    EXPECT_TRUE(IsFileDialogShown());  // the dialog stays for another
    // The refused choice left the file dialog open. It has to be closed before the import button
    // is pressed for the second file.
    CancelFileDialog();

    const std::string file = TemporaryPath("me.calib");
    ASSERT_TRUE(Calibration::WriteFile(file, {1800, 95, 275, 531, 343}, {-1, -1, -1, -1, -1}));
    Click(std::string(kDialog) + "/ImportButton");
    ExpectPopup(Answer::Yes);
    ChooseFile(file);
    Advance(0.05);
    EXPECT_NEAR(Stature(), 1800, 2);
    // Accepting an imported file turns on the use of calibrated values by itself, without a click
    // on the check box.
    EXPECT_TRUE(IsChecked(std::string(kDialog) + "/UseCalibrated"));
}

TEST_F(AvatarJourney, InTheDemonstrationTheLeftPadSwitchesTheHandsOnePressAtATime) {
    // The variable holds for the whole process, so it is set before the dialog opens and removed
    // at the end, or later journeys would run as demonstrations too.
    setenv("HumanVR_AVATAR_DEMO", "1", 1);
    OpenAvatar();
    Click(std::string(kDialog) + "/StartButton");
    Advance(0.1);
    // One joint's angle stands for the posture of the hands, in radians: 0.3491 is 20 degrees at
    // rest and 1.7453 is 100 degrees in the fist.
    const auto finger = [this] { return Avatar().GetSkeleton()->GetJoint("R_FingerIn2")->GetJointLEulerAngles().x; };
    EXPECT_NEAR(finger(), 0.3491, 1e-3);  // the hands at rest

    // Right on the left pad: the next posture of the set, a fist; once, however long the pad is held.
    LoadReplay(ReplayBuilder()
                   .Analog(0, 10, 0.6)
                   .Analog(0, 11, 0)
                   .Button(0.05, 11, true)
                   .Button(0.3, 11, false)
                   .Analog(0.4, 10, 0),
               "left-pad.replay");
    // Runs past the last event at 0.4. The button is down from 0.05 to 0.3, which spans many
    // updates; a switch at each of them would have gone on beyond the fist.
    Advance(0.5);
    EXPECT_NEAR(finger(), 1.7453, 1e-3);
    // At the pad's centre nothing changes.
    LoadReplay(ReplayBuilder().Button(0.05, 11, true).Button(0.1, 11, false), "centre.replay");
    Advance(0.2);
    EXPECT_NEAR(finger(), 1.7453, 1e-3);
    unsetenv("HumanVR_AVATAR_DEMO");
}

TEST_F(AvatarJourney, WithTheIKStartPoseTheArmsReachTheControllersFromBentElbows) {
    OpenAvatar();
    // One whole session: it starts, checks that the wrist is within 1 mm of the controller, notes
    // the elbow and stops. As it stops again, each call starts the avatar afresh.
    const auto elbowAtTheController = [this] {
        Click(std::string(kDialog) + "/StartButton");
        Advance(0.1);
        const ZYRRTHumanSkeleton& skeleton = *Avatar().GetSkeleton();
        const ZYRMathPoint wrist = skeleton.GetJoint(JointId::Right(JointId::Hand))->GetJointWMatrix().GetOrigin();
        EXPECT_LT((wrist - InModel(HeadsetSystem::Get().GetState().controllers[Hand::Right]).GetOrigin()).Norm(), 1);
        const ZYRMathPoint elbow = skeleton.GetJoint(JointId::Right(JointId::Forearm))->GetJointWMatrix().GetOrigin();
        Click(std::string(kDialog) + "/StartButton");
        Advance(0.1);
        return elbow;
    };
    const ZYRMathPoint straight = elbowAtTheController();
    // Set between two sessions while the dialog stays open, so the variable has to take effect at
    // a start and not only when the dialog opens.
    setenv("HumanVR_UseHANIK", "1", 1);
    const ZYRMathPoint bent = elbowAtTheController();
    unsetenv("HumanVR_UseHANIK");
    // The same hand, reached with the elbow elsewhere.
    EXPECT_GT((bent - straight).Norm(), 50);
}

TEST_F(AvatarJourney, BothTriggersWithSeveralTrackersKeepTheAvatarFacingTheHeadset) {
    setenv("HumanVR_Multitrackers", "1", 1);
    OpenAvatar();
    Click(std::string(kDialog) + "/StartButton");
    Advance(0.1);
    const auto heading = [this] {
        // The root's x axis in the model, reduced to its angle about the vertical. atan2 gives it
        // between -pi and pi, so it can jump by a full turn.
        const ZYRMathVector front = Avatar().GetSkeleton()->GetRootWMatrix().GetMatrix() * ZYRMathI;
        return std::atan2(front.y, front.x);
    };
    const double before = heading();

    // The user turns half a radian and holds both triggers: the avatar turns with the headset, once, and stays there.
    LoadReplay(ReplayBuilder()
                   .Button(0, Button::RightTrigger, true)
                   .Button(0, Button::LeftTrigger, true)
                   .Head(0.02, 100, 1650, -200, 0.5),
               "calibrate.replay");
    // The triggers stay down through all five updates. A calibration repeated at each of them
    // could turn the figure further, to 1.0 and beyond, instead of staying at 0.5.
    for (int update = 0; update < 5; ++update) {
        Advance(0.05);
        // The remainder removes a jump of a full turn. From a heading of 3.0 the turned one is
        // 3.5, which atan2 gives as about -2.78; the difference of -5.78 becomes 0.5 again.
        EXPECT_NEAR(std::remainder(heading() - before, 2 * M_PI), 0.5, 0.01) << update;
        const ZYRMathPoint headset = InModel(HeadsetSystem::Get().GetState().head).GetOrigin();
        EXPECT_LT((Avatar().GetSkeleton()->GetMiddleOfEyes() - headset).Norm(), 10) << update;
    }
    unsetenv("HumanVR_Multitrackers");
}
