#include "human/runtime/VisionRefresh.h"

#include "core/Clock.h"
#include "frame/Layout.h"
#include "human/runtime/VisionNotification.h"

namespace {

constexpr double kPeriod = 0.2;

struct Refresh {
    double lastSent = -1e9;
    Subscription trailing;
};

/// Never destroyed, so that no timer outlives the clock at exit.
Refresh& State() {
    static auto* refresh = new Refresh;
    return *refresh;
}

void Publish() {
    State().lastSent = Clock::Now();
    ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout();
    if (!layout) return;
    ZYRHumanVisionPanelUpdateNotification notification;
    DispatchCallbacks(layout, ZYRHumanVisionPanelUpdateNotification::ClassName(), &notification);
}

}  // namespace

void RequestVisionRefresh() {
    Refresh& refresh = State();
    if (Clock::Now() - refresh.lastSent >= kPeriod) Publish();
    refresh.trailing = Clock::After(kPeriod, Publish);
}
