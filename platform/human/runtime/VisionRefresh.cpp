#include "human/runtime/VisionRefresh.h"

#include <algorithm>

#include "core/Clock.h"
#include "frame/Layout.h"
#include "human/runtime/VisionNotification.h"

bool VisionPace::Change(double now) {
    // A frame that drew pictures is as long as the others without them.
    const double interval = now - _lastChange - (_lastShown > _lastChange ? _cost : 0);
    if (interval >= kSameFrame) {
        const double frame = interval < period ? interval : 0;
        _pace = std::max(frame, std::exchange(_lastInterval, frame));
        _lastChange = now;
    }
    return now - _lastShown + kMargin * _pace + _cost >= period;
}

namespace {

struct Refresh {
    VisionPace pace;
    Subscription trailing;
};

/// Never destroyed, so that no timer outlives the clock at exit.
Refresh& State() {
    static auto* refresh = new Refresh;
    return *refresh;
}

void Publish() {
    const double start = Clock::Now();
    if (ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout()) {
        ZYRHumanVisionPanelUpdateNotification notification;
        DispatchCallbacks(layout, ZYRHumanVisionPanelUpdateNotification::ClassName(), &notification);
    }
    State().pace.Sent(start, Clock::Now());
}

}  // namespace

void RequestVisionRefresh() {
    Refresh& refresh = State();
    if (refresh.pace.Change(Clock::Now())) Publish();
    refresh.trailing = Clock::After(refresh.pace.period, Publish);
}
