/*
 * Drives an animation step by step and redraws the viewer. When recording, it subscribes to the
 * viewer's updates and takes a step once enough time has passed since the last one. Pausing or
 * ending drops that subscription, and waking up restores it.
 */
#include "panels/ZYRHumanVisuAnimationAdapter.h"

#include <charconv>

#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Text.h"
#include "frame/Layout.h"
#include "human/runtime/HanRTServices.h"
#include "scene/ZYRViewer.h"

namespace {

ZYRVizViewer* DefaultVizViewer() {
    const ZYRFrmWindow* mainWindow = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    HAN_REQUIRE(mainWindow, nullptr);
    const ZYRViewer* viewer = mainWindow->GetViewer() ? mainWindow->GetViewer() : ZYRViewer::GetCurrentViewer();
    HAN_REQUIRE(viewer, nullptr);
    return viewer->GetVizViewer();
}

/// The environment has the last word. Never 0.
std::uint64_t ChooseStepPeriod(std::uint64_t period) {
    if (const char* forced = ZYRGetEnv("HAN_DELTA_TIME")) {
        const std::string_view text = trim(forced);
        // from_chars leaves `period` as it was when the text is no number, and a forced 0 falls
        // back to the default.
        std::from_chars(text.data(), text.data() + text.size(), period);
    }
    return period ? period : ZYRHumanVisuAnimationAdapter::kDefaultStepPeriod;
}

}  // namespace

ZYRHumanVisuAnimationAdapter::ZYRHumanVisuAnimationAdapter(ZYRVizViewer* viewer, bool record, std::uint64_t stepPeriod,
                                                           float duration, float delay)
    : ZYRVisuAnimation(duration, delay), _vizViewer(viewer ? viewer : DefaultVizViewer()) {
    if (!_vizViewer) return;
    if (record || HanRTServices::IsRecord()) {
        _nextStep = _stepPeriod = ChooseStepPeriod(stepPeriod);
        FollowViewerUpdates();
    }
    // An animation with a delay starts paused and runs from WakeUp on.
    _paused = GetDelay() != 0;
}

float ZYRHumanVisuAnimationAdapter::WakeUp() {
    if (!_paused) return -1;
    _sinceStep.Reset();
    _paused = false;
    const float awake = ZYRVisuAnimation::WakeUp();
    if (_stepPeriod && !_viewerUpdate && !IsEnded()) FollowViewerUpdates();
    Redraw();
    return awake;
}

void ZYRHumanVisuAnimationAdapter::RequestPause() {
    // A repeated request does nothing, so Sleep is called once for each pause.
    if (std::exchange(_paused, true)) return;
    _viewerUpdate.Reset();
    Sleep();
}

void ZYRHumanVisuAnimationAdapter::GoToStep() {
    // Time spent in a pause does not count as elapsed.
    _elapsedTime = _paused ? 0 : _sinceStep.GetElapse() / 1e6;
    _sinceStep.Reset();
    if (!_paused) Run();
}

void ZYRHumanVisuAnimationAdapter::End() {
    _viewerUpdate.Reset();
    _vizViewer.Reset();
    ZYRVisuAnimation::End();
}

void ZYRHumanVisuAnimationAdapter::Run() {
    Redraw();
}

void ZYRHumanVisuAnimationAdapter::FollowViewerUpdates() {
    _viewerUpdate = Subscribe(_vizViewer, ZYRVizViewer::VIEWER_UPDATE(), this, &Self::OnViewerUpdate);
    Redraw();
}

void ZYRHumanVisuAnimationAdapter::OnViewerUpdate() {
    const Ref<ZYRHumanVisuAnimationAdapter> keepAlive = this;  // Its owner may let go of it in the step.
    if (const auto elapsed = std::uint64_t(_sinceStep.GetElapse()); elapsed >= _nextStep) {
        GoToStep();
        // GoToStep has already reset this before Run; doing it again leaves the duration of the
        // step out of the next wait.
        _sinceStep.Reset();
        // Lies between 1 and `_stepPeriod`, which must not be 0; ChooseStepPeriod sees to that.
        _nextStep = _stepPeriod - elapsed % _stepPeriod;
    }
    Redraw();
}

void ZYRHumanVisuAnimationAdapter::Redraw() const {
    // The viewer is gone after End, which a step may have caused.
    if (_vizViewer) _vizViewer->Draw();
}
