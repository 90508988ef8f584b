#include "panels/ZYRHanCtlPlayer.h"

#include <cmath>

#include "core/Diagnostics.h"
#include "panels/ZYRSYPHumanBaseTask.h"
#include "scene/ZYRVizViewer.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

/// Advances its player's slider by one tick a frame. It is the player's child, and so never outlives it.
class ZYRHanCtlPlayerTask : public ZYRSYPHumanBaseTask {
    ZYR_COMPONENT(ZYRHanCtlPlayerTask, ZYRSYPHumanBaseTask);

    ZYRHanCtlPlayerTask(ZYRHanCtlPlayer& player, ZYRVizViewer* viewer)
        : ZYRSYPHumanBaseTask(ClassName()), _player(player), _viewer(viewer) {
        SetFather(&player);
    }

private:
    void OnPreStart() override { Seek(); }
    void OnPreResume() override { Seek(); }

    HRESULT ExecutedFrame(const HanTaskExecution& execution) override {
        HAN_REQUIRE(_viewer, E_UNEXPECTED);
        _elapsed = static_cast<float>(_elapsed + execution.frameDuration);

        const double minimum = Snap(_player.GetPlayerMinimumValueAsDouble());
        const double maximum = Snap(_player.GetPlayerMaximumValueAsDouble());
        double value = Snap(_elapsed / SecondsPerUnit());
        const bool atEnd = value >= maximum;
        if (atEnd) {
            value = _player.IsLoop() ? Wrap(value, minimum, maximum) : maximum;
            _elapsed = TimeOf(value);
        }
        const bool finished = atEnd && !_player.IsLoop();
        _player.SetValueAsDoubleByCode(value);
        if (finished) _player.PlayerPause();
        if (_viewer) _viewer->Draw();
        return S_OK;
    }

    /// Goes on from the slider's value, or from the start when a single run is over.
    void Seek() {
        _elapsed = TimeOf(_player.GetPlayerValueAsDouble());
        if (!_player.IsLoop() && _elapsed >= TimeOf(_player.GetPlayerMaximumValueAsDouble())) {
            _elapsed = TimeOf(_player.GetPlayerMinimumValueAsDouble());
        }
        SetFrameDurationInSec(static_cast<float>(_player.GetPlayerIntervalPerSecond()));
    }

    static double Wrap(double value, double minimum, double maximum) {
        return maximum > minimum ? minimum + std::fmod(value - minimum, maximum - minimum) : minimum;
    }

    /// The slider counts either seconds or whole frames.
    bool CountsSeconds() const { return _player.GetPlayerDoubleSliderFlag(); }
    double Snap(double value) const { return CountsSeconds() ? value : std::trunc(value); }
    float SecondsPerUnit() const {
        return CountsSeconds() ? 1 : static_cast<float>(_player.GetPlayerIntervalPerSecond());
    }
    float TimeOf(double value) const { return SecondsPerUnit() * static_cast<float>(Snap(value)); }

    ZYRHanCtlPlayer& _player;
    WeakRef<ZYRVizViewer> _viewer;
    float _elapsed = 0;  ///< Seconds.
};

ZYRHanCtlPlayer::ZYRHanCtlPlayer(ZYRCommand* father, const ZYRString& name) : ZYRVidCtl(father, name) {
    HAN_TRACE("CONSTRUCTOR %s", ClassName());
    SetCustomStyle("ZYRHanCtlPlayer.sypstyle");
}

ZYRString ZYRHanCtlPlayer::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRVidCtl::GetResourceFilename(level - 1);
}

void ZYRHanCtlPlayer::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    _sliderEvents.Reset();
    _slider = Cast<ZYRVidCtlSlider>(FindSypNamedObject("PlayerSlider"));
    if (!_slider) return;
    _sliderEvents += _slider->AddHandler(ZYRVidCtlSlider::ValueChanged(), this, &Self::_OnPlayerSliderValueChanged);
    _sliderEvents += _slider->AddHandler(ZYRVidCtlSlider::DragStarted(), this, &Self::_OnPlayerSliderDragStarted);
    _sliderEvents += _slider->AddHandler(ZYRVidCtlSlider::DragEnded(), this, &Self::_OnPlayerSliderDragEnded);
}

void ZYRHanCtlPlayer::RequestDelayedDestruction() {
    EndCommand(_task);
    _sliderEvents.Reset();
    _slider.Reset();
    ZYRVidCtl::RequestDelayedDestruction();
}

void ZYRHanCtlPlayer::InitializePlayerTask(ZYRVizViewer* viewer, int minimum, int maximum, int value, int tickInterval,
                                           double secondsPerTick, bool play) {
    DestroyPlayerTask();
    SetPlayerDoubleSliderFlag(false);
    SetPlayerMinimumValueAsDouble(minimum);
    SetPlayerMaximumValueAsDouble(maximum);
    SetPlayerTickIntervalAsDouble(tickInterval);
    SetPlayerIntervalPerSecond(secondsPerTick);
    SetValueAsDoubleByCode(value);
    StartTask(viewer, play);
}

