// A viewer animation that measures the real time between its steps. While an animation is being recorded it also steps,
// at a fixed period, from the viewer's updates. Its owner adds it to a viewer (ZYRVizViewer::AddAnimation) and Ends it.
#pragma once

#include <cstdint>

#include "scene/ZYRVisuAnimation.h"

class ZYRHumanVisuAnimationAdapter : public ZYRVisuAnimation {
    ZYR_COMPONENT(ZYRHumanVisuAnimationAdapter, ZYRVisuAnimation);

    /// In microseconds.
    static constexpr std::uint64_t kDefaultStepPeriod = 33333;

    /// A null viewer stands for the current window's. With a delay it stays paused until its first WakeUp.
    explicit ZYRHumanVisuAnimationAdapter(ZYRVizViewer* viewer = nullptr, bool record = false,
                                          std::uint64_t stepPeriod = kDefaultStepPeriod, float duration = kEndless,
                                          float delay = 0);

    /// The seconds between the last step and the one before.
    double GetElapsedTime() const { return _elapsedTime; }
    ZYRVizViewer* GetVizViewer() const { return _vizViewer; }
    bool IsPaused() const { return _paused; }
    bool IsDestroyed() const { return IsEnded(); }

    /// -1 unless it was paused.
    float WakeUp() override;
    virtual void RequestPause();
    void GoToStep() override;
    void End() override;

protected:
    /// The work of one step; a redraw by default.
    virtual void Run();

private:
    void FollowViewerUpdates();
    void OnViewerUpdate();
    void Redraw() const;

    WeakRef<ZYRVizViewer> _vizViewer;
    bool _paused = true;
    ZYRSysElapseTime _sinceStep;
    double _elapsedTime = 0;

    // In record mode only; in microseconds.
    std::uint64_t _stepPeriod = 0;
    std::uint64_t _nextStep = 0;
    Subscription _viewerUpdate;
};
