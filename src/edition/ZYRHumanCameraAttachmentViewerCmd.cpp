/*
 * Shows the main view's scene in a viewer inside a panel and keeps that viewer's camera at a
 * human's eyes. Attach lends it the scene, lights and environment of the current viewer, then ties
 * UpdateCamera to updates of the main viewer and changes of the human. UpdateCamera is the one
 * place that computes the camera: the callbacks, the head setters and the start animation all end
 * there, and it does nothing while the window, the control or a current viewer is lacking. The
 * picture's proportions are kept apart from this, by margins that UpdateWidgetInternalSize sets on
 * two spacers.
 */
#include "edition/ZYRHumanCameraAttachmentViewerCmd.h"

#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Text.h"
#include "human/runtime/HumanData.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"
#include "scene/ZYRViewer.h"
#include "widgets/Viewer3D.h"

namespace {

constexpr const char* kHeaderName = "ZYRHumanCameraAttachmentViewerCmdHdr";
constexpr float kDefaultViewAngle = 60;
constexpr double kTargetDistance = 10000;
constexpr double kNearPlane = 20;

/// Places the camera once more when the panel has had the time to open.
class StartAnimation : public ZYRVisuAnimation {
public:
    explicit StartAnimation(ZYRHumanCameraAttachmentViewerCmd& panel) : ZYRVisuAnimation(250), _panel(&panel) {}

    void GoToStep() override {
        // The steps on the way do nothing; only the completed animation places the camera, once,
        // and then ends itself.
        if (GetProgress() < 1) return;
        if (_panel) _panel->UpdateCamera();
        End();
    }

private:
    // Weak, since the viewer runs the animation and the panel may go first; the last step then
    // just ends.
    WeakRef<ZYRHumanCameraAttachmentViewerCmd> _panel;
};

// Reads the argument as text and takes a whole number from its front. A missing argument becomes
// empty text, so callers supply their default through value_or. The view points into the local
// string, which must live until the number is read.
std::optional<int> GetIntegerArgument(const ZYRAfrCommandHeaderArgs& args, std::string_view name) {
    const ZYRUnicodeString value = args.GetValue<ZYRUnicodeString>(name).value_or("");
    std::string_view text = value;
    return ConsumeInt(text);
}

}  // namespace

ZYRHumanCameraAttachmentViewerCmd::ZYRHumanCameraAttachmentViewerCmd()
    : ZYRHumanFirstPersonCtl(kHeaderName, kDefaultViewAngle),
      _viewerRatio(GetNumberArgument("ViewerRatio").value_or(0)),
      _headName(GetArguments().GetValue<ZYRString>("Head").value_or("")),
      _headAngle(GetNumberArgument("HeadAngle").value_or(0)) {
    ReadWindowOptions();
    SetCustomStyle("ZYRHumanCameraAttachmentViewerCmd.sypstyle");
}

void ZYRHumanCameraAttachmentViewerCmd::ReadWindowOptions() {
    const ZYRAfrCommandHeaderArgs& args = GetArguments();
    // Each flag keeps its default when its argument is absent, and any number but 0 sets it. So
    // "CloseButtonFlag" as "0" gives false, as "2" gives true, and without the argument the button
    // stays.
    for (const auto& [name, flag] : {std::pair("ResizableFlag", &_window.resizable),
                                     {"CloseButtonFlag", &_window.closeButton},
                                     {"MinimizeButtonFlag", &_window.minimizeButton},
                                     {"ForceDock", &_window.forceDock},
                                     {"ForceDimension", &_window.forceDimension}}) {
        *flag = GetIntegerArgument(args, name).value_or(*flag) != 0;
    }
    if (const std::optional<int> dock = GetIntegerArgument(args, "Dock")) _window.dock = ZYRVidDockArea(*dock);

    const ZYRUnicodeString dimension = args.GetValue<ZYRUnicodeString>("Dimension").value_or("");
    // Width and height are split at the first blank: "640 400" gives 640 and 400. A half that
    // cannot be read keeps its default, and text without a blank leaves 480 by 300 as it is.
    if (const std::size_t blank = dimension.find(' '); blank != dimension.npos) {
        _window.dimension = {ReadNumber(dimension.substr(0, blank)).value_or(_window.dimension.x),
                             ReadNumber(dimension.substr(blank)).value_or(_window.dimension.y)};
    }
}

