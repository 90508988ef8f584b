// How the runtime tells vision panels that what a human sees has changed.
#pragma once

#include <limits>

/// When the picture of a motion goes out: at once after a pause, then at least every period while the changes go on.
/// The change after which the next one, at the pace seen so far, would come too late sends it; so the pictures come
/// a little more often than once a period, by at most a change's interval.
struct VisionPace {
    /// In seconds.
    double period = 0.2;

    /// At a change at `now`, in seconds: whether a picture goes out now.
    bool Change(double now);
    void Sent(double now) { _lastSent = now; }

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    /// Changes closer than this belong to one frame.
    static constexpr double kSameFrame = 0.002;

    double _lastSent = kNever, _lastChange = kNever;
    /// The longer of the last two intervals between the frames of a motion; 0 after a pause.
    double _pace = 0, _lastInterval = 0;
};

/// Says that a human's pose or place has changed. The layout gets a ZYRHumanVisionPanelUpdateNotification, without
/// object, as VisionPace says during a motion, and once more a period after the last change.
void RequestVisionRefresh();
