// "Edit in 3D" of the identity section: the skeleton shows cubes on the proportion bones, and the bone picked puts the
// proportion robot on itself. Height and weight follow each drag.
#pragma once

#include "framework/ZYRHumanBaseUICmd.h"

class ZYRHuman3DRobot_Proportion;
class ZYRHumanSkeleton3DManipCmd;

class ZYRHuman3DProportionCmd : public ZYRHumanBaseUICmd {
    ZYR_COMPONENT(ZYRHuman3DProportionCmd, ZYRHumanBaseUICmd);
    /// After the height and weight were written anew.
    ZYR_EVENT(ProportionChanged, ZYRSYPEventArgs);

    /// Takes the human from its father.
    explicit ZYRHuman3DProportionCmd(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    /// With `propagate`, writes the height and weight anew.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;
    HRESULT SymmetryChangedAction(bool symmetry, bool refresh);

    void HideRobot();
    /// Puts the robot on the proportion bone of that joint; false when there is none.
    bool selectBone(const ZYRString& name);
    /// Puts the robot back on the bone that it was last put on, after the human changed.
    bool selectLastBoneClicked() { return selectBone(_lastBone); }
    /// The same, while the robot is shown and not dragged: an undo or a redo may have moved the bone under it.
    void FollowTheBone();
    /// The nearest proportion joint from that joint to the root, or the root.
    ZYRString getValidBoneName(const ZYRString& name) const;
    void updateWeightHeight();
    /// The human's symmetry; nothing here calls it.
    bool IsSymetricProportion() const;

    ZYRHuman3DRobot_Proportion* GetRobot() const { return _robot; }

protected:
    void OnEnd() override;

private:
    void _OnCSOChanged();

    Ref<ZYRHumanSkeleton3DManipCmd> _skeletonCommand;
    WeakRef<ZYRHuman3DRobot_Proportion> _robot;
    ZYRString _lastBone;
    Subscription _selectionChanged;
    Subscriptions _robotEvents;
};