HRESULT ZYRHumanCameraAttachmentViewerCmd::Attach() {
    const ZYRViewer* currentViewer = ZYRViewer::GetCurrentViewer();
    HAN_REQUIRE(currentViewer, E_FAIL);
    ZYRVidCtl3DViewer* vidViewer = GetViewerControl();
    HAN_REQUIRE(vidViewer, E_FAIL);
    if (GetMainWindow() || FAILED(CreateMainPanel(OnClose::EndCommand))) return E_UNEXPECTED;

    ZYRViewer& viewer = *vidViewer->GetHiddenViewer();
    // The root goes over by address and not as a copy, so both views draw the same scene.
    vidViewer->AddRep(&currentViewer->GetMainViewpoint()->GetRootRep());
    viewer.SetLightSources(currentViewer->GetLightSources());
    viewer.SetInfiniteEnvironment(currentViewer->GetInfiniteEnvironment());

    ZYRVizViewer* mainViewer = currentViewer->GetVizViewer();
    // The panel draws the main viewer's scene, so it cannot outlast that viewer. The end is
    // requested and not carried out here, within the viewer's own callback.
    _subscriptions += Subscribe(mainViewer, ZYRVizViewer::VIEWER_DESTROYED(), [this] { RequestDelayedDestruction(); });
    // This also brings in the zoom: UpdateCamera compares the main view's angle at each of these
    // updates.
    _subscriptions += Subscribe(mainViewer, ZYRVizViewer::VIEWER_UPDATE(), this, &Self::UpdateCamera);
    _subscriptions += Subscribe(_humanOccurrence, ModelObject::MODIFIED(), this, &Self::UpdateCamera);
    UpdateCamera();

    const Ref<ZYRVisuAnimation> animation = MakeRef<StartAnimation>(*this);
    // Kept so that OnEnd can stop an animation that is still running.
    _startAnimation = animation;
    viewer.GetVizViewer()->AddAnimation(animation);
    return S_OK;
}

HRESULT ZYRHumanCameraAttachmentViewerCmd::SetupMainPanel(ZYRVidFraPanel* ioPanel) {
    HAN_REQUIRE(ioPanel, E_UNEXPECTED);
    ioPanel->SetName(kHeaderName);
    ioPanel->SetTitle(ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIHelpForCommands",
                                                  "ZYRHumanCameraAttachmentViewerCmdChkHdr.Title", {},
                                                  "First Person Viewer"));
    if (const std::optional<ZYRUnicodeString> icon = ZYRRscCatalog::BuildResource(IsA(), "Panel.Icon")) {
        ioPanel->SetIconName(*icon);
        ioPanel->SetShowIconInTitleBar(true);
    }
    ShowWindow(*ioPanel);

    const ZYRVidCtl3DViewer* control = GetViewerControl();
    if (!control) return E_FAIL;
    control->GetHiddenViewer()->SetShowReferenceAxis(false);
    // The camera is computed from the human, so whatever the user did by navigating here would be
    // lost at the next UpdateCamera.
    control->GetHiddenViewer()->SetNavigationEnabled(false);

    if (_window.forceDock && _window.dock != ZYRVidDockArea::None) ioPanel->Dock(_window.dock);
    if (_window.forceDimension) ioPanel->SetDimension(_window.dimension);
    // The subscription covers later changes of size; the call after it sets the margins for the
    // present one.
    _resized = Subscribe(this, ZYRVID_DIMENSION_MODIFIED(), this, &Self::UpdateWidgetInternalSize);
    UpdateWidgetInternalSize();
    return S_OK;
}

void ZYRHumanCameraAttachmentViewerCmd::ShowWindow(ZYRVidFraPanel& panel) const {
    panel.SetCloseButtonFlag(_window.closeButton);
    panel.SetMinimizeButtonFlag(_window.minimizeButton);
    panel.SetDimension(_window.dimension);
    panel.SetActiveFlag(true);
    panel.SetCompactFlag(!_window.resizable);
    panel.SetResizableFlag(_window.resizable);
    panel.SetAutoCloseFlag(true);
    panel.SetUseMarginsFlag(false);
    if (_window.dock != ZYRVidDockArea::None) panel.Dock(_window.dock);
    // A forced dimension must not be stretched by the layout, so both directions follow the same
    // flag.
    panel.SetVerticallyStretchableFlag(!_window.forceDimension);
    panel.SetHorizontallyStretchableFlag(!_window.forceDimension);
    panel.EnsureVisible();
}

ZYRVidCtl3DViewer* ZYRHumanCameraAttachmentViewerCmd::GetViewerControl() const {
    return Cast<ZYRVidCtl3DViewer>(FindSypNamedObject("FirstPersonViewer"));
}

