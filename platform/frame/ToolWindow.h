// A window that a host opens from its menus, made by the library that holds it. The host finds it by name in the class
// dictionary, so that it need not link that library, which then loads only when the window is first asked for.
#pragma once

#include "core/Component.h"

class ZYRIToolWindow : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIToolWindow, ZYRBaseUnknown);

    /// Opens the window, or brings it forward.
    virtual void Show() = 0;
};
