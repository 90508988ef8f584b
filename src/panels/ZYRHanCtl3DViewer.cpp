#include "panels/ZYRHanCtl3DViewer.h"

#include "core/Catalogues.h"
#include "scene/ZYRViewer.h"
#include "widgets/Buttons.h"
#include "widgets/Viewer3D.h"

namespace {

constexpr const char* kReframeButtonName = "ReframeBtn";
constexpr ZYRMathPoint2Df kReframeButtonSize{22, 22};
constexpr float kReframeButtonMargin = 4;

/// The positions of the grid's children.
constexpr int kViewerPosition = 0, kHudPosition = 1;

ZYRVidCtlButtonIcon* FindReframeButton(const ZYRVidLaySideAttach& hud) {
    for (ZYRVidWidget* widget : hud.GetItems()) {
        auto* button = Cast<ZYRVidCtlButtonIcon>(widget);
        if (button && button->GetName() == kReframeButtonName) return button;
    }
    return nullptr;
}

ZYRVidCtlButtonIcon* CreateReframeButton(ZYRVidLaySideAttach& hud) {
    const auto icon = [](std::string_view key) {
        return ZYRRscCatalog::BuildResource("ZYRHumanAnimationLibraryCmd", key).value_or("");
    };
    auto* button = new ZYRVidCtlButtonIcon(&hud, kReframeButtonName);
    button->SetDimension(kReframeButtonSize);
    button->SetRequestedMinimumDimension(kReframeButtonSize);
    button->SetIconDimension(kReframeButtonSize);
    button->SetTooltip(ZYRMsgCatalog::BuildMessage(ZYRHanCtl3DViewer::ClassName(), "ReframeBtn.TooltipTitle"));
    button->SetOffTexture(icon("ReframeOff.Icon"));
    for (const auto state : {ZYRVidTextureState::Over, ZYRVidTextureState::OnAndOver, ZYRVidTextureState::On}) {
        button->SetTexture(icon("Reframe.Icon"), state);
    }
    return button;
}

}  // namespace

ZYRHanCtl3DViewer::ZYRHanCtl3DViewer(ZYRCommand* father, const ZYRString& name) : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
}

ZYRString ZYRHanCtl3DViewer::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

HRESULT ZYRHanCtl3DViewer::Initialize() {
    if (const HRESULT result = ZYRHumanVidCtl::Initialize(); result != S_OK) return result;
    const ZYRViewer* app_viewer = GetViewer();
    HAN_REQUIRE(app_viewer, E_UNEXPECTED);

    auto* viewer = new ZYRVidCtl3DViewer(this, "3DViewer");
    ZYRCamera camera = viewer->GetCamera();
    camera.up = ZYRMathK;  // Whatever it shows stands on the floor.
    viewer->SetCamera(camera);
    viewer->SetAmbianceName("DarkReview");
    ZYRViewer* hidden = viewer->GetHiddenViewer();
    hidden->SetQuality(app_viewer->GetQuality());
    hidden->Draw();

    auto* grid = new ZYRVidLayGrid(this, "3DViewerGrid");
    const ZYRVidLayGridConstraints wholeCell(0, 0);
    grid->SetConstraints(viewer, wholeCell);
    grid->SetConstraints(new ZYRVidLaySideAttach(this, "HUD"), wholeCell);
    SetEmbeddedWidget(grid);
    return S_OK;
}

ZYRVidWidget* ZYRHanCtl3DViewer::GetGridChild(int position) const {
    const auto* grid = Cast<ZYRVidLayGrid>(GetEmbeddedWidget());
    HAN_REQUIRE(grid, nullptr);
    return grid->GetAt(position);
}

ZYRVidCtl3DViewer* ZYRHanCtl3DViewer::GetZYRVidCtl3DViewer() const {
    return Cast<ZYRVidCtl3DViewer>(GetGridChild(kViewerPosition));
}

ZYRVidLaySideAttach* ZYRHanCtl3DViewer::GetHUD() const {
    return Cast<ZYRVidLaySideAttach>(GetGridChild(kHudPosition));
}

HRESULT ZYRHanCtl3DViewer::AddWidgetOnHUD(ZYRVidWidget* widget, const ZYRVidLaySideAttachConstraints& constraints) {
    HAN_REQUIRE(widget, E_INVALIDARG);
    if (widget->GetName() == kReframeButtonName) return E_ACCESSDENIED;
    ZYRVidLaySideAttach* hud = GetHUD();
    HAN_REQUIRE(hud, E_UNEXPECTED);
    hud->SetConstraints(widget, constraints);
    hud->Update();
    return S_OK;
}

HRESULT ZYRHanCtl3DViewer::RemoveWidgetFromHUD(ZYRVidWidget* widget) {
    HAN_REQUIRE(widget, E_INVALIDARG);
    ZYRVidLaySideAttach* hud = GetHUD();
    HAN_REQUIRE(hud, E_UNEXPECTED);
    hud->RemoveWidget(widget);
    return S_OK;
}

bool ZYRHanCtl3DViewer::GetReframeButtonFlag() const {
    const ZYRVidLaySideAttach* hud = GetHUD();
    HAN_REQUIRE(hud, false);
    return FindReframeButton(*hud);
}

void ZYRHanCtl3DViewer::SetReframeButtonFlag(bool shown) {
    ZYRVidLaySideAttach* hud = GetHUD();
    HAN_REQUIRE(hud);
    ZYRVidCtlButtonIcon* button = FindReframeButton(*hud);
    if (button && !shown) button->RequestDelayedDestruction();
    if (button || !shown) return;

    button = CreateReframeButton(*hud);
    button->AddUntypedHandler(button->ReleaseEvt(), MakeWeakHandler(this, &Self::OnReframeClicked)).Detach();
    hud->SetConstraints(button, ZYRVidLaySideAttachConstraints({ZYRVidSideAttachment::FromStart, kReframeButtonMargin},
                                                               {ZYRVidSideAttachment::FromEnd, kReframeButtonMargin}));
    hud->Update();
}

void ZYRHanCtl3DViewer::OnReframeClicked() {
    ZYRVidCtl3DViewer* viewer = GetZYRVidCtl3DViewer();
    HAN_REQUIRE(viewer);
    viewer->Reframe();
}

ZYR_INTROSPECT(ZYRHanCtl3DViewer) {
    meta.Tag("zk-human-3Dviewer", "zkuiHuman");
}