void ZYRHumanCameraAttachmentViewerCmd::UpdateCamera() {
    ZYRVidCtl3DViewer* control = GetViewerControl();
    const ZYRViewer* currentViewer = ZYRViewer::GetCurrentViewer();
    if (!GetMainWindow() || !control || !currentViewer) return;

    ZYRRTHumanSkeleton* skeleton = _humanData ? _humanData->skeleton : nullptr;
    // The joint is looked up anew at each update, because a replaced body brings another skeleton.
    // An empty name is not looked up, and the eyes then give the direction.
    ZYRRTHumanSkeletonJoint* head = skeleton && !_headName.empty() ? skeleton->GetJoint(_headName) : nullptr;
    HumanVision vision;
    // On failure the camera keeps its last place.
    if (FAILED(ZYRVivoExpHumanUIServices::GetVisionFromHuman(_humanMovable, head, vision))) return;
    // Without a head of its own to look through, it looks where the first-person view does.
    if (HumanEyes eyes; !head && SUCCEEDED(ZYRVivoExpHumanUIServices::GetEyePositionFromHuman(
                                     _humanOccurrence, eyes, _humanMovable, ChosenEyes()))) {
        // Keeps the distance between the two eye points but lays it along the line of sight. With
        // eyes at (0,0,0), a vision point at (3,4,0) and a sight of (0,0,1), the distance is 5 and
        // the camera goes to (0,0,5).
        vision.eye = eyes.eye + eyes.sight * ZYRMathVector(vision.eye - eyes.eye).Norm();
        vision.sight = eyes.sight;
        vision.up = eyes.up;
    }

    const float mainAngle = currentViewer->GetMain3DViewpoint()->GetAngle();
    // The first pass only remembers the main angle, so the panel keeps its own. If the main angle
    // then goes from 30 to 25, the panel takes 25, and stores it unless it had 25 already. A
    // forced angle is left alone. The exchange must stay last in the condition, since it changes
    // the panel's angle.
    if (!_angleIsForced && _mainAngle && *_mainAngle != mainAngle && std::exchange(_viewAngle, mainAngle) != mainAngle)
        StoreViewAngle();
    _mainAngle = mainAngle;

    // The axis is square to up and sight, so a positive angle tips the view forward. With up
    // (0,0,1) and sight (1,0,0) the axis is (0,1,0), and 90 degrees turn the sight to (0,0,-1) and
    // up to (1,0,0). Both vectors are turned, or they would no longer be at right angles.
    const auto nod = ZYRMath3x3Matrix::Rotation(Cross(vision.up, vision.sight), ToRadians(_headAngle));
    control->SetCamera({.eye = vision.eye,
                        .sight = nod * vision.sight,
                        .up = nod * vision.up,
                        .focus = kTargetDistance,
                        .angle = _viewAngle,
                        .nearPlane = kNearPlane});
}

void ZYRHumanCameraAttachmentViewerCmd::UpdateWidgetInternalSize() {
    // Also keeps the division by the ratio below away from zero.
    if (_viewerRatio <= 0) return;
    ZYRVidWidget* TLSpacer = FindSypNamedObject("TLSpacer");
    ZYRVidWidget* BRSpacer = FindSypNamedObject("BRSpacer");
    HAN_REQUIRE(TLSpacer && BRSpacer);

    const auto [width, height] = GetDimension();
    // Half of the spare room goes to each spacer. In a panel of 480 by 300, a ratio of 1 gives
    // margins of 90 at the sides and a picture of 300 by 300; a ratio of 2 gives 30 above and
    // below, and 480 by 240.
    const ZYRMathPoint2Df margin = width > height * _viewerRatio
                                       ? ZYRMathPoint2Df((width - height * _viewerRatio) / 2, 0)
                                       : ZYRMathPoint2Df(0, (height - width / _viewerRatio) / 2);
    TLSpacer->SetRequestedMinimumDimension(margin);
    BRSpacer->SetRequestedMinimumDimension(margin);
}

// May be called before the window exists: the value is kept and the first effective UpdateCamera
// uses it.
void ZYRHumanCameraAttachmentViewerCmd::SetHeadAngle(float degrees) {
    _headAngle = degrees;
    UpdateCamera();
}

void ZYRHumanCameraAttachmentViewerCmd::SetHeadName(const ZYRString& name) {
    _headName = name;
    UpdateCamera();
}

void ZYRHumanCameraAttachmentViewerCmd::SetViewerRatio(float ratio) {
    _viewerRatio = ratio;
    UpdateWidgetInternalSize();
}

void ZYRHumanCameraAttachmentViewerCmd::OnEnd() {
    // Ended first, so that it does not place the camera of a panel that is being taken down.
    if (_startAnimation) _startAnimation->End();
    _resized.Reset();
    ZYRHumanFirstPersonCtl::OnEnd();
}

ZYR_REGISTER(ZYRHumanCameraAttachmentViewerCmd);

ZYR_INTROSPECT(ZYRHumanCameraAttachmentViewerCmd) {}
