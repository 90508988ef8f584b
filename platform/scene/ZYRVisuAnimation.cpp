/*
 * Counts the time an animation has spent awake in its viewer, which GetProgress turns into a
 * fraction. End, Sleep and WakeUp have the viewer review its list, which starts or stops the
 * ticks.
 */
#include "scene/ZYRVisuAnimation.h"

#include "scene/ZYRVizViewer.h"

ZYRVisuAnimation::ZYRVisuAnimation(float duration, float delay)
    : _duration(duration), _delay(delay), _asleep(delay > 0) {}

double ZYRVisuAnimation::GetAwakeMilliseconds() const {
    return _earlierMilliseconds + (_asleep || !_viewer ? 0 : _sinceWaking.GetElapse() / 1000);
}

double ZYRVisuAnimation::GetProgress() const {
    return _duration > 0 ? std::min(GetAwakeMilliseconds() / _duration, 1.0) : 1;
}

void ZYRVisuAnimation::StartIn(ZYRVizViewer& viewer) {
    _viewer = &viewer;
    _sinceWaking.Reset();
    if (_asleep && _delay > 0) _wakeUpCall = Clock::After(_delay / 1000, [this] { WakeUp(); });
}

void ZYRVisuAnimation::End() {
    _ended = true;
    _wakeUpCall.Reset();
    if (_viewer) _viewer->ReviewAnimations();  // Last, since it may let go of the only reference.
}

void ZYRVisuAnimation::Sleep() {
    // Added up before the flag is set, because GetAwakeMilliseconds leaves out the running stretch
    // once asleep.
    _earlierMilliseconds = GetAwakeMilliseconds();
    _asleep = true;
    _wakeUpCall.Reset();
    if (_viewer) _viewer->ReviewAnimations();
}

float ZYRVisuAnimation::WakeUp() {
    // A call while already awake must not reset the stopwatch, or the running stretch would be
    // lost.
    if (std::exchange(_asleep, false)) _sinceWaking.Reset();
    _wakeUpCall.Reset();
    if (_viewer) _viewer->ReviewAnimations();
    return float(GetAwakeMilliseconds());
}
