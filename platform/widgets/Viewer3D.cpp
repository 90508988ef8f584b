/*
 * Puts a 3D viewer inside a widget. The public constructor makes a viewer in the embedded role,
 * the private one wraps it in a native ViewerWidget, and the other methods pass their work to that
 * viewer or to its main 3D viewpoint.
 */
#include "widgets/Viewer3D.h"

#include "core/Diagnostics.h"
#include "scene/private/ViewerWidget.h"
#include "widgets/private/Bridge.h"

ZYRVidCtl3DViewer::ZYRVidCtl3DViewer(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl3DViewer(father, name, MakeRef<ZYR3DViewer>(name, ZYRViewer::Role::Embedded)) {}

// The base class is initialised before `_viewer`, so `*viewer` is read while the parameter still
// holds the viewer, and only then moved from.
ZYRVidCtl3DViewer::ZYRVidCtl3DViewer(ZYRCommand* father, const ZYRString& name, Ref<ZYRViewer> viewer)
    : ZYRVidCtl(father, name, ZYRVidNative{new ViewerWidget(*viewer)}), _viewer(std::move(viewer)) {}

ZYRVidCtl3DViewer::~ZYRVidCtl3DViewer() = default;

void ZYRVidCtl3DViewer::RequestDelayedDestruction() {
    _viewer->Destroy();
    ZYRVidCtl::RequestDelayedDestruction();
}

void ZYRVidCtl3DViewer::AddRep(ZYR3DRep* rep) {
    _viewer->AddRep(rep);
}

const ZYRCamera& ZYRVidCtl3DViewer::GetCamera() const {
    return _viewer->GetMain3DViewpoint()->GetCamera();
}

void ZYRVidCtl3DViewer::SetCamera(const ZYRCamera& camera) {
    _viewer->GetMain3DViewpoint()->SetCamera(camera);
}

void ZYRVidCtl3DViewer::Reframe() {
    _viewer->Reframe();
}

void ZYRVidCtl3DViewer::SetAmbianceName(const ZYRString& name) {
    const std::optional<ZYRVisInfiniteEnvironment> environment = ZYRVisInfiniteEnvironment::Create(name);
    // An unknown name changes nothing in the viewer.
    environment ? _viewer->SetInfiniteEnvironment(*environment) : ReportMissingResource("ambiance", name);
}

ZYR_INTROSPECT(ZYRVidCtl3DViewer) {
    meta.Tag("Viewer3D");
}
