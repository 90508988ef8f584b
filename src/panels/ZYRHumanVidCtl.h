// The base of every panel and section: a control that is also a command of the library. Its editor, human and
// lifecycle are in HanCommandContext, its windows in HanWindowOwner.
#pragma once

#include "framework/HanCommandContext.h"
#include "framework/HanWindowOwner.h"
#include "widgets/Widget.h"

class ZYRSYPUpdateViewEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRSYPUpdateViewEventArgs, ZYRSYPEventArgs);

    explicit ZYRSYPUpdateViewEventArgs(bool propagated) : propagate(propagated) {}
    const bool propagate;
};

class ZYRHumanVidCtl : public HanCommandLifecycle<ZYRVidCtl>, public HanWindowOwner {
    ZYR_COMPONENT(ZYRHumanVidCtl, ZYRVidCtl);
    ZYR_EVENT(ViewUpdated, ZYRSYPUpdateViewEventArgs);

    /// `name` is that of the header that starts the panel, if one does.
    ZYRHumanVidCtl(ZYRCommand* father, const ZYRString& name);

    /// Also shows this control in the new window, and the window on the screen.
    HRESULT CreateMainPanel(OnClose onClose) override;
    /// Raises ViewUpdated. An override refreshes its controls first.
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;

    virtual void EnableUI(ZYRCommand* from, ZYRNotification* notification);
    virtual void DisableUI(ZYRCommand* from, ZYRNotification* notification);

    /// Both bases have one; the widget's is ZYRVidCtl::GetLayout.
    using HanCommandContext::GetLayout;

protected:
    void CloseWindows() final { DestroyAllWindows(); }
};
