/*
 * Runs a human behavior inside a started session and checks two of its outputs: the hip's position
 * after the room has moved, and the haptic pulses that arrive at the headset system. The fixture
 * supplies the viewer and the session, and the test changes the context's transformation to stand
 * for a teleport.
 */
#include "headset/Gestures.h"
#include "headset/HumanBehavior.h"
#include "headset/Session.h"
#include "human/skeleton/Skeleton.h"
#include "scene/ZYRViewer.h"
#include "support/HumanFixture.h"

using namespace Headset;

namespace {

class BehaviorTeleport : public HumanFixture {
protected:
    BehaviorTeleport() { ZYRViewer::SetCurrentViewer(viewer); }
    ~BehaviorTeleport() override {
        // The session stops while the viewer is still current; only then is the viewer withdrawn
        // and destroyed.
        session.Stop();
        ZYRViewer::SetCurrentViewer(nullptr);
        viewer->Destroy();
    }
    ZYRMathPoint Hip() const { return data->skeleton->GetRootWMatrix().GetOrigin(); }

    Ref<ZYR3DViewer> viewer = MakeRef<ZYR3DViewer>("Desk");
    ZYRImmersiveSessionController& session = *ZYRImmersiveSessionController::GetInstance(1);
};

TEST_F(BehaviorTeleport, TheHipFollowsTheRoomOnceAndThePulsesReachTheirController) {
    ASSERT_EQ(session.Start(), S_OK);
    IVISUIScenario* scenario = session.Scenario();
    const auto behavior =
        MakeRef<ZYRRTHumanIVSUIBehavior>(scenario, 0, data, 0, Query<ZYRIMovable>(occurrence), ZYRMathTransformation());
    IVISUIInteractionContext& context = *scenario->GetInteractionContext();
    // The hip's step is measured from this reference. Starting at the context's own transformation
    // makes the first update a step of zero.
    behavior->_teleport_reference = context.GetTransformation();
    const ZYRMathPoint hip = Hip();
    behavior->UpdateUpperbodyHipForTeleport();
    EXPECT_EQ(Hip(), hip) << "the room has not moved";

    // The human turned a quarter left in the model: the room's step along the model's X is the hip's along its -Y.
    const ZYRMathTransformation turned(ZYRMath3x3Matrix::Rotation(ZYRMathK, ZYRPIBY2), ZYRMathVector(500, 0, 0));
    Query<ZYRIMovable>(occurrence)->SetAbsPosition(turned);
    // The step is multiplied on the left, so it runs along the model's axes. The human's own
    // offset of 500 must not show in the hip, only its quarter turn.
    context.SetTransformation(ZYRMathTransformation(ZYRMathVector(1200, 0, 0)) * context.GetTransformation());
    behavior->UpdateUpperbodyHipForTeleport();
    EXPECT_NEAR(Distance(Hip(), hip + ZYRMathVector(0, -1200, 0)), 0, 1e-6);
    behavior->UpdateUpperbodyHipForTeleport();
    EXPECT_NEAR(Distance(Hip(), hip + ZYRMathVector(0, -1200, 0)), 0, 1e-6) << "once for each move of the room";

    behavior->HapticPulse(ZYRImmersiveServices::LeftHandID, 0.25);
    // Neither the unknown id 7 nor the amplitude 0 below counts as a pulse: the left hand stays at
    // one pulse of 0.25, the right at none.
    behavior->HapticPulse(7, 1);
    behavior->HapticPulse(ZYRImmersiveServices::LeftHandID, 0);
    EXPECT_EQ(HeadsetSystem::Get().GetHaptics(Hand::Left).amplitude, 0.25);
    EXPECT_EQ(HeadsetSystem::Get().GetHaptics(Hand::Left).pulses, 1);
    EXPECT_EQ(HeadsetSystem::Get().GetHaptics(Hand::Right).pulses, 0);
}

}  // namespace
