// Poses an IK member: the compass drags its end, and a ring on its middle joint swivels the plane in which it bends.
#pragma once

#include "posing/manipulators/PostureEdit.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DRobot_IK : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_IK, ZYRHuman3DRobotCmd);

    using ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd;

    void InitialPosition() override;
    void UpdateRobotManipulators(bool dragging) override;

protected:
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

private:
    PostureEdit _edit;
};
