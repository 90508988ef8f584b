// With the switch that shows the controllers, read when the library loads: a VR command keeps their models on.
#include "journeys/headset/VRBaseJourney.h"

TEST_F(VRBaseJourney, WithTheControllersShownTheirModelsStayOn) {
    StartCommand();
    ASSERT_TRUE(Header().GetRunningCommand());
    IVISUIScenario& scenario = *IVISUIManager::GetManager()->GetActiveScenario();
    EXPECT_TRUE(scenario.GetBehavior(IVISUIScenario::kRenderModelBehaviour)->IsActive());
    EXPECT_FALSE(scenario.GetBehavior(IVISUIScenario::kNavigationBehaviour)->IsActive());  // that, never
    // The command still hears the pad.
    ClickRightPad();
    EXPECT_EQ(CountingVRCmd::padClicks, 1);
}
