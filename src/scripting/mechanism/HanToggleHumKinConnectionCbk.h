// Makes the current human follow the mechanism that the kinematic connection editor tied it to. Each start switches
// following on or off. While it is on, every move of an occurrence re-poses the human so that each linked part sits at
// its stored offset from its joint. The command that switches it on runs on beside other commands until a later start
// switches following off or its document closes, and only its end stops following.
#pragma once

#include <vector>

#include "framework/ZYRHumanBaseCmd.h"
#include "human/plm/Connections.h"

class ZYRCallbackEvent;

class HanToggleHumKinConnectionCbk : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(HanToggleHumKinConnectionCbk, ZYRHumanBaseCmd);

    HanToggleHumKinConnectionCbk(ZYRCommand* father, const ZYRString& name);
    HanToggleHumKinConnectionCbk();
    ~HanToggleHumKinConnectionCbk() override;

    static bool IsFollowing();

protected:
    void OnEnd() override;

private:
    void Toggle();
    void AddMechCallback();
    static void RemoveMechCallback();
    static void OnRobotMove(const ZYRCallbackEvent& event);
};
