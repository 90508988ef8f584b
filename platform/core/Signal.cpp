/*
 * Ends subscriptions and counts the open dispatch scopes of each thread. A Subscription has only a
 * weak link to its slot, so Reset does nothing once the signal has gone.
 */
#include "core/Signal.h"

namespace {
thread_local int openScopes = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; otherwise its handler would stay connected with
        // nothing left to end it.
        Reset();
        _link = std::move(other._link);
    }
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() {
    if (const auto link = _link.lock()) link->Disconnect();
    _link.reset();
}

Subscription::operator bool() const {
    const auto link = _link.lock();
    return link && link->connected;
}

void Subscriptions::operator+=(Subscription subscription) {
    _items.push_back(std::move(subscription));
}

void Subscriptions::Reset() {
    _items.clear();
}

DispatchScope::DispatchScope() {
    ++openScopes;
}

DispatchScope::~DispatchScope() {
    --openScopes;
}

bool DispatchScope::IsOpen() {
    return openScopes > 0;
}
