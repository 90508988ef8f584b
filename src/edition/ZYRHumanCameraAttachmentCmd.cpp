// Puts the document's own camera in a human's eyes, with that human's colour vision, and keeps it there while the human
// moves. When it ends, the former view returns. It has no window.
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "command/Application.h"
#include "core/Environment.h"
#include "core/Scoped.h"
#include "core/Settings.h"
#include "edition/ZYRHumanFirstPersonCtl.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanData.h"
#include "human/skeleton/Skeleton.h"
#include "scene/ZYRViewer.h"

namespace {

/// Half the vertical field, in degrees: wide enough that level eyes see the floor ahead and the top of a table before
/// them, as a person does without looking down.
constexpr float kDefaultViewAngle = 40;
/// In milliseconds.
constexpr int kFlightTime = 800, kFollowTime = 10;
/// How far ahead the camera's target lies.
constexpr double kTargetDistance = 10000;

ZYRSysSettingRepository* GeneralSettings() {
    return ZYRSysSettingRepository::GetRepository("QEVGeneralSettings");
}

bool LooksElsewhere(const ZYRCamera& a, const ZYRCamera& b) {
    return (a.sight - b.sight).Norm() >= 1e-5 || (a.up - b.up).Norm() >= 1e-5 || Distance(a.eye, b.eye) >= 1e-4 ||
           Distance(a.GetTarget(), b.GetTarget()) >= 1e-4;
}

}  // namespace

class ZYRHumanCameraAttachmentCmd : public ZYRHumanFirstPersonCtl {
    ZYR_COMPONENT(ZYRHumanCameraAttachmentCmd, ZYRHumanVidCtl);

    ZYRHumanCameraAttachmentCmd() : ZYRHumanFirstPersonCtl("ZYRHumanCameraAttachmentCmdHdr", kDefaultViewAngle) {}

    HRESULT Initialize() override;

private:
    /// What becomes of a view angle that the user has changed by zooming.
    enum class Zoom { Adopt, Undo };

    HRESULT Attach() override;
    void OnHumanMoved() override { UpdateCamera(kFollowTime, Zoom::Adopt); }
    void OnEnd() override;

    void ReadSettings();
    void FollowMainViewpoint();
    void UpdateCameraOnIdle();
    void UpdateCamera(int milliseconds, Zoom zoom);
    void AnimateToPosture(const HumanEyes& eyes, int milliseconds, Zoom zoom);
    void MoveCamera(const ZYRCamera& camera, int milliseconds);
    void UpdateColorVision(const ZYRHumanColorTypeChg* change);

    WeakRef<ZYRViewer> _attachedViewer;
    /// The view that returns at the end.
    ZYRCamera _savedCamera;
    EyeSelector _eyeSelector = EyeSelector::Head;
    std::optional<ZYRVisEffectOverload> _postEffect;
    Subscription _viewpointModified;
    Subscription _pendingUpdate;
    /// The modification of the viewpoint under way is this command's own.
    bool _movingCamera = false;
};

HRESULT ZYRHumanCameraAttachmentCmd::Initialize() {
    if (!IsInitialized() && !IsEnding()) {
        ReadSettings();
        RegisterCommand(Registration::Exclusive);
    }
    return ZYRHumanFirstPersonCtl::Initialize();
}

void ZYRHumanCameraAttachmentCmd::ReadSettings() {
    _eyeSelector = ChosenEyes();
    if (const std::optional<int> angle = GeneralSettings()->ReadAttr<int>("ViewAngleDefaultAction"))
        ForceViewAngle(*angle);
}

HRESULT ZYRHumanCameraAttachmentCmd::Attach() {
    _attachedViewer = ZYRViewer::GetCurrentViewer();
    if (!_attachedViewer) return S_OK;

    FollowMainViewpoint();
    UpdateColorVision(nullptr);
    UpdateCamera(kFlightTime, Zoom::Adopt);

    _subscriptions += Subscribe(_attachedViewer, ZYRViewer::VIEWER_MAINVIEWPOINT_CHANGED(), [this] {
        FollowMainViewpoint();
        UpdateCameraOnIdle();
    });
    _subscriptions += Subscribe(GeneralSettings(), ZYRSysSettingRepository::ZYRSysSettingRepository_Updated(), [this] {
        ReadSettings();
        UpdateCamera(kFlightTime, Zoom::Undo);
    });
    _subscriptions += Subscribe(_humanOccurrence, ModelObject::MODIFIED(), this, &Self::UpdateCameraOnIdle);
    _subscriptions += Subscribe(GetBodyFeature(), ModelObject::MODIFIED(), this, &Self::UpdateCameraOnIdle);
    _subscriptions += Subscribe(_humanData->events, ZYRHumanSkinningUpdated::ClassName(), this, &Self::OnHumanMoved);
    _subscriptions += Subscribe(
        _humanData->events, ZYRHumanColorTypeChg::ClassName(),
        [this](const ZYRCallbackEvent& event) { UpdateColorVision(Cast<ZYRHumanColorTypeChg>(event.notification)); });
    return S_OK;
}

