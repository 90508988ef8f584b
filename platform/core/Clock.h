// The one source of time and of timers. It follows the wall clock until a test freezes it and steps it by hand.
#pragma once

#include "core/Signal.h"

class Clock {
public:
    /// Seconds since the start of the process; never goes back.
    static double Now();

    /// Calls once, from the event loop, unless the subscription ends first.
    static Subscription After(double seconds, std::function<void()> action);
    /// Calls once a period until the subscription ends. Periods missed while the program was busy are dropped.
    static Subscription Every(double seconds, std::function<void()> action);

    /// From now on time passes only in Advance; `Freeze(false)` lets it run again.
    static void Freeze(bool frozen = true);
    /// Moves time on, and calls each timer that falls due, at its own moment.
    static void Advance(double seconds);
    /// Moves time on as a busy program lets it pass: no timer fires meanwhile; at the next Advance each one that fell
    /// due fires once, late, and a periodic one drops the periods that it missed, as on a slow machine.
    static void Stall(double seconds);
};

/// A stopwatch.
class ZYRSysElapseTime {
public:
    void Reset() { _start = Clock::Now(); }
    /// Microseconds since the construction or the last Reset.
    double GetElapse() const { return (Clock::Now() - _start) * 1e6; }

private:
    double _start = Clock::Now();
};
