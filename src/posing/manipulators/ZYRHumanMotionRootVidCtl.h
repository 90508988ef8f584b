// The option control that chooses what the root motion follows, and locks or resets the offset to it.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRVidCtlCheckBox;
class ZYRVidCtlSimpleCombo;

class ZYRHumanMotionRootVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanMotionRootVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanMotionRootVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool refresh) override;
    void TemplateDataUpdated() override;

private:
    void _UpdateRootMotionProperties();
    void _FillRootMotionChildCombo();
    void _OnRootMotionChildSelect();
    void _OnRootMotionLockOffset();
    void _OnRootMotionResetOffset();
    void FinishMove();

    WeakRef<ZYRVidCtlSimpleCombo> _childCombo;
    WeakRef<ZYRVidCtlCheckBox> _lockBox;
    Subscriptions _widgetEvents;
};
