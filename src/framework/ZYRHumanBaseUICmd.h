// A command that shows windows without being a widget itself.
#pragma once

#include "framework/HanWindowOwner.h"
#include "framework/ZYRHumanBaseCmd.h"

class ZYRHumanBaseUICmd : public ZYRHumanBaseCmd, public HanWindowOwner {
    ZYR_COMPONENT(ZYRHumanBaseUICmd, ZYRHumanBaseCmd);
    ZYR_EVENT(ViewUpdated, ZYRSYPEventArgs);

    ZYRHumanBaseUICmd(ZYRCommand* father, const ZYRString& name);
    ZYRHumanBaseUICmd(ZYRCommand* father, ZYRCommandMode mode);

    /// Raises ViewUpdated; S_FALSE without main window.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;

protected:
    void OnEnd() override;
};
