// The right controller's pad, clicked as a person clicks it in the Headset window.
#pragma once

#include "support/HostDriver.h"

/// A click low in the headset's view gives it the keyboard; Enter, held a moment, then clicks the pad at its centre.
inline void ClickRightPad(HostDriver& driver) {
    constexpr const char* kView = "HeadsetWindow/HeadsetView";
    const Bounds view = driver.BoundsOf(kView);
    driver.MoveTo({view.width / 2, view.height - 10}, kView);
    driver.Press();
    driver.Release();
    driver.HoldKey("Enter");
    driver.Advance(0.05);
    driver.ReleaseKey("Enter");
    driver.Advance(0.05);
}
