/*
 * Adds windows to a command, tells subscribers when its view is updated, and takes handlers and
 * windows down when the command ends.
 */
#include "framework/ZYRHumanBaseUICmd.h"

ZYRHumanBaseUICmd::ZYRHumanBaseUICmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanBaseCmd(father, name), HanWindowOwner(static_cast<ZYRCommand&>(*this), NegativeIndex::OutOfBounds) {}

ZYRHumanBaseUICmd::ZYRHumanBaseUICmd(ZYRCommand* father, ZYRCommandMode mode)
    : ZYRHumanBaseCmd(father, mode), HanWindowOwner(static_cast<ZYRCommand&>(*this), NegativeIndex::OutOfBounds) {}

HRESULT ZYRHumanBaseUICmd::UpdateView(ZYRCommand*, bool) {
    if (!GetMainWindow()) return S_FALSE;
    Raise(ViewUpdated());
    return S_OK;
}

void ZYRHumanBaseUICmd::OnEnd() {
    // The handlers go before the windows, and the base class ends last.
    RemoveAllHandlers();
    DestroyAllWindows();
    ZYRHumanBaseCmd::OnEnd();
}
