// The player: the frame offers the controls, and a workbench supplies the object that they play.
#pragma once

#include "core/Strings.h"
#include "frame/PLMCompass.h"

class ZYRPathElement;

enum class PlayerState { Closed = 1, Paused = 2, Playing = 3 };
enum class PlayerLoopMode { Once = 1, Loop = 2, BackAndForth = 3 };
enum class PlayerReadout { None = 0, Percent = 1 };
enum class PlayerControls { Transport = 1, TransportLoopAndSpeed = 2 };

/// The controls, as the played object sees them.
class ZYRIPLMCompassPlayerUI : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMCompassPlayerUI, ZYRBaseUnknown);

    /// Both only show; neither calls the played object back.
    virtual void SetPosition(int percent) = 0;
    virtual void SetState(PlayerState state) = 0;
    virtual PlayerState GetState() const = 0;
};

/// The played object, as the controls see it. Every Init that is tried is followed by a Close.
class ZYRIPLMCompassPlayerCusto : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMCompassPlayerCusto, ZYRBaseUnknown);

    virtual HRESULT Init() = 0;
    virtual HRESULT Close() = 0;

    virtual HRESULT PlayForward() = 0;
    virtual HRESULT PlayBackward() = 0;
    /// Goes on in the last direction.
    virtual HRESULT Play() = 0;
    virtual HRESULT Pause() = 0;

    /// Fails when there is nothing to show there.
    virtual HRESULT JumpTo(int percent) = 0;
    virtual HRESULT StepForward() = 0;
    virtual HRESULT StepBackward() = 0;
    virtual HRESULT GoToStart() = 0;
    virtual HRESULT GoToEnd() = 0;
    virtual int GetPercent() const = 0;

    virtual void SetLoopMode(PlayerLoopMode mode) = 0;
    virtual PlayerLoopMode GetLoopMode() const = 0;
    virtual void SetSpeed(float factor) = 0;

    /// Which controls the player shows.
    virtual PlayerReadout GetReadout() const = 0;
    virtual PlayerControls GetControls() const = 0;
    virtual bool CanPlayBackward() const = 0;
    /// The label at the start of the slider.
    virtual ZYRUnicodeString GetStartLabel() const = 0;
};

/// Says that an object can be played.
class ZYRIPLMCompassPlaySupport : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMCompassPlaySupport, ZYRBaseUnknown);

    virtual bool IsPlayable() const = 0;
    /// The component that has the ZYRIPLMCompassPlayerCusto for it.
    virtual ZYRString GetPlayerName() const = 0;
};

/// Asked of the late type "<workbench>_PLMCompassOverloadPlaySupport": plays an object of the workbench's choice.
class ZYRIPLMCompassOverloadPlaySupport : public ZYRIPLMCompassPlaySupport {
    ZYR_INTERFACE(ZYRIPLMCompassOverloadPlaySupport, ZYRBaseUnknown);

    virtual Ref<ZYRPathElement> GetObject() = 0;
};

/// Asked of the late type "<workbench>_PLMPlayDefaultAnim": what is played when the workbench overloads nothing.
class ZYRIPLMCompassPlayDefault : public virtual ZYRBaseUnknown {
    ZYR_INTERFACE(ZYRIPLMCompassPlayDefault, ZYRBaseUnknown);

    virtual Ref<ZYRPathElement> GetDefaultObject() = 0;
};

/// A window's player, apart from the widgets that show it.
class ZYRAfrPLMCompass : public ZYRIAfrPLMCompass, public ZYRIPLMCompassPlayerUI {
    ZYR_COMPONENT(ZYRAfrPLMCompass, ZYRBaseUnknown);

    /// The state or the position changed.
    static constexpr ZYREventName PLAYER_CHANGED() { return "PLAYER_CHANGED"; }

    /// Opens the player, paused at the start, on what the current workbench offers. False when there is nothing to
    /// play.
    bool OpenPlayer();
    /// Closes the player if it is open, and opens it, paused at the start, on that object. False when its Init fails.
    bool OpenPlayerOn(const Ref<ZYRIPLMCompassPlayerCusto>& player);
    void ClosePlayer();
    /// Null while the player is closed.
    ZYRIPLMCompassPlayerCusto* GetPlayer() const { return _player; }
    int GetPosition() const { return _percent; }

    ZYRPLMCompassMode GetMode() const override { return ZYRPLMCompassMode(_player != nullptr); }
    void SetPosition(int percent) override;
    void SetState(PlayerState state) override;
    PlayerState GetState() const override { return _state; }

private:
    Ref<ZYRIPLMCompassPlayerCusto> _player;
    PlayerState _state = PlayerState::Closed;
    int _percent = 0;
};
