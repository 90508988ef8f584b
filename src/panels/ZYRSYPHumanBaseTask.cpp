/*
 * Runs a task's frames from one of two sources. Run starts the interval timer, sets the state and
 * executes a first frame at once; later frames go through ExecuteFrame, called by the timer or, in
 * record mode, by the viewer's updates. The timer's subscription doubles as the running flag, so
 * it is held in record mode too, where OnInterval ignores its ticks. Halt drops both sources, and
 * Pause and Stop set the state after it.
 */
#include "panels/ZYRSYPHumanBaseTask.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "human/runtime/HanRTServices.h"
#include "scene/ZYRViewer.h"

namespace {

constexpr float kDefaultFrameDuration = 1.f / 30;

}  // namespace

ZYR_INTROSPECT(ZYRSYPHumanBaseTask) {
    meta.Handler("_ExecuteFrame", &Self::OnInterval);
}

ZYRSYPHumanBaseTask::ZYRSYPHumanBaseTask(const ZYRString& name) : ZYRCommand(nullptr, name, ZYRCommandMode::Parallel) {
    _execution.frameDuration = kDefaultFrameDuration;
}

HRESULT ZYRSYPHumanBaseTask::Start() {
    if (IsRunning() || IsDestroyed()) return S_FALSE;
    OnPreStart();
    _execution.accumulatedTime = 0;
    Run(HanTaskRunState::Started);
    OnPostStart();
    return S_OK;
}

HRESULT ZYRSYPHumanBaseTask::Resume() {
    if (IsRunning() || IsDestroyed()) return S_FALSE;
    OnPreResume();
    Run(HanTaskRunState::Resumed);
    OnPostResume();
    return S_OK;
}

HRESULT ZYRSYPHumanBaseTask::Pause() {
    if (!IsRunning()) return S_FALSE;
    OnPrePause();
    Halt();
    _execution.state = HanTaskRunState::Paused;
    OnPostPause();
    return S_OK;
}

HRESULT ZYRSYPHumanBaseTask::Stop() {
    if (!IsRunning()) return S_FALSE;
    OnPreStop();
    Halt();
    _execution.state = HanTaskRunState::Stopped;
    OnPostStop();
    return S_OK;
}

void ZYRSYPHumanBaseTask::SetFrameDurationInSec(float seconds) {
    // Written as a negation so that NaN falls back to the default too. The timer restarts only for
    // a changed period on a running task.
    if (!(seconds > 0)) seconds = kDefaultFrameDuration;
    if (std::exchange(_execution.frameDuration, seconds) != seconds && IsRunning()) StartIntervalCaller();
}

void ZYRSYPHumanBaseTask::RequestDelayedDestruction() {
    // Both frame sources go first, so that neither calls a task that awaits destruction.
    Halt();
    ZYRCommand::RequestDelayedDestruction();
}

void ZYRSYPHumanBaseTask::Run(HanTaskRunState state) {
    // The timer starts before the first frame so that IsRunning is true in it, and ExecutedFrame
    // can pause or stop the task.
    StartIntervalCaller();
    _execution.state = state;
    if (HanRTServices::IsRecord()) FollowViewerUpdates();
    ExecutedFrame(_execution);
}

void ZYRSYPHumanBaseTask::Halt() {
    _intervalCaller.Reset();
    _viewerUpdate.Reset();
    _vizViewer.Reset();
}

void ZYRSYPHumanBaseTask::StartIntervalCaller() {
    const ZYRSYPEventHandler frame = GetEventHandler("_ExecuteFrame");
    HAN_REQUIRE(frame);
    _intervalCaller = Clock::Every(_execution.frameDuration, [frame] {
        ZYRSYPEventArgs args;
        frame(args);
    });
}

void ZYRSYPHumanBaseTask::OnInterval() {
    if (!_viewerUpdate) ExecuteFrame();
}

void ZYRSYPHumanBaseTask::FollowViewerUpdates() {
    const ZYRViewer* viewer = HanUIServices::GetViewer();
    HAN_REQUIRE(viewer);
    _vizViewer = viewer->GetVizViewer();
    _nextFrame = _execution.frameDuration;
    _sinceFrame.Reset();
    _viewerUpdate = Subscribe(_vizViewer, ZYRVizViewer::VIEWER_UPDATE(), this, &Self::OnViewerUpdate);
    _vizViewer->Draw();
}

void ZYRSYPHumanBaseTask::OnViewerUpdate() {
    const Ref<ZYRSYPHumanBaseTask> keepAlive = this;  // Its owner may let go of it in the frame.
    if (const double elapsed = _sinceFrame.GetElapse() / 1e6; elapsed >= _nextFrame) {
        ExecuteFrame();
        _sinceFrame.Reset();
        _nextFrame = _execution.frameDuration - std::fmod(elapsed, _execution.frameDuration);
    }
    // Keeps the updates coming, unless the frame has halted the task.
    if (_vizViewer) _vizViewer->Draw();
}

void ZYRSYPHumanBaseTask::ExecuteFrame() {
    // Time counts frames, not the clock: at 1/30 s, Start's own frame sees 0 and the next two see
    // 1/30 and 2/30. The state moves on only after the frame, so a Paused or Stopped set within it
    // stays.
    _execution.accumulatedTime += _execution.frameDuration;
    ExecutedFrame(_execution);
    if (_execution.state == HanTaskRunState::Started || _execution.state == HanTaskRunState::Resumed) {
        _execution.state = HanTaskRunState::Running;
    }
}
