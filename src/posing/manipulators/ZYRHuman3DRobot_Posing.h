// Turns one joint within its limits, with a ring for each of its degrees of freedom.
#pragma once

#include "posing/manipulators/CompassTurn.h"
#include "posing/manipulators/PostureEdit.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHuman3DRobot_Posing : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_Posing, ZYRHuman3DRobotCmd);

    using ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd;

    void InitialPosition() override;
    void UpdateRobotManipulators(bool dragging) override;

    /// The joint's twin is selected too, and follows even while the human's symmetry is off.
    void SetSymmetricSelection(bool selected) { _symmetricSelection = selected; }

protected:
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

private:
    void FollowCompass(const Drag& drag);
    void Rotate(const Drag& drag);
    void Translate(const Drag& drag);

    bool _symmetricSelection = false;
    CompassTurn _turn;
    ZYRMathPoint _lastCompassOrigin;
    PostureEdit _edit;
};
