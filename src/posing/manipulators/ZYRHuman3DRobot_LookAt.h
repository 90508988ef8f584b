// Drags the point at which the human looks. Ctrl makes only the eyes follow, Alt the head too, Shift the spine too.
#pragma once

#include "posing/manipulators/PostureEdit.h"
#include "skeleton/KeyboardTracking.h"
#include "skeleton/ZYRHuman3DRobotCmd.h"

class ZYRHumanPosingSectionCtl;
enum class LookAtType;

class ZYRHuman3DRobot_LookAt : public ZYRHuman3DRobotCmd {
    ZYR_COMPONENT(ZYRHuman3DRobot_LookAt, ZYRHuman3DRobotCmd);

    using ZYRHuman3DRobotCmd::ZYRHuman3DRobotCmd;

    /// E_UNEXPECTED unless the father is the posing section.
    HRESULT Initialize() override;

    /// Unless the space bar is held, the posture of the moment becomes the one from which the gaze turns away.
    void ShowRobot(Object object = {}) override;
    void InitialPosition() override;
    void UpdateRobotManipulators(bool dragging) override;

protected:
    void OnEnd() override;
    void OnCompassBeginMove(const Drag& drag) override;
    void OnCompassMove(const Drag& drag) override;
    void OnCompassEndMove(const Drag& drag) override;

private:
    ZYRHumanPosingSectionCtl* GetPosingSection() const;
    ZYRMathPoint GetTarget(const Drag& drag) const;
    /// Has the posing section show the look-at type.
    void ShowLookAtType() const;

    LookAtType _typeAtStart{};
    /// A key has chosen another type since the drag began.
    bool _typeChanged = false;
    PostureEdit _edit;
    std::optional<KeyboardTracking> _keyboard;
};
