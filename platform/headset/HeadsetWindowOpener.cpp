// Lets a host open the Headset window by name, without linking the headset's code.
#include "core/Dictionary.h"
#include "frame/ToolWindow.h"
#include "headset/HeadsetWindow.h"

namespace {

class ZYRHeadsetWindowOpener : public ZYRIToolWindow {
    ZYR_COMPONENT(ZYRHeadsetWindowOpener, ZYRIToolWindow);

    void Show() override { ShowHeadsetWindow(); }
};

}  // namespace

ZYR_REGISTER(ZYRHeadsetWindowOpener);