void ZYRHanCtlPlayer::InitializePlayerTask(ZYRVizViewer* viewer, double minimum, double maximum, double value,
                                           bool play) {
    DestroyPlayerTask();
    SetPlayerDoubleSliderFlag(true);
    SetPlayerMinimumValueAsDouble(minimum);
    SetPlayerMaximumValueAsDouble(maximum);
    SetValueAsDoubleByCode(value);
    StartTask(viewer, play);
}

void ZYRHanCtlPlayer::InitializePlayerTask(ZYRVizViewer* viewer, bool play) {
    DestroyPlayerTask();
    StartTask(viewer, play);
}

void ZYRHanCtlPlayer::StartTask(ZYRVizViewer* viewer, bool play) {
    _task = new ZYRHanCtlPlayerTask(*this, viewer);
    SetPlaying(play);
}

void ZYRHanCtlPlayer::DestroyPlayerTask() {
    EndCommand(_task);
    PlayerPause();
}

HRESULT ZYRHanCtlPlayer::SetPlaying(bool playing) {
    auto* button = Cast<ZYRVidCtlButtonFontIcon>(FindSypNamedObject("PlayButton"));
    HAN_REQUIRE(button, E_UNEXPECTED);
    // The button shows what a click would do.
    if (button->GetFontIcon() != (playing ? ZYRVidGPFontIcon::Play : ZYRVidGPFontIcon::Pause)) return S_FALSE;
    button->SetFontIcon(playing ? ZYRVidGPFontIcon::Pause : ZYRVidGPFontIcon::Play);

    _playing = playing;
    if (_task) playing ? _task->Resume() : _task->Pause();
    Raise(playing ? Play() : Pause());
    return S_OK;
}

void ZYRHanCtlPlayer::SetValueAsDoubleByCode(double value) {
    if (_slider) _slider->SetValueAsDouble(value, true);
}

void ZYRHanCtlPlayer::PlayReleaseEvent(ZYRSYPEventArgs& args) {
    if (Cast<ZYRVidCtlButtonFontIcon>(args.GetSender())) SetPlaying(!_playing);
}

void ZYRHanCtlPlayer::LoopReleaseEvent(ZYRSYPEventArgs& args) {
    auto* button = Cast<ZYRVidCtlButtonFontIcon>(args.GetSender());
    if (!button) return;
    _loop = button->GetFontIcon() != ZYRVidGPFontIcon::Loop;
    button->SetFontIcon(_loop ? ZYRVidGPFontIcon::Loop : ZYRVidGPFontIcon::PlayOnce);
    Raise(_loop ? PlayLoop() : PlayOnce());
}

void ZYRHanCtlPlayer::_OnPlayerSliderValueChanged() {
    SetPlayerValueAsDouble(_slider->GetValueAsDouble());
    Raise(PlayerSliderChanged());
}

void ZYRHanCtlPlayer::_OnPlayerSliderDragStarted() {
    if (!_task) return;
    _resumeAfterDrag = _playing;
    _task->Pause();
}

void ZYRHanCtlPlayer::_OnPlayerSliderDragEnded() {
    if (_resumeAfterDrag && _task) _task->Resume();
}

ZYR_INTROSPECT(ZYRHanCtlPlayer) {
    meta.Tag("zk-human-player", "zkuiHuman");
    meta.Property("PlayerMinimumValueAsDouble", &Self::GetPlayerMinimumValueAsDouble,
                  &Self::SetPlayerMinimumValueAsDouble);
    meta.Property("PlayerMaximumValueAsDouble", &Self::GetPlayerMaximumValueAsDouble,
                  &Self::SetPlayerMaximumValueAsDouble);
    meta.Property("PlayerTickIntervalAsDouble", &Self::GetPlayerTickIntervalAsDouble,
                  &Self::SetPlayerTickIntervalAsDouble);
    meta.Property("PlayerValueAsDouble", &Self::GetPlayerValueAsDouble, &Self::SetPlayerValueAsDouble);
    meta.Property("PlayerDoubleSliderFlag", &Self::GetPlayerDoubleSliderFlag, &Self::SetPlayerDoubleSliderFlag);
    meta.Handler("PlayReleaseEvent", &Self::PlayReleaseEvent);
    meta.Handler("LoopReleaseEvent", &Self::LoopReleaseEvent);
    for (const auto event :
         {Self::Play, Self::Pause, Self::PlayLoop, Self::PlayOnce, Self::Stop, Self::PlayerSliderChanged}) {
        meta.Event(event());
    }
}
