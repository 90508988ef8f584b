// The option control that puts, changes and removes the constraint on the posing target: an effector, the look-at
// target or the cyclop eye. Each change is one undo step.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRRTHumanCCDIKMember;

class ZYRHumanIKConstraintVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanIKConstraintVidCtl, ZYRHumanVidCtl);
    ZYR_EVENT(IKConstraintsUpdated, ZYRSYPEventArgs);

    explicit ZYRHumanIKConstraintVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool refresh) override;

    /// An IK member goes before the look-at target, and that before the cyclop eye.
    void SetIKSelected(ZYRRTHumanCCDIKMember* member);
    void SetLookAtSelected(bool selected);
    void SetCyclopEyeSelected(bool selected);

    /// Shows the target's constraint on the buttons.
    void UpdateIKConstraints();
};
