/*
 * Plays a mechanism by moving its command between 0 and 1 in time with the viewer's frames.
 * ZYRKinPlayCmd finds the mechanism through its header and calls OpenMechanismPlayer, which puts a
 * MechanismPlayer on the compass of the current window and starts it. Playing adds a ticker to the
 * viewer; each frame the ticker measures the time passed and calls Advance, which shows the new
 * position and reports it to the player's interface. The player also remembers which active object
 * to restore when it closes.
 */
#include "frame/MechanismPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "command/Command.h"
#include "command/CommandHeader.h"
#include "command/Undo.h"
#include "core/Dictionary.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "model/Mechanism.h"
#include "scene/ZYRViewer.h"

namespace {

/// The whole travel, at the normal speed.
constexpr double kTravelSeconds = 2.0;

class MechanismPlayer;

/// Steps the player from the viewer's frames while it plays.
class MechanismPlayerTicker : public ZYRVisuAnimation {
    ZYR_COMPONENT(MechanismPlayerTicker, ZYRVisuAnimation);

    explicit MechanismPlayerTicker(MechanismPlayer& player) : _player(&player) {}
    void GoToStep() override;

private:
    // Weak, so that a ticker which outlives its player notices it in GoToStep and ends itself.
    WeakRef<MechanismPlayer> _player;
    ZYRSysElapseTime _sinceLastStep;
};

class MechanismPlayer : public ZYRIPLMCompassPlayerCusto {
    ZYR_COMPONENT(MechanismPlayer, ZYRIPLMCompassPlayerCusto);

    explicit MechanismPlayer(ZYRMechanismRepOccurrence& mechanism) : _mechanism(&mechanism) {}
    ~MechanismPlayer() override { StopTicking(); }

    HRESULT Init() override { return _mechanism && _mechanism->GetDocument() ? S_OK : E_FAIL; }
    HRESULT Close() override {
        StopTicking();
        GiveBackActiveObject();
        return S_OK;
    }

    /// A launch makes the mechanism the active object while it plays; the player gives the former one back as it
    /// closes, so that what works in that object (an edition panel, the creation of humans) finds it again. A player
    /// that takes over from another one takes over what that one was to give back.
    void BorrowActiveObject(ZYRIPLMCompassPlayerCusto* replaced) {
        ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
        // A mechanism played without being the active object borrows nothing, and closing then
        // changes nothing.
        if (!editor || Cast<ZYRMechanismRepOccurrence>(editor->GetUIActiveObject()->GetLeaf()) != _mechanism.Get())
            return;
        _lender = editor;
        _borrowed = editor->GetUIActiveObject();
        _former = editor->GetFormerUIActiveObject();
        // Say the root was active, M1 was launched and then M2: the editor's former path is now
        // M1, yet the root is what must come back. The new player takes the root from the old one,
        // and clearing the old one's lender keeps its Close from giving anything back.
        if (auto* previous = dynamic_cast<MechanismPlayer*>(replaced); previous && previous->_lender == editor) {
            _former = previous->_former;
            previous->_lender = nullptr;
        }
    }

    HRESULT PlayForward() override { return PlayTowards(+1); }
    HRESULT PlayBackward() override { return PlayTowards(-1); }
    HRESULT Play() override { return PlayTowards(_direction); }
    HRESULT Pause() override {
        StopTicking();
        return S_OK;
    }

    HRESULT JumpTo(int percent) override { return Show(std::clamp(percent, 0, 100) / 100.0); }
    // Steps go from the rounded percentage: 0.424 counts as 42 and moves to 0.43, while 0.996
    // already counts as 100 and fails.
    HRESULT StepForward() override { return GetPercent() >= 100 ? E_FAIL : JumpTo(GetPercent() + 1); }
    HRESULT StepBackward() override { return GetPercent() <= 0 ? E_FAIL : JumpTo(GetPercent() - 1); }
    HRESULT GoToStart() override { return JumpTo(0); }
    HRESULT GoToEnd() override { return JumpTo(100); }
    int GetPercent() const override { return static_cast<int>(std::lround(_command * 100)); }

