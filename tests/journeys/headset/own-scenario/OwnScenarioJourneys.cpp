// With the switch read when the library loads, the panel starts the session on the controller's own scenario.
#include "command/CommandHeader.h"
#include "headset/Session.h"
#include "support/Journey.h"

TEST_F(Journey, ThePanelStartsTheSessionOnTheControllersOwnScenario) {
    PressHeader("HeadsetWindow");
    PressHeader("ZYRHumanHMDNRCmdJSHdr");
    Advance(0.1);
    ASSERT_TRUE(ZYRCommandHeader::GetHeaderFromList("ZYRHumanHMDNRCmdJSHdr")->GetRunningCommand());

    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    ASSERT_TRUE(session && session->IsRunning());
    EXPECT_EQ(Text("HMDPanel/SessionBtn"), "Stop");
    int scenarios = 0;
    IVISUIManager::GetManager()->GetNumberOfScenarios(scenarios);
    EXPECT_EQ(scenarios, 1);
    EXPECT_EQ(IVISUIManager::GetManager()->GetActiveScenario(), session->Scenario());
    // The panel's own would mirror the headset in the desktop's view and stand the room on the model's ground.
    ASSERT_TRUE(session->Scenario());
    EXPECT_EQ(session->Scenario()->GetMirrorMode(), 0) << "the panel made none";
    EXPECT_FALSE(session->Scenario()->UsesRoomFloor());
    EXPECT_FALSE(IsShown("HeadsetWindow/NoSession"));

    // Stopped, the session takes its own scenario with it.
    Click("HMDPanel/SessionBtn");
    Advance(0.1);
    EXPECT_FALSE(session->IsRunning());
    EXPECT_EQ(IVISUIManager::GetManager()->GetActiveScenario(), nullptr);
    EXPECT_TRUE(IsShown("HeadsetWindow/NoSession"));
}
