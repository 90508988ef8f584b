// The base of the controls inside the posing section. It takes the human from its father and reports to it.
#pragma once

#include "panels/ZYRHumanVidCtl.h"
#include "skeleton/MoveType.h"

class ZYRHumanPosingSectionCtl;
class ZYRRTHumanSkeletonJoint;

class ZYRHumanOptionCtl : public ZYRHumanVidCtl {
public:
    /// Passes the report on to the posing section. Without one, refreshes the human's display at the end of a move.
    void BonesHaveMoved(MoveType moveType, bool passive = false, ZYRRTHumanSkeletonJoint* joint = nullptr);
    /// Has the posing section put the compass back on what its robot moves.
    void UpdateRobotPosition();

protected:
    ZYRHumanOptionCtl(ZYRCommand* father, const ZYRString& name);

    /// Null when the father is something else.
    ZYRHumanPosingSectionCtl* GetPosingSection() const;
    bool HasValidHuman() const;
    /// Sets the check state of a button of the template.
    void SetChecked(std::string_view button, bool checked);
};
