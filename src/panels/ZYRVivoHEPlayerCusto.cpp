// Lets the frame's player animate the current human: both human workbenches offer it a play manager, whose
// customisation finds what to play and poses the skeleton frame after frame.
#include <algorithm>
#include <optional>
#include <span>

#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Settings.h"
#include "frame/Layout.h"
#include "frame/Player.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/runtime/HanRTServices.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "panels/HanPlayhead.h"
#include "panels/ZYRHumanVisuAnimationAdapter.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRViewer.h"

namespace {

// Ties the parts together: the play supports return it as the player name, and the customisation
// is registered under it.
constexpr const char* kPlayManager = "ZYRVivoHEPlayManager";
constexpr const char* kPreferences = "HumanPlayCusto";
constexpr const char* kLoopModeKey = "LoopMode";
constexpr int kCompiledFramesPerSecond = 30;

ZYRIPLMCompassPlayerUI* CurrentPlayerUI() {
    const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    return window ? window->GetPlayerUI() : nullptr;
}

// The matrices lie in one flat array, frame after frame and bone after bone, twelve coefficients
// each: with 50 bones, bone 3 of frame 2 starts at (2 * 50 + 3) * 12 = 1236. Nothing is checked
// here; ApplySkeletonFrame has compared the sizes first.
ZYRMathTransformation BoneMatrix(const SkeletonAnimation& animation, int frame, int bone) {
    std::array<double, 12> coefficients;
    const auto first = animation.matrices.begin() + (frame * animation.bonesSize + bone) * coefficients.size();
    std::copy_n(first, coefficients.size(), coefficients.begin());
    ZYRMathTransformation matrix;
    matrix.SetCoefficients(coefficients);
    return matrix;
}

/// Poses the skeleton from its own key frames, between two of them if need be.
HRESULT ApplySkeletonFrame(ZYRRTHumanSkeleton& skeleton, float position) {
    const SkeletonAnimation& animation = skeleton.animation;
    const auto& joints = skeleton.listJoints;
    const auto frameCount = static_cast<int>(animation.frameTimes.size());
    if (frameCount < 2) return E_FAIL;
    HAN_REQUIRE(std::ssize(joints) == animation.bonesSize, E_FAIL);
    HAN_REQUIRE(animation.matrices.size() >= frameCount * joints.size() * 12, E_FAIL);

    // The whole part picks the frame and the rest is the share of the next: 4.25 takes frame 4 and
    // goes a quarter of the way to frame 5. The last frame has no next one and is used as it is.
    const int frame = std::min(static_cast<int>(position), frameCount - 1);
    const float fraction = position - static_cast<float>(frame);
    for (int bone = 0; bone < animation.bonesSize; ++bone) {
        ZYRMathTransformation pose = BoneMatrix(animation, frame, bone);
        if (fraction > 0 && frame + 1 < frameCount)
            pose = Interpolate(pose, BoneMatrix(animation, frame + 1, bone), fraction);
        joints[bone]->SetJointWMatrix(pose);
        joints[bone]->GetJointLimits()->ClampWithLimits();
    }
    return S_OK;
}

/// Poses the skeleton from the posture at or before the position.
HRESULT ApplyAnimationFrame(ZYRRTHumanSkeleton& skeleton, const ZYRRTHumanAnimationData& animation, float position) {
    if (animation.postures.empty()) return E_FAIL;
    // Unlike the skeleton's own frames, postures are not mixed: 4.75 shows posture 4.
    const ZYRRTHumanAnimationData::Posture* onePostureData = animation.GetPosture(static_cast<int>(position));
    HAN_REQUIRE(onePostureData && onePostureData->size() >= 3, E_FAIL);

    const std::span values(*onePostureData);
    // A posture ends in the root's translation: of 63 values, the first 60 are joint angles and
    // the last 3 the translation. The size test above is what allows last<3>.
    const auto translation = values.last<3>();
    skeleton.SetJointsLEulerAngles(values.first(values.size() - translation.size()));
    // Read after the angles are set and written back with only its vector replaced, so the root
    // keeps its rotation.
    ZYRMathTransformation root = skeleton.GetRootWMatrix();
    root.SetVector({translation[0], translation[1], translation[2]});
    skeleton.SetRootWMatrix(root);
    return S_OK;
}

}  // namespace

