// Drags the point between the eyes; the spine and the neck carry the head along.
#pragma once

#include "posing/manipulators/PostureEdit.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DRobot_CyclopEye : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_CyclopEye, ZYRHuman3DRobotCmd);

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
