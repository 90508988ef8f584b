// The option control that puts, changes and removes the constraint on the posing target: an effector, the look-at
// target or the cyclop eye. Each change is one undo step.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRRTHumanCCDIKMember;
class ZYRRTHumanSkeletonConstraint;
class ZYRVidCtlSimpleCombo;

class ZYRHumanIKConstraintVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanIKConstraintVidCtl, ZYRHumanVidCtl);
    ZYR_EVENT(IKConstraintsUpdated, ZYRSYPEventArgs);

    explicit ZYRHumanIKConstraintVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool refresh) override;
    void TemplateDataUpdated() override;

    /// An IK member goes before the other two. The buttons follow at the next activation or refresh.
    void SetIKSelected(ZYRRTHumanCCDIKMember* member) { _member = member; }
    void SetLookAtSelected(bool selected) { _lookAtSelected = selected; }
    void SetCyclopEyeSelected(bool selected) { _cyclopEyeSelected = selected; }

    /// Shows the target's constraint on the buttons.
    void UpdateIKConstraints();

private:
    enum class Action { Soft, Hard, Position, Orientation, Absolute, Local, Clear, Coordinates };
    enum class Target { Member, LookAt, CyclopEye };

    std::vector<Target> GetTargets() const;
    ZYRRTHumanSkeletonConstraint* GetConstraint(Target target) const;
    /// The one that the widgets show, or null.
    ZYRRTHumanSkeletonConstraint* GetShownConstraint() const;
    void SetConstraint(Target target, Ref<ZYRRTHumanSkeletonConstraint> constraint);

    void _OnConstraintParameterClicked(Action action, std::string_view undoKey);
    /// False when it could not be done, and nothing has changed.
    bool Apply(Action action, ZYRRTHumanSkeletonConstraint* current);
    void ConstrainInWorld(bool hard, bool positionOnly);
    bool ConstrainLocally(bool hard, bool positionOnly, int memberReferenceID);
    void HandleSymmetryForIKConstraint();
    void _OnLocalTypeOptionsSelect();
    void FillLocalConstraintCombo(const ZYRRTHumanSkeletonConstraint* constraint);

    ZYRRTHumanCCDIKMember* _member = nullptr;
    bool _lookAtSelected = false;
    bool _cyclopEyeSelected = false;
    WeakRef<ZYRVidCtlSimpleCombo> _localCombo;
    Subscriptions _widgetEvents;
};
