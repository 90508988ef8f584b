// Work put off until the application is idle.
#pragma once

#include "core/Signal.h"

class ZYRApplication {
public:
    /// Calls once, from the event loop, when no callback or command start is under way, unless the subscription ends
    /// first. Calls are made in the order of their requests.
    static Subscription OnIdle(std::function<void()> action);

    /// Makes the waiting calls now, and those that they ask for in turn: for shutting down, and for tests.
    static void RunIdleCalls();
};
