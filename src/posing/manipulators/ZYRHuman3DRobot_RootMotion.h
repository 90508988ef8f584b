// Moves the whole human in the scene, while its world constraints keep their targets. It adds no undo step, and its
// move joins none.
#pragma once

#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DRobot_RootMotion : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_RootMotion, ZYRHuman3DRobotCmd);

    using ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd;

    void InitialPosition() override;
    void UpdateRobotManipulators(bool dragging) override;

protected:
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

private:
    void FollowCompass(const Drag& drag);
};