// Init picks what to play, fits the playhead to it and starts a controller. While _playing is set,
// the controller's steps go through AdvanceTime, which moves the playhead, to ApplyKeyFrame, which
// poses the skeleton at the playhead's position. Jumps skip the clock and reach ApplyKeyFrame
// through JumpTo. Close ends the controller and turns the pose left behind into an undo step.
class ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto : public ZYRIPLMCompassPlayerCusto {
    ZYR_COMPONENT(ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto, ZYRIPLMCompassPlayerCusto);

    ~ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto() override { EndController(); }

    HRESULT Init() override;
    HRESULT Close() override;

    HRESULT PlayForward() override { return PlayTowards(100); }
    HRESULT PlayBackward() override { return PlayTowards(0); }
    HRESULT Play() override;
    /// The controller puts itself to sleep at its next step.
    HRESULT Pause() override {
        _playing = false;
        return S_OK;
    }

    HRESULT JumpTo(int percent) override {
        _head.JumpTo(percent);
        return ApplyKeyFrame();
    }
    // Steps are one percent, not one key frame, and fail at the end: 99 goes to 100, and from
    // there the answer is E_FAIL.
    HRESULT StepForward() override { return _head.percent >= 100 ? E_FAIL : JumpAndShow(_head.percent + 1); }
    HRESULT StepBackward() override { return _head.percent < 1 ? E_FAIL : JumpAndShow(_head.percent - 1); }
    HRESULT GoToStart() override { return JumpAndShow(0); }
    HRESULT GoToEnd() override { return JumpAndShow(100); }
    int GetPercent() const override { return _head.percent; }

    void SetLoopMode(PlayerLoopMode mode) override { _head.loopMode = mode; }
    PlayerLoopMode GetLoopMode() const override { return _head.loopMode; }
    void SetSpeed(float factor) override { _head.speed = factor; }

    PlayerReadout GetReadout() const override { return PlayerReadout::Percent; }
    PlayerControls GetControls() const override { return PlayerControls::TransportLoopAndSpeed; }
    bool CanPlayBackward() const override { return true; }
    ZYRUnicodeString GetStartLabel() const override { return "0"; }

    bool IsPlaying() const { return _playing; }
    HRESULT AdvanceTime(double seconds);
    HRESULT ApplyKeyFrame();

private:
    bool ChooseAnimation(ZYRISpecObject* feature);
    bool ChooseSelection();
    bool ChooseSkeletonFrames();
    void UseAnimationData(ZYRRTHumanAnimationData animation);

    void StartController();
    void EndController();
    /// What the player leaves on the human when it closes becomes one undo step, so that undo knows it.
    void BeginPlayedEdit();
    void CommitPlayedEdit();
    HRESULT PlayTowards(int endPercent);
    HRESULT JumpAndShow(int percent);

    HanPlayhead _head;
    bool _playing = false;
    // Set between StartController and EndController; null when Init found nothing to play.
    Ref<ZYRHumanVisuAnimationAdapter> _controller;

    HumanData* _human = nullptr;
    Ref<HumanDataRef> _humanOwner;
    /// A copy, since the feature may change or go while it plays. Without one, the skeleton's own key frames play.
    std::optional<ZYRRTHumanAnimationData> _animation;
    /// The animation was compiled from the selected postures, and exists only for this playing.
    bool _compiled = false;
    /// The pose from before the first key frame was applied.
    Ref<ZYRVivoExpHumanEditionPostureTransaction> _playedEdit;
};

using PlayerCusto = ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerCusto;

/// Steps the customisation while it plays, and sleeps otherwise. The customisation ends it before it goes itself.
class ZYRHumanPLMPlayController : public ZYRHumanVisuAnimationAdapter {
    ZYR_COMPONENT(ZYRHumanPLMPlayController, ZYRHumanVisuAnimationAdapter);

    explicit ZYRHumanPLMPlayController(PlayerCusto& custo) : _custo(&custo), _playerUI(CurrentPlayerUI()) {}

