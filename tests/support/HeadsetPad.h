// The Headset window's view as journeys use it: the right controller's pad clicked as a person clicks it, and what the
// scene draws under one of the view's see-through labels.
#pragma once

#include <algorithm>

#include "support/HostDriver.h"

inline constexpr const char* kHeadsetView = "HeadsetWindow/HeadsetView";

/// A click low in the headset's view gives it the keyboard; Enter, held a moment, then clicks the pad at its centre.
inline void ClickRightPad(HostDriver& driver) {
    const Bounds view = driver.BoundsOf(kHeadsetView);
    driver.MoveTo({view.width / 2, view.height - 10}, kHeadsetView);
    driver.Press();
    driver.Release();
    driver.HoldKey("Enter");
    driver.Advance(0.05);
    driver.ReleaseKey("Enter");
    driver.Advance(0.05);
}

/// The headset's picture where a label of its view stands: the labels only stand over what the scene draws.
inline Picture SceneUnder(HostDriver& driver, const std::string& label) {
    const Picture view = driver.Grab(kHeadsetView);
    const Bounds area = driver.BoundsOf(kHeadsetView);
    const Bounds at = driver.BoundsOf(label);
    Picture under;
    const int left = std::max(0, at.x - area.x), top = std::max(0, at.y - area.y);
    under.width = std::max(0, std::min(view.width, at.x - area.x + at.width) - left);
    under.height = std::max(0, std::min(view.height, at.y - area.y + at.height) - top);
    for (int y = top; y < top + under.height; ++y) {
        for (int x = left; x < left + under.width; ++x) under.pixels.push_back(view.At({x, y}));
    }
    return under;
}
