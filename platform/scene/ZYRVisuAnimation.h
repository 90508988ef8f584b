// Work that a viewer repeats frame after frame.
#pragma once

#include "core/Clock.h"
#include "core/Component.h"

class ZYRVizViewer;

/// The viewer keeps an animation alive from ZYRVizViewer::AddAnimation until End, so its maker needs a WeakRef only.
/// Nothing but End (or the viewer's own end) stops it: steps go on past the duration, so that a last step always comes.
class ZYRVisuAnimation : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVisuAnimation, ZYRBaseUnknown);

    static constexpr float kEndless = 1e20f;

    /// In milliseconds. With a delay it starts asleep, and the viewer wakes it once the delay has passed.
    explicit ZYRVisuAnimation(float duration = kEndless, float delay = 0);

    float GetDuration() const { return _duration; }
    float GetDelay() const { return _delay; }
    /// The time spent awake in a viewer, as a fraction of the duration: from 0 to 1.
    double GetProgress() const;

    /// About sixty times a second of the Clock while it is awake. The viewer redraws afterwards.
    virtual void GoToStep() = 0;
    /// No step follows, and the viewer lets go of it. Safe inside GoToStep, and more than once.
    virtual void End();
    bool IsEnded() const { return _ended; }

    /// A sleeping animation costs nothing.
    void Sleep();
    /// Returns the milliseconds that it has been awake so far.
    virtual float WakeUp();
    bool IsAsleep() const { return _asleep; }

private:
    friend class ZYRVizViewer;

    void StartIn(ZYRVizViewer& viewer);
    double GetAwakeMilliseconds() const;

    float _duration;
    float _delay;
    bool _asleep;
    bool _ended = false;
    double _earlierMilliseconds = 0;
    ZYRSysElapseTime _sinceWaking;
    WeakRef<ZYRVizViewer> _viewer;
    Subscription _wakeUpCall;
};

using ZYRVisuAnimationWeakRef = WeakRef<ZYRVisuAnimation>;
