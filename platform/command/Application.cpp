/*
 * Keeps a first-in, first-out queue of calls that wait for the idle application. The first call to
 * enter an empty queue posts a wake-up to the event loop, and the wake-up drains the queue, or
 * tries again later while a dispatch scope is open.
 */
#include "command/Application.h"

#include <QCoreApplication>
#include <QTimer>
#include <deque>

namespace {

/// How often the queue looks whether the blocking popup that holds it up has gone.
constexpr int kRetryMilliseconds = 20;

struct IdleCall : Subscription::Link {
    std::function<void()> action;
};

std::deque<std::shared_ptr<IdleCall>>& WaitingCalls() {
    static auto& calls = *new std::deque<std::shared_ptr<IdleCall>>;  // Static objects may still end commands at exit.
    return calls;
}

void WakeUp() {
    if (DispatchScope::IsOpen()) {
        QTimer::singleShot(kRetryMilliseconds, QCoreApplication::instance(), WakeUp);
    } else {
        ZYRApplication::RunIdleCalls();
    }
}

}  // namespace

Subscription ZYRApplication::OnIdle(std::function<void()> action) {
    // Only an empty queue needs a wake-up, since one run also makes the calls that are added
    // later.
    if (WaitingCalls().empty() && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), WakeUp, Qt::QueuedConnection);
    }
    const auto& call = WaitingCalls().emplace_back(std::make_shared<IdleCall>());
    call->action = std::move(action);
    return Subscription(call);
}

void ZYRApplication::RunIdleCalls() {
    if (DispatchScope::IsOpen()) return;
    // The open scope makes a nested RunIdleCalls return at once, so calls never run inside one
    // another.
    const DispatchScope scope;
    while (!WaitingCalls().empty()) {
        // Taken off the queue before it runs, because the action may add calls.
        const std::shared_ptr<IdleCall> call = std::move(WaitingCalls().front());
        WaitingCalls().pop_front();
        if (std::exchange(call->connected, false)) call->action();
    }
}
