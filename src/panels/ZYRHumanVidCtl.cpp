/*
 * Implements the base control of the panels: it puts itself into its main window, announces view
 * updates as an event, and maps the enable and disable commands to its enable flag.
 */
#include "panels/ZYRHumanVidCtl.h"

#include "widgets/Windows.h"

ZYRHumanVidCtl::ZYRHumanVidCtl(ZYRCommand* father, const ZYRString& name)
    : HanCommandLifecycle(father, name, WithoutViewer::FollowEditor),
      HanWindowOwner(static_cast<ZYRCommand&>(*this), NegativeIndex::First) {}

HRESULT ZYRHumanVidCtl::CreateMainPanel(OnClose onClose) {
    const HRESULT result = HanWindowOwner::CreateMainPanel(onClose);
    // On failure the window is not touched. Showing it comes last, when the content is already in
    // place.
    if (SUCCEEDED(result)) {
        ZYRCommand* father = GetFather();
        GetMainWindow()->SetApplicativeWidget(this);
        SetFather(father);  // A window adopts content that has no father, but here the content owns the window.
        GetMainWindow()->SetVisibleFlag(true);
    }
    return result;
}

HRESULT ZYRHumanVidCtl::UpdateView(ZYRCommand*, bool propagate) {
    Raise(ViewUpdated(), propagate);
    return S_OK;
}

void ZYRHumanVidCtl::EnableUI(ZYRCommand*, ZYRNotification*) {
    SetEnableFlag(true);
}

void ZYRHumanVidCtl::DisableUI(ZYRCommand*, ZYRNotification*) {
    SetEnableFlag(false);
}
