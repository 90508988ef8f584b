// A command that another can hold still and let go again, without knowing its class: the headset panel, which the
// edit of a posture pauses since a headset session edits postures itself.
#pragma once

#include "core/Component.h"

class HanPausable : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(HanPausable, ZYRBaseUnknown);

    virtual int Pause() = 0;
    virtual int Resume() = 0;
};
