// The option control that chooses how much of the body follows the gaze, and lets a click in the view aim it.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRHumanLookAtVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanLookAtVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanLookAtVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    /// Checks the button of the skeleton's look-at type.
    void UpdateLookAtOptions();
    void LeaveLookAtClick();
};