    void End() override {
        // If the player is not closed, its display and the customisation are paused along with the
        // controller. The base End comes last, since IsEnded guards this block against a second
        // call.
        if (!IsEnded() && _custo && _playerUI && _playerUI->GetState() != PlayerState::Closed) {
            _playerUI->SetState(PlayerState::Paused);
            _custo->Pause();
        }
        ZYRHumanVisuAnimationAdapter::End();
    }

private:
    void Run() override {
        // Held for the whole step, since advancing calls out to the player and the viewer. Once
        // playing has stopped, the step puts the controller to sleep until Play wakes it.
        const Ref<PlayerCusto> custo = _custo.Get();
        if (!custo || !custo->IsPlaying()) return RequestPause();
        custo->AdvanceTime(GetElapsedTime());
        if (_playerUI) _playerUI->SetPosition(custo->GetPercent());
    }

    WeakRef<PlayerCusto> _custo;
    WeakRef<ZYRIPLMCompassPlayerUI> _playerUI;
};

HRESULT PlayerCusto::Init() {
    // Ending the old controller first keeps a repeated Init from leaving two at work. The loop
    // mode is read after the playhead is reset, which would wipe it.
    EndController();
    _animation.reset();
    _compiled = false;
    _head = {};
    if (const auto* preferences = ZYRSysPreferenceRepository::GetPreferenceRepository(kPreferences)) {
        if (const auto mode = preferences->ReadPreference<int>(kLoopModeKey)) _head.loopMode = PlayerLoopMode(*mode);
    }

    // The user can open the player at any time, so having no human is no programming error.
    _human = HanPLMServices::GetCurrentHuman();
    if (_human && !_human->is_reference) _human = nullptr;
    _humanOwner = _human ? _human->dataRef : nullptr;
    if (!_human) return E_FAIL;

    ZYRISpecObject* root = _human->dataRef->feat.root;
    ZYRISpecObject* inWork = root ? HanPLMServices::GetInWorkObject(root->GetFeatContainer()) : nullptr;
    // The first source that fits wins: the selection, then the object in work, then the skeleton's
    // own frames. With none, no controller starts, and Init still succeeds.
    if (ChooseSelection() || ChooseAnimation(inWork) || ChooseSkeletonFrames()) StartController();
    return S_OK;
}

bool PlayerCusto::ChooseAnimation(ZYRISpecObject* feature) {
    const Ref<ZYRIHumanAnimation> animation = Query<ZYRIHumanAnimation>(feature);
    if (!animation) return false;
    if (const ZYRRTHumanAnimationData* data = animation->GetAnimationData()) UseAnimationData(*data);
    return true;
}

bool PlayerCusto::ChooseSelection() {
    const SpecObjectArray selected = GetSelectedFeatures();
    // A single selected feature counts only as an animation; postures need at least two. If
    // neither fits, Init goes on to the object in work.
    if (selected.size() == 1) return ChooseAnimation(selected.front());

    const SpecObjectArray postures = SortAndFilterSelectedPostures();
    if (postures.size() < 2) return false;
    ZYRRTHumanAnimationData compiled;
    HanPLMServices::CompileAnimationFromPostures(_human, postures, kCompiledFramesPerSecond, compiled);
    UseAnimationData(std::move(compiled));
    _compiled = true;
    return true;
}

bool PlayerCusto::ChooseSkeletonFrames() {
    if (!_human->skeleton || _human->skeleton->animation.frameTimes.size() < 2) return false;
    const std::vector<float>& times = _human->skeleton->animation.frameTimes;
    // The second frame's time serves as the length of each frame: times of 0, 0.04 and 0.08 give
    // 0.04 and a last index of 2. _animation stays empty, which sends ApplyKeyFrame to these
    // frames.
    _head.frameDuration = times[1];
    _head.lastIndex = static_cast<int>(times.size()) - 1;
    return true;
}

void PlayerCusto::UseAnimationData(ZYRRTHumanAnimationData animation) {
    // Read first, because the move below may empty the argument. No postures gives -1, and
    // ApplyAnimationFrame then fails.
    _head.lastIndex = static_cast<int>(animation.postures.size()) - 1;
    _head.frameDuration = animation.timeStep;
    _animation = std::move(animation);
}

void PlayerCusto::StartController() {
    // The original pose is scanned before the jump to 0 changes it, or undo would return to the
    // first key frame instead.
    BeginPlayedEdit();
    _controller = MakeRef<ZYRHumanPLMPlayController>(*this);
    JumpAndShow(0);
    // In record mode the controller steps itself, from the viewer's updates.
    ZYRVizViewer* viewer = _controller->GetVizViewer();
    if (viewer && !HanRTServices::IsRecord()) viewer->AddAnimation(_controller);
}

