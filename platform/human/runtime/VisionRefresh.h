// How the runtime tells vision panels that what a human sees has changed.
#pragma once

#include <limits>

/// When the pictures of a motion go out: at once after a pause, then so that a new one shows at least every period
/// while the changes go on. The change after which the next one, at the pace seen so far, would come too late to show
/// a picture in time sends it; so the pictures come a little more often than once a period, by about one and a half
/// of a change's interval.
struct VisionPace {
    /// In seconds.
    double period = 0.2;

    /// At a change at `now`, in seconds: whether a picture goes out now.
    bool Change(double now);
    /// The pictures went out from `start` and were all shown at `end`.
    void Sent(double start, double end) {
        _lastShown = end;
        _cost = end - start;
    }

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    /// Changes closer than this belong to one frame.
    static constexpr double kSameFrame = 0.002;
    /// Half a frame more allows for the next frame being slower, and for a picture taking longer than the last.
    static constexpr double kMargin = 1.5;

    double _lastShown = kNever, _lastChange = kNever, _cost = 0;
    /// The longer of the last two intervals between the frames of a motion; 0 after a pause.
    double _pace = 0, _lastInterval = 0;
};

/// Says that a human's pose or place has changed. The layout gets a ZYRHumanVisionPanelUpdateNotification, without
/// object, as VisionPace says during a motion, and once more a period after the last change.
void RequestVisionRefresh();