    void SetLoopMode(PlayerLoopMode mode) override { _loopMode = mode; }
    PlayerLoopMode GetLoopMode() const override { return _loopMode; }
    // A factor of zero or less would stop or reverse the travel, so it becomes the normal speed;
    // direction is kept in `_direction` alone.
    void SetSpeed(float factor) override { _speed = factor > 0 ? factor : 1; }

    PlayerReadout GetReadout() const override { return PlayerReadout::Percent; }
    PlayerControls GetControls() const override { return PlayerControls::TransportLoopAndSpeed; }
    bool CanPlayBackward() const override { return true; }
    ZYRUnicodeString GetStartLabel() const override { return "0"; }

    void Advance(double seconds) {
        // At speed 1, half a second moves the command by 0.5 / 2 = 0.25.
        double command = _command + _direction * seconds * _speed / kTravelSeconds;
        if (command >= 1 || command <= 0) {
            switch (_loopMode) {
                case PlayerLoopMode::Once:
                    Show(std::clamp(command, 0.0, 1.0));
                    StopTicking();
                    if (ZYRIPLMCompassPlayerUI* ui = PlayerUI()) ui->SetState(PlayerState::Paused);
                    break;
                case PlayerLoopMode::Loop:
                    // The overshoot is carried over, so the pace stays even: 1.1 goes on at 0.1,
                    // and -0.1 at 0.9.
                    Show(command >= 1 ? command - 1 : command + 1);
                    break;
                case PlayerLoopMode::BackAndForth:
                    _direction = -_direction;
                    // The overshoot is mirrored at the end: 1.1 becomes 0.9 and -0.1 becomes 0.1.
                    // After a frame longer than the whole travel the result can still lie outside
                    // the range, and Show clamps it.
                    Show(command >= 1 ? 2 - command : -command);
                    break;
            }
        } else {
            Show(command);
        }
        if (ZYRIPLMCompassPlayerUI* ui = PlayerUI()) ui->SetPosition(GetPercent());
    }

private:
    /// Only to an editor that is still open, and whose active object is still the one that the launch made it.
    void GiveBackActiveObject() {
        // Clearing the lender makes a second Close do nothing.
        ZYRFrmEditor* editor = std::exchange(_lender, nullptr).Get();
        if (!editor || ZYRFrmLayout::GetCurrentLayout()->FindEditor(editor->GetDocument()) != editor) return;
        // Compared by value, since the editor copies the paths it is given. If the user has moved
        // on to another object, that one stays active.
        if (*editor->GetUIActiveObject() == *_borrowed) editor->SetUIActiveObject(*_former);
    }

    static ZYRIPLMCompassPlayerUI* PlayerUI() {
        const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
        return window ? window->GetPlayerUI() : nullptr;
    }

    HRESULT Show(double command) {
        ZYRMechanismRepOccurrence* mechanism = _mechanism.Get();
        if (!mechanism) return E_FAIL;
        _command = std::clamp(command, 0.0, 1.0);
        // Playing is looking: the document stays as it was for undo.
        const UndoStack::Pause unrecorded;
        return mechanism->SetCommand(_command);
    }

    HRESULT PlayTowards(int direction) {
        if (!_mechanism) return E_FAIL;
        _direction = direction;
        // Playing once from the end it heads for starts over from the other end; otherwise the
        // first frame would stop it again.
        if (_loopMode == PlayerLoopMode::Once && ((direction > 0 && _command >= 1) || (direction < 0 && _command <= 0)))
            Show(direction > 0 ? 0 : 1);
        // A running ticker picks up the new direction at its next frame. A second one would
        // advance the command twice per frame.
        if (_ticker && !_ticker->IsEnded()) return S_OK;
        const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
        ZYR3DViewer* viewer = window ? window->GetViewer() : nullptr;
        if (!viewer || !viewer->GetVizViewer()) return E_FAIL;
        const auto ticker = MakeRef<MechanismPlayerTicker>(*this);
        _ticker = ticker.Get();
        viewer->GetVizViewer()->AddAnimation(ticker);
        return S_OK;
    }

