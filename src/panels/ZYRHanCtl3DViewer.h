// A small 3D viewer for panels, under an overlay (the HUD) that takes other widgets and a reframe button. Its widgets
// are built at its first activation. Its tag is `zk-human-3Dviewer`.
#pragma once

#include "panels/ZYRHumanVidCtl.h"
#include "widgets/Layouts.h"

class ZYRVidCtl3DViewer;

inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);

class ZYRHanCtl3DViewer : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHanCtl3DViewer, ZYRHumanVidCtl);

    /// It takes its human from its father.
    explicit ZYRHanCtl3DViewer(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    /// E_UNEXPECTED when the panel has no document viewer, whose quality the embedded one copies.
    HRESULT Initialize() override;
    ZYRString GetResourceFilename(int level) const override;

    /// Null until it is initialised.
    ZYRVidCtl3DViewer* GetZYRVidCtl3DViewer() const;

    /// E_ACCESSDENIED for a widget that bears the reframe button's name, "ReframeBtn".
    HRESULT AddWidgetOnHUD(ZYRVidWidget* widget, const ZYRVidLaySideAttachConstraints& constraints);
    /// The widget lives on.
    HRESULT RemoveWidgetFromHUD(ZYRVidWidget* widget);

    /// Whether the reframe button shows, in the bottom-left corner.
    bool GetReframeButtonFlag() const;
    void SetReframeButtonFlag(bool shown);

protected:
    ZYRVidLaySideAttach* GetHUD() const;

private:
    ZYRVidWidget* GetGridChild(int position) const;
    void OnReframeClicked();
};
