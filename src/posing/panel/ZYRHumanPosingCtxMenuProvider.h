// The context menu of the posture library's lists. Its entries only raise the library's action events.
#pragma once

#include "widgets/ListModel.h"

class ZYRHumanPosturesVidCtl;

class ZYRHumanPosingCtxMenuProvider : public ZYRIVidMdlContextMenuProvider {
    ZYR_COMPONENT(ZYRHumanPosingCtxMenuProvider, ZYRIVidMdlContextMenuProvider);

    void SetView(ZYRHumanPosturesVidCtl* view);
    void FillContextMenu(const ZYRVidMdlIndex& clicked, const ZYRVidMdlIndexes& selection,
                         ZYRVidMdlMenu* menu) override;

private:
    WeakRef<ZYRHumanPosturesVidCtl> m_View;
};
