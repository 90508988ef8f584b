/*
 * Runs a clock and its timers on one Scheduler. Time is the wall clock plus an offset, or a fixed
 * value while frozen. Two paths fire timers: the Qt alarm, set for the earliest one, and Advance,
 * which steps through them in order of their due times. Both pick with Earliest and call through
 * Fire. Add, Freeze, Advance and Stall set the alarm anew, to fit the new state.
 */
#include "core/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace {

// With a period of zero, a timer would be due again at the same moment, and the loop in Advance
// would not end.
constexpr double kShortestPeriod = 1e-3;
/// Sums of periods fall a rounding error short of the step that a test makes.
constexpr double kTolerance = 1e-9;

struct Timer : Subscription::Link {
    double due = 0;
    std::optional<double> period;
    std::function<void()> action;
    bool running = false;  ///< Its action may open a blocking popup, under which other timers go on.
};

double WallSeconds() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

class Scheduler {
public:
    double Now() const { return _frozenAt ? *_frozenAt : WallSeconds() + _offset; }

    Subscription Add(double delay, std::optional<double> period, std::function<void()> action) {
        const auto timer = _timers.emplace_back(std::make_shared<Timer>());
        timer->due = Now() + delay;
        timer->period = period;
        timer->action = std::move(action);
        SetAlarm();
        return Subscription(timer);
    }

    void Freeze(bool frozen) {
        // Read before the mode changes, so that time does not jump: thawed at 10 when the wall
        // clock shows 60, the clock goes on from 10 with an offset of -50.
        const double now = Now();
        _frozenAt = frozen ? std::optional(now) : std::nullopt;
        MoveTo(now);
        SetAlarm();
    }

    void Advance(double seconds) {
        const double end = Now() + seconds;
        // The earliest timer is sought anew after each call, because an action may add or end
        // timers.
        for (auto timer = Earliest(); timer && timer->due <= end + kTolerance; timer = Earliest()) {
            // A timer left late by Stall has its moment in the past; max keeps time from going
            // back to it.
            MoveTo(std::max(Now(), timer->due));
            Fire(*timer);
        }
        MoveTo(std::max(Now(), end));
        SetAlarm();
    }

    void Stall(double seconds) {
        MoveTo(Now() + std::max(0.0, seconds));
        SetAlarm();
    }

private:
    void MoveTo(double time) {
        if (_frozenAt) _frozenAt = time;
        _offset = time - WallSeconds();
    }

    std::shared_ptr<Timer> Earliest() {
        std::erase_if(_timers, [](const auto& timer) { return !timer->connected; });
        std::shared_ptr<Timer> earliest;
        for (const auto& timer : _timers) {
            if (!timer->running && (!earliest || timer->due < earliest->due)) earliest = timer;
        }
        return earliest;
    }

    void Fire(Timer& timer) {
        if (timer.period) {
            timer.due += *timer.period;
            // With a period of 1, a timer due at 5 and fired at 5.2 is next due at 6, in step;
            // fired at 8.5, it is next due at 9.5.
            if (timer.due <= Now()) timer.due = Now() + *timer.period;
        } else {
            timer.connected = false;
        }
        const DispatchScope scope;
        timer.running = true;
        SetAlarm();
        timer.action();
        timer.running = false;
    }

    /// Fires one timer only, so that input and drawing get their turn between two slow ones.
    void OnAlarm() {
        if (const auto timer = Earliest(); timer && timer->due <= Now()) Fire(*timer);
        SetAlarm();
    }

    void SetAlarm() {
        if (!QCoreApplication::instance()) return;
        if (!_alarm) {
            _alarm = new QTimer(QCoreApplication::instance());
            _alarm->setSingleShot(true);
            _alarm->setTimerType(Qt::PreciseTimer);
            QObject::connect(_alarm, &QTimer::timeout, [this] { OnAlarm(); });
        }
        const auto timer = _frozenAt ? nullptr : Earliest();
        if (timer) {
            // Rounded up to whole milliseconds: an alarm that came early would find nothing due.
            _alarm->start(static_cast<int>(std::ceil(std::max(0.0, timer->due - Now()) * 1000)));
        } else {
            _alarm->stop();
        }
    }

    std::vector<std::shared_ptr<Timer>> _timers;
    std::optional<double> _frozenAt;
    double _offset = 0;  ///< From the wall clock to ours.
    // Becomes null when the application deletes the timer, so that SetAlarm makes a new one for
    // the next application.
    QPointer<QTimer> _alarm;
};

Scheduler& TheScheduler() {
    static Scheduler& scheduler = *new Scheduler;  // Static objects may still read the time at exit.
    return scheduler;
}

}  // namespace

double Clock::Now() {
    return TheScheduler().Now();
}

Subscription Clock::After(double seconds, std::function<void()> action) {
    return TheScheduler().Add(seconds, std::nullopt, std::move(action));
}

Subscription Clock::Every(double seconds, std::function<void()> action) {
    const double period = std::max(kShortestPeriod, seconds);
    return TheScheduler().Add(period, period, std::move(action));
}

void Clock::Freeze(bool frozen) {
    TheScheduler().Freeze(frozen);
}

void Clock::Advance(double seconds) {
    TheScheduler().Advance(seconds);
}

void Clock::Stall(double seconds) {
    TheScheduler().Stall(seconds);
}
