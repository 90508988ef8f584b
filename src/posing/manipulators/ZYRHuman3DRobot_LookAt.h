// Drags the point at which the human looks.
#pragma once

#include "posing/manipulators/PostureEdit.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DRobot_LookAt : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_LookAt, ZYRHuman3DRobotCmd);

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
