// Becoming a human from the headset: pointing at it, taking its place, and the views while it is incarnated.
#include <cmath>

#include "command/CommandHeader.h"
#include "human/runtime/HumanData.h"
#include "immersive/HumanBehavior.h"
#include "immersive/Session.h"
#include "immersive/ZYRHumanHMDNRCmdJS.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"
#include "support/Journey.h"
#include "support/PosingDriver.h"
#include "support/ReplayBuilder.h"

using namespace Headset;

namespace {

constexpr const char* kView = "HeadsetWindow/HeadsetView";

class IncarnationJourney : public PosingDriver<Journey> {
protected:
    const Headset::State& Device() const { return HeadsetSystem::Get().GetState(); }
    static ZYRHumanIncarnationNRCmd* Incarnation() { return ZYRHumanIncarnationNRCmd::GetRunning(); }
    static ZYRRTHumanIVSUIBehavior* Behavior() {
        ZYRHumanIncarnationNRCmd* incarnation = Incarnation();
        return incarnation ? incarnation->GetBehavior() : nullptr;
    }
    ZYRHumanHMDNRCmdJS* Panel() const {
        return dynamic_cast<ZYRHumanHMDNRCmdJS*>(
            ZYRCommandHeader::GetHeaderFromList("ZYRHumanHMDNRCmdJSHdr")->GetRunningCommand());
    }
    IVISUIInteractionContext& Context() const {
        return *ZYRImmersiveSessionController::GetInstance(0)->Scenario()->GetInteractionContext();
    }

    /// The Headset window, the panel and a running session.
    void StartSession() {
        PressHeader("HeadsetWindow");
        PressHeader("ZYRHumanHMDNRCmdJSHdr");
        Advance(0.1);
        ASSERT_TRUE(IsShown("HMDPanel"));
        Click("HMDPanel/SessionBtn");
        Advance(0.1);
        ASSERT_TRUE(ZYRImmersiveSessionController::GetInstance(0)->IsRunning());
    }
    void FocusView() {
        const Bounds view = BoundsOf(kView);
        MoveTo({view.width / 2, view.height - 20}, kView);
        Press();
        Release();
    }
    void ChooseIncarnation() {
        FocusView();
        PressKey("M");
        Advance(0.05);
        Click("HeadsetWindow/ChooserEntry1");
        Advance(0.05);
        ASSERT_TRUE(Incarnation());
    }
    void Play(const ReplayBuilder& replay, double seconds, const std::string& name = "incarnation.replay") {
        Click("HeadsetWindow/ReplayButton");
        ChooseFile(replay.Write(TemporaryPath(name)));
        Advance(seconds);
    }
    /// The right controller held at the room's (x, y, z), pointing ahead.
    void PointRight(double x, double y, double z, double at = 0) {
        ReplayBuilder replay;
        replay.Controller(at, "right", x, y, z);
        Play(replay, at + 0.1, "point.replay");
    }
    /// The room point that the model point stands on, at the context's scale.
    ZYRMathPoint RoomOf(const ZYRMathPoint& model) const {
        const IVISUIInteractionContext& context = Context();
        return ZYRMathPoint((context.GetTransformation().Inverse() * model).AsVector() * (1 / context.GetScale()));
    }
    /// Pulls the primary trigger with Space, to its click and back.
    void PullTrigger() {
        FocusView();
        HoldKey("Space");
        Advance(0.35);
        ReleaseKey("Space");
        Advance(0.3);
    }
    int Pulses() const { return HeadsetSystem::Get().GetHaptics(Hand::Right).pulses; }
};

double HeadingOf(const ZYRMath3x3Matrix& m) {
    return std::atan2(m.Column(0).y, m.Column(0).x);
}

}  // namespace

TEST_F(IncarnationJourney, TheRayPicksTheHumanAndTheTriggerPutsTheUserInIt) {
    AddHuman();
    StartSession();
    ChooseIncarnation();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Select);
    EXPECT_EQ(Text("HeadsetWindow/TriggerTextRight"), "Point at a human and pull to become it");

    // The ray from the right controller, at the chest's height, onto the human 2.5 m ahead.
    const ZYRMathPoint chest = RoomOf(PositionOf(JointId::Spine3));
    PointRight(chest.x, chest.y, -400);
    EXPECT_EQ(Incarnation()->GetPreselectedHuman(), occurrence);
    EXPECT_EQ(Editor()->GetHSO()->GetElements().size(), 1u);
    EXPECT_EQ(Pulses(), 1);
    Screenshot("incarnation-preselected");
    // Off the human and back: one more pulse, only on coming back.
    PointRight(chest.x + 1500, chest.y, -400);
    EXPECT_EQ(Incarnation()->GetPreselectedHuman(), nullptr);
    EXPECT_TRUE(Editor()->GetHSO()->GetElements().empty());
    EXPECT_EQ(Pulses(), 1);
    PointRight(chest.x, chest.y, -400);
    EXPECT_EQ(Pulses(), 2);

    PullTrigger();
    EXPECT_EQ(Incarnation()->GetStep(), ZYRHumanIncarnationNRCmd::Incarnated);
    ASSERT_TRUE(Behavior());
    EXPECT_TRUE(Editor()->GetHSO()->GetElements().empty());
    Advance(0.1);

    // The head follows the headset's turn.
    const double before = HeadingOf(Joint(JointId::Head).GetJointWMatrix().GetMatrix());
    ReplayBuilder turn;
    turn.Head(0, Device().head.position.x, Device().head.position.y, Device().head.position.z, 0.5235987755982988);
    Play(turn, 0.1, "turn.replay");
    const double after = HeadingOf(Joint(JointId::Head).GetJointWMatrix().GetMatrix());
    EXPECT_NEAR((after - before) * 180 / M_PI, 30, 2);

    // The right hand follows its controller 200 mm ahead, from before the hip to before the waist.
    PointRight(250, 1000, -150);
    PointRight(250, 1000, -350);
    ZYRMathTransformation controller;
    ASSERT_EQ(Behavior()->ComputeRightHandController(controller), S_OK);
    const ZYRMathPoint target = Behavior()->HandFromController(controller, false).GetOrigin();
    EXPECT_LT(Distance(PositionOf(JointId::Right(JointId::Hand)), target), 5);
    Screenshot("incarnation-incarnated");
}
