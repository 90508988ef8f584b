// Drags the point between the eyes; the spine and the neck carry the head along.
#pragma once

#include "posing/manipulators/CompassTurn.h"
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
    /// False when a hard constraint has undone the step.
    bool FollowCompass(const Drag& drag);

    /// It carries the head's frame.
    CompassTurn _turn;
    PostureEdit _edit;
};
