// A 3D view inside a panel.
#pragma once

#include "scene/ZYRCamera.h"
#include "widgets/Widget.h"

class ZYR3DRep;
class ZYRViewer;

/// It has a viewer and a camera of its own, and can show another viewer's scene. Its tag is `Viewer3D`.
class ZYRVidCtl3DViewer : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtl3DViewer, ZYRVidCtl);

    explicit ZYRVidCtl3DViewer(ZYRCommand* father = nullptr, const ZYRString& name = {});
    ~ZYRVidCtl3DViewer() override;

    /// Its viewer is destroyed with it.
    void RequestDelayedDestruction() override;

    /// Never null.
    ZYRViewer* GetHiddenViewer() const { return _viewer; }

    /// The representation stays where it is in its own scene.
    void AddRep(ZYR3DRep* rep);
    const ZYRCamera& GetCamera() const;
    void SetCamera(const ZYRCamera& camera);
    /// Brings the whole scene into view.
    void Reframe();
    /// One of ZYRVisInfiniteEnvironment's; any other is reported.
    void SetAmbianceName(const ZYRString& name);

private:
    ZYRVidCtl3DViewer(ZYRCommand* father, const ZYRString& name, Ref<ZYRViewer> viewer);

    Ref<ZYRViewer> _viewer;
};