    void StopTicking() {
        if (ZYRVisuAnimation* ticker = _ticker.Get()) ticker->End();
        _ticker = nullptr;
    }

    WeakRef<ZYRMechanismRepOccurrence> _mechanism;
    double _command = 0;
    int _direction = 1;
    float _speed = 1;
    PlayerLoopMode _loopMode = PlayerLoopMode::Once;
    WeakRef<ZYRVisuAnimation> _ticker;
    WeakRef<ZYRFrmEditor> _lender;
    Ref<ZYRPathElement> _borrowed;
    Ref<ZYRPathElement> _former;
};

void MechanismPlayerTicker::GoToStep() {
    // The elapsed time is in microseconds. Resetting before Advance lets the time spent in Advance
    // count towards the next step.
    const double seconds = _sinceLastStep.GetElapse() / 1e6;
    _sinceLastStep.Reset();
    if (MechanismPlayer* player = _player.Get()) {
        player->Advance(seconds);
    } else {
        End();
    }
}

/// Opens the player on the mechanism of the product that its header names, plays it and ends.
class ZYRKinPlayCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRKinPlayCmd, ZYRCommand);

    ZYRKinPlayCmd() : ZYRCommand(nullptr, "ZYRKinPlayCmd", ZYRCommandMode::Parallel) {
        // Asked for first, so that the command also ends when there is no product or mechanism to
        // play.
        RequestDelayedDestruction();
        ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(kMechanismPlayHeader);
        auto* product = header ? Cast<ZYRIPLMNavOccurrence>(header->GetArgs().Get(kCurrentMechanismArgument)) : nullptr;
        if (!product) return;
        // The product's current representation, when it is a mechanism; else its first mechanism.
        ZYRMechanismRepOccurrence* mechanism = dynamic_cast<ZYRMechanismRepOccurrence*>(product->GetCurrentTechnoRep());
        const auto mechanisms = product->GetChildrenOfClass<ZYRMechanismRepOccurrence>();
        if (!mechanism && !mechanisms.empty()) mechanism = mechanisms.front();
        if (mechanism) OpenMechanismPlayer(*mechanism);
    }
};
ZYR_REGISTER(ZYRKinPlayCmd);

class ZYRKinHdrFactory : public ZYRIAfrCommandHeaderFactory {
    ZYR_COMPONENT(ZYRKinHdrFactory, ZYRIAfrCommandHeaderFactory);

    HRESULT CreateCommandHeader(std::string_view setName) override {
        if (setName != std::string("ZYR") + kMechanismPlayHeader) return E_FAIL;
        // An existing header counts as success, so asking again creates no duplicate.
        if (ZYRCommandHeader::GetHeaderFromList(kMechanismPlayHeader)) return S_OK;
        return ZYRCommandHeader::Create({kMechanismPlayHeader, "ZYRFrame", "ZYRKinPlayCmd", "ZYRFrame"}) ? S_OK
                                                                                                         : E_FAIL;
    }
};
ZYR_REGISTER(ZYRKinHdrFactory);

}  // namespace

bool OpenMechanismPlayer(ZYRMechanismRepOccurrence& mechanism) {
    const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    ZYRAfrPLMCompass* compass = window ? window->GetPLMCompass() : nullptr;
    if (!compass) return false;
    const auto player = MakeRef<MechanismPlayer>(mechanism);
    // Must come before OpenPlayerOn, while the compass still returns the player about to be
    // replaced.
    player->BorrowActiveObject(compass->GetPlayer());
    if (!compass->OpenPlayerOn(player)) return false;
    // The player is open even if it cannot start, for instance without a visualization viewer, so
    // this still reports success but leaves the state alone.
    if (FAILED(player->PlayForward())) return true;
    compass->SetState(PlayerState::Playing);
    return true;
}
