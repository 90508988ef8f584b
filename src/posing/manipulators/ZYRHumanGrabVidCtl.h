// The option control for automatic grabbing: once an object is picked, a hand that is dragged to it closes around it.
#pragma once

#include "PrivateInterfaces/ZYRHumanAutomaticGrabTool.h"
#include "posing/manipulators/ZYRHumanContactCtl.h"

class ZYRHumanGrabVidCtl : public ZYRHumanContactCtl {
    ZYR_COMPONENT(ZYRHumanGrabVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanGrabVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    void TemplateDataUpdated() override;

    /// That of the hand which the posing section's IK robot is shown on; null when there is none, or no object.
    ZYRHumanAutomaticGrabTool* GetGrabTool() const;
    /// Closes that hand around the object: roughly during a drag, and finely, as an undo step, at its end.
    HRESULT ComputeGrab(ZYRRTHumanSkeletonJoint* bonejt, bool duringDrag);
    /// Passes the report on to the posing section; without one, grabs and refreshes the skin by itself.
    void BonesHaveMoved(MoveType moveType, bool passive, ZYRRTHumanSkeletonJoint* joint);

private:
    void _OnAutoGrab(bool checked);
    /// Brings the selected hand to the object, palm first, and closes it there.
    void _OnReach();
    /// False, and nothing done, when a hand preset cannot be read.
    bool BuildTools();
    void stopAutoGrab();

    void OnObjectPicked() override;
    void OnMeshesRebuilt() override;
    void StopObjectWork() override { stopAutoGrab(); }

    ZYRString _openPresetFile, _closedPresetFile;
    /// By IK member: the left hand's, then the right one's.
    std::array<std::unique_ptr<ZYRHumanAutomaticGrabTool>, 2> _tools;
};
