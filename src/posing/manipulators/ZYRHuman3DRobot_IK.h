// Poses an IK member: the compass drags its end, and a ring on its middle joint swivels the plane in which it bends.
#pragma once

#include "posing/manipulators/CompassTurn.h"
#include "posing/manipulators/PostureEdit.h"
#include "skeleton/KeyboardTracking.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRV3DCtlHandleRotation;

class ZYRHuman3DRobot_IK : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_IK, ZYRHuman3DRobotCmd);

    using ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd;

    HRESULT Initialize() override;
    HRESULT MainViewpointChanged(ZYRViewpoint* previous) override;
    HRESULT MainViewpointDestroyed(ZYRViewpoint* viewpoint) override;

    void HideRobot() override;
    void InitialPosition() override;
    void UpdateRobotManipulators(bool dragging) override;

    /// The ring on the middle joint; null for a member of one joint.
    ZYRV3DCtlHandleRotation* GetMiddleJointHandle() const { return _handle; }
    void HideMiddleJointV3D();

protected:
    void OnEnd() override;
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

private:
    /// Moves the member's end to the compass. False when a hard constraint has undone the step.
    bool FollowCompass(const Drag& drag);
    bool ApplyConstraintsAndSymmetry(bool turned);
    void TellIfOutOfReach(const ZYRRTHumanCCDIKMember& member, double shortBy);

    void SetupMiddleJointV3D();
    void DropHandle();
    void BeginRotateMiddleJoint();
    void RotateMiddleJoint();
    void EndRotateMiddleJoint();

    CompassTurn _turn;
    PostureEdit _edit;
    Ref<ZYRV3DCtlHandleRotation> _handle;
    Subscriptions _handleEvents;
    std::optional<KeyboardTracking> _keyboard;
    /// The last step of the drag left the end short of the compass.
    bool _outOfReach = false;
    /// The status line says that the ring's limb is straight, until the ring is let go.
    bool _straightSaid = false;
};