void PlayerCusto::EndController() {
    // The field is cleared before End runs, so calls that End sets off find no controller, and a
    // second call does nothing.
    if (const auto controller = std::exchange(_controller, nullptr)) controller->End();
}

HRESULT PlayerCusto::Close() {
    ZYRSysPreferenceRepository* pRepository = ZYRSysPreferenceRepository::GetPreferenceRepository(kPreferences);
    if (HAN_ASSERT(pRepository)) {
        pRepository->WritePreference(kLoopModeKey, static_cast<int>(_head.loopMode));
        pRepository->SaveRepository();
    }
    EndController();
    _playing = false;
    // A compiled animation goes back to its first posture. This has to precede the reset, after
    // which the jump would pose from the skeleton's own frames, and the commit, which takes the
    // pose left here as the target.
    if (std::exchange(_compiled, false)) JumpTo(0);
    _animation.reset();
    CommitPlayedEdit();
    return S_OK;
}

void PlayerCusto::BeginPlayedEdit() {
    _playedEdit = nullptr;
    if (!_human || !_human->inst_provider) return;
    _playedEdit = MakeRef<ZYRVivoExpHumanEditionPostureTransaction>(_human->inst_provider);
    // Without an original pose there is nothing to undo to, so a failed scan drops the edit and
    // Close records none.
    if (FAILED(_playedEdit->ScanOriginPosture())) _playedEdit = nullptr;
}

void PlayerCusto::CommitPlayedEdit() {
    // Taken out of the field, so that it is committed at most once. A pose that ends where it
    // began adds no undo step.
    const Ref<ZYRVivoExpHumanEditionPostureTransaction> edit = std::exchange(_playedEdit, nullptr);
    if (!edit || FAILED(edit->ScanTargetPosture()) || edit->ChangesNothing()) return;
    const ZYRUnicodeString title = ZYRMsgCatalog::BuildMessage("ZYRHanCtlPlayer", "PlayedPose.UndoTitle");
    ZYRVivoExpHumanUndoRedo::AddTransaction(_human->inst_provider, title, edit);
}

HRESULT PlayerCusto::PlayTowards(int endPercent) {
    _head.reverse = endPercent == 0;
    // Already at the end it would reach, it starts over from the other: forward at 100 jumps to 0,
    // backward at 0 to 100.
    if (_head.percent == endPercent) JumpTo(100 - endPercent);
    return Play();
}

HRESULT PlayerCusto::Play() {
    // The controller is woken only when playing begins; a repeated Play just asks for another
    // draw.
    if (!std::exchange(_playing, true) && _controller) _controller->WakeUp();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

HRESULT PlayerCusto::JumpAndShow(int percent) {
    JumpTo(percent);
    if (ZYRIPLMCompassPlayerUI* playerUI = CurrentPlayerUI()) playerUI->SetPosition(_head.percent);
    return S_OK;
}

HRESULT PlayerCusto::AdvanceTime(double seconds) {
    if (seconds <= 0) return S_FALSE;
    if (!_playing) return S_OK;
    // A false Advance means that playing is over. The pose is still applied below, so the last
    // position shows; the controller finds _playing cleared at its next step.
    if (!_head.Advance(seconds)) {
        Pause();
        if (ZYRIPLMCompassPlayerUI* playerUI = CurrentPlayerUI()) {
            playerUI->SetPosition(_head.percent);
            playerUI->SetState(PlayerState::Paused);
        }
    }
    ApplyKeyFrame();
    return S_OK;
}

HRESULT PlayerCusto::ApplyKeyFrame() {
    if (!_human || !_human->skeleton) return E_FAIL;
    const HRESULT result = _animation ? ApplyAnimationFrame(*_human->skeleton, *_animation, _head.position)
                                      : ApplySkeletonFrame(*_human->skeleton, _head.position);
    // A failure returns before any draw. Otherwise the skin is updated before the draw, so that it
    // shows the new pose.
    if (FAILED(result)) return result;
    if (_human->human) _human->human->UpdateSkinningVisu();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

/// What the workbenches hand the player: a bare component, there for its extensions.
class ZYRVivoHEPlayManager : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRVivoHEPlayManager, ZYRBaseUnknown);

    // Makes a new play manager for each call; the class adds no state that would have to be
    // shared.
    static Ref<ZYRPathElement> CreatePath() { return MakeRef<ZYRPathElement>(MakeRef<ZYRVivoHEPlayManager>()); }
};

class ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerSupport : public ZYRIPLMCompassPlaySupport {
    ZYR_COMPONENT(ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerSupport, ZYRIPLMCompassPlaySupport);

    bool IsPlayable() const override { return true; }
    ZYRString GetPlayerName() const override { return kPlayManager; }
};

/// Both workbenches play through the play manager; each has its own classes of the same behaviour.
class HumanWorkbenchOverloadPlaySupport : public ZYRIPLMCompassOverloadPlaySupport {
public:
    bool IsPlayable() const override { return true; }
    ZYRString GetPlayerName() const override { return kPlayManager; }
    Ref<ZYRPathElement> GetObject() override { return ZYRVivoHEPlayManager::CreatePath(); }
};

class HumanWorkbenchPlayDefault : public ZYRIPLMCompassPlayDefault {
public:
    Ref<ZYRPathElement> GetDefaultObject() override { return ZYRVivoHEPlayManager::CreatePath(); }
};

class ZYRHumanFXWorkbench_ZYRIPLMCompassOverloadPlaySupport final : public HumanWorkbenchOverloadPlaySupport {
    // Names the interface as its base, not the shared class between them, which is no component of
    // its own.
    ZYR_COMPONENT(ZYRHumanFXWorkbench_ZYRIPLMCompassOverloadPlaySupport, ZYRIPLMCompassOverloadPlaySupport);
};

class ZYRHumanAnimationWorkbench_ZYRIPLMCompassOverloadPlaySupport final : public HumanWorkbenchOverloadPlaySupport {
    ZYR_COMPONENT(ZYRHumanAnimationWorkbench_ZYRIPLMCompassOverloadPlaySupport, ZYRIPLMCompassOverloadPlaySupport);
};

class ZYRHumanFXWorkbench_ZYRIPLMCompassPlayDefault final : public HumanWorkbenchPlayDefault {
    ZYR_COMPONENT(ZYRHumanFXWorkbench_ZYRIPLMCompassPlayDefault, ZYRIPLMCompassPlayDefault);
};

class ZYRHumanAnimationWorkbench_ZYRIPLMCompassPlayDefault final : public HumanWorkbenchPlayDefault {
    ZYR_COMPONENT(ZYRHumanAnimationWorkbench_ZYRIPLMCompassPlayDefault, ZYRIPLMCompassPlayDefault);
};

// Whichever of the two creators the name leads to, the object has the customisation.
ZYR_REGISTER_AS(kPlayManager, ZYRVivoHEPlayManager);
ZYR_REGISTER_AS(kPlayManager, PlayerCusto);
ZYR_REGISTER_EXTENSION(PlayerCusto, ZYRIPLMCompassPlayerCusto, kPlayManager);
ZYR_REGISTER_EXTENSION(ZYRVivoHEPlayerCusto_ZYRIPLMCompassPlayerSupport, ZYRIPLMCompassPlaySupport, kPlayManager);
// Each workbench class is attached under its own name, while the customisation and the support
// above share the play manager's.
ZYR_REGISTER_EXTENSION(ZYRHumanFXWorkbench_ZYRIPLMCompassOverloadPlaySupport, ZYRIPLMCompassOverloadPlaySupport,
                       "ZYRHumanFXWorkbench_PLMCompassOverloadPlaySupport");
ZYR_REGISTER_EXTENSION(ZYRHumanAnimationWorkbench_ZYRIPLMCompassOverloadPlaySupport, ZYRIPLMCompassOverloadPlaySupport,
                       "ZYRHumanAnimationWorkbench_PLMCompassOverloadPlaySupport");
ZYR_REGISTER_EXTENSION(ZYRHumanFXWorkbench_ZYRIPLMCompassPlayDefault, ZYRIPLMCompassPlayDefault,
                       "ZYRHumanFXWorkbench_PLMPlayDefaultAnim");
ZYR_REGISTER_EXTENSION(ZYRHumanAnimationWorkbench_ZYRIPLMCompassPlayDefault, ZYRIPLMCompassPlayDefault,
                       "ZYRHumanAnimationWorkbench_PLMPlayDefaultAnim");
