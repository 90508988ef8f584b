// A command that does one frame of work at a fixed period while it runs. While an animation is being recorded, its
// frames come with the viewer's updates in place of a timer's.
#pragma once

#include "command/Command.h"
#include "core/Clock.h"
#include "widgets/Introspection.h"

class ZYRVizViewer;

/// Started and Resumed last until the first periodic frame is over.
enum class HanTaskRunState { Stopped = 0, Started = 1, Paused = 2, Resumed = 3, Running = 4 };

/// In seconds.
struct HanTaskExecution {
    double frameDuration = 0;
    double accumulatedTime = 0;
    HanTaskRunState state = HanTaskRunState::Stopped;
};

/// The timer reaches the task through its one published handler, "_ExecuteFrame".
class ZYRSYPHumanBaseTask : public ZYRCommand, public ZYRSYPIntrospectableAdapter {
    ZYR_COMPONENT(ZYRSYPHumanBaseTask, ZYRCommand);

    explicit ZYRSYPHumanBaseTask(const ZYRString& name = ClassName());

    /// Both run a first frame at once, Start from time 0. S_FALSE when it runs already.
    HRESULT Start();
    HRESULT Resume();
    /// S_FALSE unless it runs, so Stop leaves a paused task paused.
    HRESULT Pause();
    HRESULT Stop();

    /// 0 or less stands for the default, 1/30 s.
    void SetFrameDurationInSec(float seconds);
    HanTaskRunState GetCurrentRunState() const { return _execution.state; }
    bool IsDestroyed() const { return IsDestructionRequested(); }

    /// Calls no hook, and leaves the run state as it is.
    void RequestDelayedDestruction() override;

protected:
    virtual void OnPreStart() {}
    virtual void OnPrePause() {}
    virtual void OnPreResume() {}
    virtual void OnPreStop() {}
    virtual void OnPostStart() {}
    virtual void OnPostPause() {}
    virtual void OnPostResume() {}
    virtual void OnPostStop() {}
    /// The work of one frame. It may pause, stop or end the task.
    virtual HRESULT ExecutedFrame(const HanTaskExecution&) { return E_NOTIMPL; }

    HanTaskExecution _execution;

private:
    friend struct ZYRSYPHumanBaseTaskSYPIntro;

    bool IsRunning() const { return static_cast<bool>(_intervalCaller); }
    void Run(HanTaskRunState state);
    void Halt();
    void StartIntervalCaller();
    void FollowViewerUpdates();
    void OnViewerUpdate();
    /// A period of the timer is over; in record mode the viewer's updates give the frames instead.
    void OnInterval();
    void ExecuteFrame();

    Subscription _intervalCaller;

    // In record mode only.
    Subscription _viewerUpdate;
    WeakRef<ZYRVizViewer> _vizViewer;
    ZYRSysElapseTime _sinceFrame;
    double _nextFrame = 0;
};