void ZYRHumanCameraAttachmentCmd::FollowMainViewpoint() {
    // The camera may still be on its way back from an earlier attachment.
    _savedCamera = _attachedViewer->GetViewpointGoal();
    _viewpointModified = Subscribe(_attachedViewer->GetMainViewpoint(), ZYRViewpoint::VIEWPOINT_MODIFIED(), [this] {
        if (!_movingCamera) UpdateCameraOnIdle();
    });
}

void ZYRHumanCameraAttachmentCmd::UpdateCameraOnIdle() {
    if (_pendingUpdate) return;
    _pendingUpdate = ZYRApplication::OnIdle([this] {
        _pendingUpdate.Reset();
        OnHumanMoved();
    });
}

void ZYRHumanCameraAttachmentCmd::UpdateCamera(int milliseconds, Zoom zoom) {
    if (!_attachedViewer) return;
    HumanEyes eyes;
    if (SUCCEEDED(
            ZYRVivoExpHumanUIServices::GetEyePositionFromHuman(_humanOccurrence, eyes, _humanMovable, _eyeSelector))) {
        AnimateToPosture(eyes, milliseconds, zoom);
    }
}

void ZYRHumanCameraAttachmentCmd::AnimateToPosture(const HumanEyes& eyes, int milliseconds, Zoom zoom) {
    // Compared with where the camera is going, since the angles on the way are nobody's choice.
    const ZYRCamera shown = _attachedViewer->GetViewpointGoal();
    ZYRCamera camera{.eye = eyes.eye, .sight = eyes.sight, .up = eyes.up, .focus = kTargetDistance};
    if (shown.angle == _viewAngle && !LooksElsewhere(shown, camera)) return;

    if (const float angle = zoom == Zoom::Adopt ? shown.angle : _viewAngle; angle != _savedCamera.angle) {
        _viewAngle = angle;
        if (!_angleIsForced) StoreViewAngle();
    }
    camera.angle = _viewAngle;
    if (!_attachedViewer->IsNavigating()) MoveCamera(camera, milliseconds);
}

void ZYRHumanCameraAttachmentCmd::MoveCamera(const ZYRCamera& camera, int milliseconds) {
    const ScopedFlag moving(_movingCamera);
    if (_attachedViewer == ZYRViewer::GetCurrentViewer()) {
        _attachedViewer->AnimateViewpoint(camera, milliseconds);
    } else {
        _attachedViewer->GetMain3DViewpoint()->SetCamera(camera);
    }
}

/// Applies the change, if there is one, and shows the human's colour vision.
void ZYRHumanCameraAttachmentCmd::UpdateColorVision(const ZYRHumanColorTypeChg* change) {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->valid);
    const Ref<ZYRIHumanAttachedCamera> spCamera = Query<ZYRIHumanAttachedCamera>(GetBodyFeature());
    HAN_REQUIRE(!!spCamera);

    if (change && change->typeIndex >= 0) spCamera->SetColorVisionType(change->typeIndex);
    if (change && change->colorMask) spCamera->SetColorMask(*change->colorMask);
    if (!_attachedViewer) return;
    _postEffect.emplace(*_attachedViewer,
                        ZYRVisEffectData{ColorVision(spCamera->GetColorVisionType()), spCamera->GetColorMask()});
}

void ZYRHumanCameraAttachmentCmd::OnEnd() {
    StoreViewAngle();
    _pendingUpdate.Reset();
    _viewpointModified.Reset();
    _postEffect.reset();
    if (_attachedViewer) MoveCamera(_savedCamera, kFlightTime);
    _attachedViewer.Reset();
    ZYRHumanFirstPersonCtl::OnEnd();
}

ZYR_REGISTER(ZYRHumanCameraAttachmentCmd);
