// A player for panels: a slider over frames or over time, a play button and a loop button. It shows no animation
// itself: whoever does follows PlayerSliderChanged and reads the value.
#pragma once

#include "widgets/Widget.h"

class ZYRHanCtlPlayerTask;
class ZYRVidCtlSlider;
class ZYRVizViewer;

class ZYRHanCtlPlayer : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRHanCtlPlayer, ZYRVidCtl);

    /// Stands in for a tick that is not positive.
    static constexpr double kDefaultSecondsPerTick = 1.0 / 30;

    explicit ZYRHanCtlPlayer(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYR_EVENT(Play, ZYRSYPEventArgs);
    ZYR_EVENT(Pause, ZYRSYPEventArgs);
    ZYR_EVENT(PlayLoop, ZYRSYPEventArgs);
    ZYR_EVENT(PlayOnce, ZYRSYPEventArgs);
    /// For other modules; the player itself only ever pauses.
    ZYR_EVENT(Stop, ZYRSYPEventArgs);
    ZYR_EVENT(PlayerSliderChanged, ZYRSYPEventArgs);

    /// Each replaces the task that advances the slider and redraws `viewer`: over whole frames, over seconds, or over
    /// the range as it is.
    void InitializePlayerTask(ZYRVizViewer* viewer, int minimum, int maximum, int value, int tickInterval,
                              double secondsPerTick, bool play);
    void InitializePlayerTask(ZYRVizViewer* viewer, double minimum, double maximum, double value, bool play);
    void InitializePlayerTask(ZYRVizViewer* viewer, bool play);
    void DestroyPlayerTask();

    /// S_FALSE when it is in that state already.
    HRESULT PlayerPlay() { return SetPlaying(true); }
    HRESULT PlayerPause() { return SetPlaying(false); }
    bool IsPlay() const { return _playing; }
    bool IsPaused() const { return !_playing; }
    bool IsLoop() const { return _loop; }

    /// Moves the slider, which raises PlayerSliderChanged.
    void SetValueAsDoubleByCode(double value);

    bool GetPlayerDoubleSliderFlag() const { return _continuous; }
    double GetPlayerMinimumValueAsDouble() const { return _minimum; }
    double GetPlayerMaximumValueAsDouble() const { return _maximum; }
    double GetPlayerTickIntervalAsDouble() const { return _tickInterval; }
    double GetPlayerValueAsDouble() const { return _value; }
    /// The seconds that one frame lasts.
    double GetPlayerIntervalPerSecond() const { return _secondsPerTick; }

    void SetPlayerDoubleSliderFlag(bool continuous) {
        ModifyProperty("PlayerDoubleSliderFlag", _continuous, continuous);
    }
    void SetPlayerMinimumValueAsDouble(double value) { ModifyProperty("PlayerMinimumValueAsDouble", _minimum, value); }
    void SetPlayerMaximumValueAsDouble(double value) { ModifyProperty("PlayerMaximumValueAsDouble", _maximum, value); }
    void SetPlayerTickIntervalAsDouble(double value) {
        ModifyProperty("PlayerTickIntervalAsDouble", _tickInterval, value);
    }
    void SetPlayerValueAsDouble(double value) { ModifyProperty("PlayerValueAsDouble", _value, value); }
    void SetPlayerIntervalPerSecond(double seconds) {
        _secondsPerTick = seconds > 0 ? seconds : kDefaultSecondsPerTick;
    }

    void RequestDelayedDestruction() override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

protected:
    ZYRHanCtlPlayerTask* GetPlayerTask() const { return _task; }

private:
    friend struct ZYRHanCtlPlayerSYPIntro;

    HRESULT SetPlaying(bool playing);
    void StartTask(ZYRVizViewer* viewer, bool play);

    void PlayReleaseEvent(ZYRSYPEventArgs& args);
    void LoopReleaseEvent(ZYRSYPEventArgs& args);
    void _OnPlayerSliderValueChanged();
    void _OnPlayerSliderDragStarted();
    void _OnPlayerSliderDragEnded();

    bool _continuous = false;
    double _minimum = 0;
    double _maximum = 0;
    double _tickInterval = 0;
    double _value = 0;
    double _secondsPerTick = kDefaultSecondsPerTick;
    bool _loop = true;
    bool _playing = false;
    bool _resumeAfterDrag = false;
    WeakRef<ZYRVidCtlSlider> _slider;
    WeakRef<ZYRHanCtlPlayerTask> _task;
    Subscriptions _sliderEvents;
};
