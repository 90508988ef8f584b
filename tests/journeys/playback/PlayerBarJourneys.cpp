/*
 * Plays postures, a compiled animation and a skeleton's own frames through the player bar, and
 * reads the progress back from one forearm. The fixture's three postures are evenly spaced, so the
 * bend runs from 0 to 1 along the playback. The tests select in the tree, press Play and advance
 * the clock by set amounts before they compare.
 */
#include <gmock/gmock.h>

#include "core/Settings.h"
#include "human/plm/HumanFeatures.h"
#include "human/skeleton/Skeleton.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"

namespace {

/// A human with three postures, between each two of which the left forearm bends by the same angle.
class PlayerBar : public PosingDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        AddHumanWithPostures();
    }

    void AddHumanWithPostures() {
        AddHuman();
        for (const double fraction : {0.0, 0.5, 1.0}) {
            Joint(JointId::Forearm).SetFAPAngles(kBend * fraction, 0, 0, true);
            createFeaturePosture(human, human->dataRef->feat.posture_set);
        }
        // The loop leaves the forearm fully bent, so a bend of 0 after Play has to come from the
        // playback.
        human->human->UpdateSkinningVisu();
        Settle();
    }

    void SelectPostures() {
        // The last posture is clicked first, yet playback is expected to begin at bend 0: the
        // order of the clicks does not order the frames.
        ClickInTree("Postures/Posture.3");
        ClickInTree("Postures/Posture.1", Keyboard::Ctrl);
        ClickInTree("Postures/Posture.2", Keyboard::Ctrl);
    }

    void CompileAndSelectAnimation() {
        SelectPostures();
        RightClickInTree("Postures/Posture.2");
        ChooseInMenu("ZYRHumanCompileAnimationHdr");
        ClickInTree("Animation.1");
    }

    /// From 0 at the first posture to 1 at the last.
    double Bend() const { return Joint(JointId::Forearm).GetFAPAngles()[Degree::Flexion] / kBend; }

    // In radians, about 69°, which stays below the forearm's flexion limit of 145°.
    static constexpr double kBend = 1.2;
};

TEST_F(PlayerBar, PlaysAnAnimationToItsEndAndScrubsIt) {
    CompileAndSelectAnimation();
    PressHeader("Play");
    EXPECT_NEAR(Bend(), 0, 1e-6);
    const Picture first = Grab();

    Advance(1);
    Screenshot("player");
    EXPECT_NEAR(Bend(), 0.5, 0.05);
    EXPECT_GT(Grab().Differences(first), 200);
    // The run lasts about 2 s: the first second reached its middle, and 1.2 more go past its end.
    Advance(1.2);
    EXPECT_EQ(Text("PlayerPercent"), "100 %");
    EXPECT_NEAR(Bend(), 1, 1e-6);
    EXPECT_FALSE(Viewer()->GetVizViewer()->IsAnimating());

    DragSlider("PlayerPosition", 0.5);
    EXPECT_NEAR(Bend(), 0.5, 0.05);
    Click("GoToStart");
    Click("StepBackward");
    Click("StepForward");
    EXPECT_EQ(Text("PlayerPercent"), "1 %");

    // Entry 4 plays four times as fast, so 0.25 s covers half of the 2 s run.
    ChooseInCombo("PlayerSpeed", 4);
    Click("PlayForward");
    Advance(0.25);
    Click("Pause");
    const double paused = Bend();
    EXPECT_NEAR(paused, 0.5, 0.1);
    Advance(0.1);
    Click("ClosePlayer");
    EXPECT_EQ(Bend(), paused);
    EXPECT_FALSE(IsShown("PlayerBar") || IsChecked("Play"));
}

TEST_F(PlayerBar, SelectedPosturesGoBackAndForthAlsoAfterARestart) {
    SelectPostures();
    PressHeader("Play");
    ChooseInCombo("LoopMode", 2);
    ChooseInCombo("PlayerSpeed", 4);
    // At fourfold speed this is 3 s of playing: 2 to the last posture and 1 back, which is the
    // middle again.
    Advance(0.75);
    EXPECT_NEAR(Bend(), 0.5, 0.1);
    Click("ClosePlayer");
    EXPECT_NEAR(Bend(), 0, 1e-6) << "the compiled animation leaves the human in its first posture";

    Restart();
    AddHumanWithPostures();
    SelectPostures();
    PressHeader("Play");
    EXPECT_EQ(Text("LoopMode"), "Back and forth");
    Advance(0.1);
    CloseDocument();
    EXPECT_FALSE(IsShown("PlayerBar"));
}

TEST_F(PlayerBar, FallsBackOnTheSkeletonsOwnFramesAndElseSaysThatThereIsNothing) {
    // One posture alone leaves nothing to play between. The popup is announced before the press
    // that opens it.
    for (const char* selected : {"Box", "Posture.1"}) {
        ClickInTree(selected);
        ExpectPopup();
        PressHeader("Play");
        EXPECT_FALSE(IsShown("PlayerBar") || IsChecked("Play"));
    }

    SkeletonAnimation& animation = Skeleton().animation;
    // The matrices hold one whole frame after the other, all joints of time 0 and then all joints
    // of time 0.5.
    animation = {.bonesSize = int(Skeleton().listJoints.size()), .frameTimes = {0, 0.5f}, .matrices = {}};
    for (const double fraction : {0.0, 1.0}) {
        Joint(JointId::Forearm).SetFAPAngles(kBend * fraction, 0, 0, true);
        for (const ZYRMathTransformation& frame : Skeleton().GetJointsWMatrix()) {
            for (const double value : frame.GetCoefficients()) animation.matrices.push_back(float(value));
        }
    }
    PressHeader("Play");
    Advance(0.25);
    EXPECT_NEAR(Bend(), 0.5, 0.05) << "these frames are interpolated";
}

TEST_F(PlayerBar, DisablesTheEditionPanelWhileItIsOpen) {
    DoubleClickInTree("Skeleton");
    CompileAndSelectAnimation();
    PressHeader("Play");
    EXPECT_FALSE(IsEnabled("FooterSection"));
    PressHeader("Play");
    EXPECT_TRUE(IsEnabled("FooterSection"));
}

}  // namespace
