// The README's tour of the headset, step by step, with the keys and the mouse alone: a user who has only read it
// becomes a human, captures a posture, records a walk and gives the human back.
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanInterfaces.h"
#include "human/runtime/HumanData.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "support/IncarnationDriver.h"
#include "support/Journey.h"

using namespace Headset;

namespace {

class HeadsetTour : public IncarnationDriver<Journey> {
protected:
    void SetUp() override {
        Journey::SetUp();
        ResetDevice();
    }
    static ZYRHumanIncarnationNRCmd* Incarnation() { return ZYRHumanIncarnationNRCmd::GetRunning(); }
    std::size_t Count(const std::string& folder) { return TreeChildren(folder).size(); }
    std::vector<double> RightFingerFlexions() const {
        std::vector<double> flexions;
        for (int id = JointId::Index1; id <= JointId::Little3; ++id)
            flexions.push_back(Joint(JointId::Right(id)).GetFAPAngles().flexion);
        return flexions;
    }
};

}  // namespace

TEST_F(HeadsetTour, AUserBecomesTheHumanCapturesRecordsAndGivesItBackWithTheKeys) {
    AddHuman();
    const std::vector<double> angles = Skeleton().GetJointsLEulerAngles();
    StartSession();

    // M, Down and Enter choose the incarnation.
    FocusView();
    PressKey("M");
    Advance(0.05);
    PressKey("Down");
    PressKey("Return");
    Advance(0.05);
    ASSERT_TRUE(Incarnation());
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Point at a human and pull to become it");

    // The controller turns from far left to far right until its ray meets the human.
    TurnController(80);
    for (int step = 0; step < 40 && !Incarnation()->GetPreselectedHuman(); ++step) TurnController(-4);
    ASSERT_EQ(Incarnation()->GetPreselectedHuman(), occurrence) << "no turn of the controller reached the human";
    PullTrigger();
    ASSERT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);

    // With the head and hands alone, a thumb on the pad hides nothing and the trigger closes no finger.
    const ZYR3DRep& rep = *HanPLMServices::GetHumanRepHelper(human->human);
    HoldKey(Keyboard::Shift);
    HoldKey("Right");
    Advance(0.1);
    EXPECT_FALSE(rep.IsHidden());
    ReleaseKey("Right");
    ReleaseKey(Keyboard::Shift);
    const std::vector<double> open = RightFingerFlexions();
    HoldKey("Space");
    Advance(0.3);
    EXPECT_EQ(RightFingerFlexions(), open);
    ReleaseKey("Space");
    Advance(0.05);

    // Right: a posture after the countdown.
    const std::size_t postures = Count("Postures");
    ClickPad("Right");
    Advance(4.5);
    EXPECT_EQ(Count("Postures"), postures + 1);

    // Left: a recording, through a walk, until Left again.
    const std::size_t animations = Count("Animations");
    ClickPad("Left");
    Advance(4.2);
    HoldKey("W");
    Advance(1);
    ReleaseKey("W");
    ClickPad("Left");
    Advance(0.1);
    ASSERT_EQ(Count("Animations"), animations + 1);
    ZYRISpecObject* animation = human->dataRef->feat.animation_set->GetChildren().back();
    const ZYRRTHumanAnimationData* frames = Query<ZYRIHumanAnimation>(animation)->GetAnimationData();
    ASSERT_TRUE(frames);
    EXPECT_NE(frames->postures.front(), frames->postures.back()) << "the walk is in the animation";

    // The navigation wheel gives the human back; what was made stays.
    PressKey("M");
    Advance(0.05);
    PressKey("Up");
    PressKey("Return");
    Advance(0.1);
    EXPECT_FALSE(Incarnation());
    EXPECT_EQ(Skeleton().GetJointsLEulerAngles(), angles);
    EXPECT_EQ(Count("Postures"), postures + 1);
    EXPECT_EQ(Count("Animations"), animations + 1);
}
