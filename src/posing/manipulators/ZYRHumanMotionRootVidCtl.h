// The option control that chooses what the root motion follows, and locks or resets the offset to it.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRHumanMotionRootVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanMotionRootVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanMotionRootVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());
};
