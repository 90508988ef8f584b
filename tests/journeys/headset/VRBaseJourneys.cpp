// A headset command of another module, built on the VR base: here a small one of the test's own.
#include "VRBaseJourney.h"

using namespace Headset;

namespace {

bool Near(Rgb a, Rgb b) {
    return std::abs(a.red - b.red) < 12 && std::abs(a.green - b.green) < 12 && std::abs(a.blue - b.blue) < 12;
}

}  // namespace

TEST_F(VRBaseJourney, TheHeadsetClipsTheDeskAlignsWithItAndEndsWithTheHeadset) {
    // The desktop camera 30 mm before the box's face, which spans x 430 to 650 and z 900 to 1100.
    const ZYRCamera desk = ZYRCamera::LookingAt({400, 330, 1000}, {540, 330, 1000});
    SetDeskCamera(desk);
    const Rgb face = ViewCentre();

    StartCommand();
    ASSERT_TRUE(Header().GetRunningCommand());
    EXPECT_EQ(DeskCamera().nearPlane, 50);
    EXPECT_FALSE(Near(ViewCentre(), face));  // the face is cut away

    // The headset at the room's origin stands on the model's ground, where the desk looked from, facing its way.
    const ZYRCamera seen = HeadsetSees();
    EXPECT_NEAR(seen.eye.x, 400, 1e-6);
    EXPECT_NEAR(seen.eye.y, 330, 1e-6);
    EXPECT_NEAR(seen.eye.z, -20, 1e-6);  // the floor's underside is the lowest point
    EXPECT_NEAR(seen.sight.x, 1, 1e-9);
    EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));
    EXPECT_GT(CountingVRCmd::headUpdates, 0);

    // Without VR_SHOW_CONTROLLERS the controllers' models are off, and so is the pads' navigation.
    IVISUIScenario& scenario = *IVISUIManager::GetManager()->GetActiveScenario();
    EXPECT_FALSE(scenario.GetBehavior(IVISUIScenario::kRenderModelBehaviour)->IsActive());
    EXPECT_FALSE(scenario.GetBehavior(IVISUIScenario::kNavigationBehaviour)->IsActive());

    ClickRightPad();
    EXPECT_EQ(CountingVRCmd::padClicks, 1);

    // Unplugged, the command ends and the desk gets its clipping back.
    Click("HeadsetWindow/Connected");
    Advance(0.1);
    EXPECT_FALSE(Header().GetRunningCommand());
    EXPECT_EQ(DeskCamera().nearPlane, 20);
    EXPECT_TRUE(Near(ViewCentre(), face));
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
}

TEST_F(VRBaseJourney, LookingStraightDownTheHeadsetFacesTheDesksUpAndAStopLeavesNoHandler) {
    SetDeskCamera({.eye = {0, 0, 3000}, .sight = {0, 0, -1}, .up = {0, 1, 0}});
    StartCommand();
    const ZYRCamera seen = HeadsetSees();
    EXPECT_TRUE(std::isfinite(seen.sight.x) && std::isfinite(seen.eye.z));
    EXPECT_NEAR(seen.sight.y, 1, 1e-9);
    Header().StopCommand();
    Advance(0.1);

    StartCommand();
    ClickRightPad();
    EXPECT_EQ(CountingVRCmd::padClicks, 1);
    Header().StopCommand();
    Advance(0.1);
    EXPECT_EQ(IVISUIManager::GetManager()->GetActiveScenario(), nullptr);
    ClickRightPad();
    EXPECT_EQ(CountingVRCmd::padClicks, 1);  // nothing hears the pad any more
    EXPECT_EQ(DeskCamera().nearPlane, 20);
}
