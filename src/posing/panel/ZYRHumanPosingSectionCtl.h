// The "Posture" section of the edition panel. It turns the selection into a bone control and a compass robot, hosts the
// option controls and the posture library, and is where everything that moves bones reports to.
#pragma once

#include "panels/ZYRHumanVidCtl.h"
#include "skeleton/MoveType.h"

class ZYRHuman3DRobotCmd;
class ZYRHumanIKConstraintVidCtl;
class ZYRHumanLookAtVidCtl;
class ZYRRTHumanSkeletonJoint;

class ZYRHumanPosingSectionCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanPosingSectionCtl, ZYRHumanVidCtl);

    ZYRHumanPosingSectionCtl(ZYRCommand* father, const ZYRString& name);

    /// Brings the grab, the collisions, the skin and the sliders up to date with a motion. A `passive` motion neither
    /// grabs nor is stopped by a collision. `joint` is the one that moved, when the caller knows it.
    void BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint);
    /// Puts the compass back on what the current robot moves.
    void UpdateRobotPosition();
    /// Refreshes the sliders from the joints.
    void UpdateBoneSection();
    HRESULT UpdateSelectionText();
    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);

    /// Each is null while there is none.
    ZYRHuman3DRobotCmd* GetRobotCmd() const { return _robot; }
    ZYRHumanLookAtVidCtl* GetLookAtVidCtl() const { return _lookAtSection; }
    ZYRHumanIKConstraintVidCtl* GetConstraintVidCtl() const { return _constraintSection; }

private:
    WeakRef<ZYRHuman3DRobotCmd> _robot;
    WeakRef<ZYRHumanLookAtVidCtl> _lookAtSection;
    WeakRef<ZYRHumanIKConstraintVidCtl> _constraintSection;
};
