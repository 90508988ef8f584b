// A panel that shows the document through a human's eyes, in a viewer of its own. The main view stays as it is, and
// lends the panel its scene, its lights and the view angles that a zoom gives it.
#pragma once

#include <optional>

#include "edition/ZYRHumanFirstPersonCtl.h"
#include "scene/ZYRVisuAnimation.h"
#include "widgets/Windows.h"

class ZYRVidCtl3DViewer;

class ZYRHumanCameraAttachmentViewerCmd : public ZYRHumanFirstPersonCtl {
    ZYR_COMPONENT(ZYRHumanCameraAttachmentViewerCmd, ZYRHumanVidCtl);

    ZYRHumanCameraAttachmentViewerCmd();

    HRESULT SetupMainPanel(ZYRVidFraPanel* ioPanel) override;
    void UpdateCamera();

    /// How far the sight is tipped down, in degrees.
    float GetHeadAngle() const { return _headAngle; }
    void SetHeadAngle(float degrees);
    /// Null before the window is made.
    ZYRVidCtl3DViewer* GetViewerControl() const;
    /// The joint that gives the line of sight; without one, the eyes do, as in the first-person view.
    const ZYRString& GetHeadName() const { return _headName; }
    void SetHeadName(const ZYRString& name);
    /// Of the picture's width to its height; with 0 it fills the panel.
    float GetViewerRatio() const { return _viewerRatio; }
    void SetViewerRatio(float ratio);

private:
    struct WindowOptions {
        bool resizable = true;
        bool closeButton = true;
        bool minimizeButton = false;
        ZYRMathPoint2Df dimension{480, 300};
        ZYRVidDockArea dock = ZYRVidDockArea::None;
        /// Whether docking and sizing are done again once the window shows, over what showing it may have restored.
        bool forceDock = false;
        bool forceDimension = false;
    };

    HRESULT Attach() override;
    void OnHumanMoved() override { UpdateCamera(); }
    void OnEnd() override;

    void ReadWindowOptions();
    void ShowWindow(ZYRVidFraPanel& panel) const;
    void UpdateWidgetInternalSize();

    WindowOptions _window;
    float _viewerRatio = 0;
    ZYRString _headName;
    float _headAngle = 0;
    /// The main view's angle when the panel last looked. The panel opens with the human's own field, since the main
    /// view's angle frames the scene from afar, and takes the main view's angle once a zoom changes it.
    std::optional<float> _mainAngle;
    ZYRVisuAnimationWeakRef _startAnimation;
    Subscription _resized;
};
