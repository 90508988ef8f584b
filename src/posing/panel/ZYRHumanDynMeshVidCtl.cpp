/*
 * Edits the simulation parameters of a human's skinned meshes and plays the simulation in the
 * viewer. The selected line of the mesh list decides whose parameters are loaded, compared,
 * applied and saved. Starting sets the simulation up if there is none and adds an animation to the
 * viewer; pausing ends that animation but keeps the simulation, and a reset clears both. Most
 * methods need a valid human and a complete set of widgets, which Human checks.
 */
#include "posing/panel/ZYRHumanDynMeshVidCtl.h"

#include <algorithm>

#include "PrivateInterfaces/HanDlgServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "framework/ZYRHumanDynamicMeshAnimation.h"
#include "human/geometry/HanDynMesh.h"
#include "human/geometry/HanGeometryServices.h"
#include "human/runtime/RTHuman.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRVizViewer.h"
#include "widgets/Buttons.h"
#include "widgets/Inputs.h"

namespace {

// Ties each input to its field, so that loading, reading and marking can loop over the pairs. A
// new real parameter with an input needs only a row here.
constexpr std::pair<const char*, double DynMeshParams::*> kRealParts[] = {
    {"spDensity", &DynMeshParams::density}, {"spWFix", &DynMeshParams::wfix},
    {"spwEdge", &DynMeshParams::wedge},     {"spwBend", &DynMeshParams::wbend},
    {"spDamping", &DynMeshParams::damping}, {"spTextureExponent", &DynMeshParams::texexp}};

constexpr ZYRMathPoint2Df kLineImageSize{15, 15};

ZYRUnicodeString Text(std::string_view key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage(ZYRHumanDynMeshVidCtl::ClassName(), key, parameters);
}

// One mesh with a simulation is enough.
bool IsSimulated(const ZYRRTHuman& human) {
    return std::ranges::any_of(human.GetSkinnedMeshes(), [](const auto& mesh) { return mesh->simulation.has_value(); });
}

/// Writes the file of a mesh, in a folder that is made if need be. The user is told of a failure.
bool WriteMeshFile(const ZYRRTHuman& human, const std::string& meshName, std::string_view extension,
                   const std::function<bool(const std::string& path)>& write) {
    const std::optional<std::string> path = HanDynMesh::GetFilePath(human.GetSkeletonID(), meshName, extension);
    // The order matters: the folder must exist before the file is written. A missing path, a
    // folder that cannot be made and a failed write all lead to the same message, which names the
    // mesh if there is no path.
    if (path && ZYRCreateDirectory(ZYRFilePath(*path).directory) && write(*path)) return true;
    HanDlgServices::showPopupError(Text("WriteError.Title"), Text("WriteError.Message", {path.value_or(meshName)}));
    return false;
}

}  // namespace

ZYR_INTROSPECT(ZYRHumanDynMeshVidCtl) {
    meta.Handler("StartOrPause", &Self::StartOrPause);
    meta.Handler("Reset", &Self::Reset);
    meta.Handler("Restart", &Self::Restart);
    meta.Handler("OnInputChanged", &Self::OnInputChanged);
    meta.Handler("LoadParams", &Self::LoadParams);
    meta.Handler("SaveParams", &Self::SaveParams);
    meta.Handler("ExportObj", &Self::ExportObj);
}

// Finds the widgets by name. A single missing one leaves the control incomplete: Human then
// returns null, and the handlers that require it refuse to run.
ZYRHumanDynMeshVidCtl::ZYRHumanDynMeshVidCtl(ZYRCommand* father, ZYRRTHuman& human)
    : ZYRVidCtl(father, ClassName()), _human(&human) {
    SetCustomStyle("ZYRHumanDynMeshVidCtl.sypstyle");
    const auto find = [&]<class Part>(Part*& part, const char* name) {
        part = RetrieveSypNamedObject<Part>(name);
        _complete = _complete && part;
    };
    // The pointer is filled in through the reference that emplace_back returns, before the next
    // element can move the vector's storage.
    for (const auto& [name, field] : kRealParts) find(_reals.emplace_back(nullptr, field).box, name);
    find(_iterations, "spIterations");
    find(_bending, "cbBending");
    find(_showTextures, "cbDynTexture");
    find(_meshList, "dynMeshList");
    find(_startStop, "dynMeshStartStop");
    if (!_complete) return;
    // The list comes first, because LoadParams asks for the parameters of its selected line.
    FillMeshList(human);
    LoadParams();
}

ZYRString ZYRHumanDynMeshVidCtl::GetResourceFilename(int level) const {
    // Level 0 is this class, and higher levels are passed to the base, counted from its own 0.
    return level <= 0 ? ClassName() : ZYRVidCtl::GetResourceFilename(level - 1);
}

void ZYRHumanDynMeshVidCtl::RequestDelayedDestruction() {
    // Cleaning up comes before the base call: once destruction has been requested, Human returns
    // null and Reset would fail its check.
    if (Human()) {
        ShowPhysicsTextures(false);
        if (IsSimulated(*_human)) Reset();
    }
    ZYRVidCtl::RequestDelayedDestruction();
}

// Null as soon as the control is incomplete or being destroyed, or the human is gone or no longer
// valid.
ZYRRTHuman* ZYRHumanDynMeshVidCtl::Human() const {
    return _complete && !IsDestructionRequested() && _human && _human->GetHumanData().valid ? _human.Get() : nullptr;
}

void ZYRHumanDynMeshVidCtl::StartOrPause() {
    _animation ? Pause() : Start();
}

void ZYRHumanDynMeshVidCtl::Start() {
    ZYRRTHuman* human = Human();
    HAN_REQUIRE(human);
    // An existing simulation is kept, so starting after a pause resumes it. Restart is the way to
    // begin anew.
    if (!IsSimulated(*human)) InitializeSimulation(*human);
    // Still none after the set-up means that no mesh can be simulated, and the button says so.
    if (!IsSimulated(*human)) return _startStop->SetLabel(Text("NoDynMesh"));
    ZYRVizViewer* viewer = ZYRVizViewer::GetCurrentViewer();
    if (_animation || !viewer) return;
    const auto animation = MakeRef<ZYRHumanDynamicMeshAnimation>(*human);
    _animation = animation;
    viewer->AddAnimation(animation);
    _startStop->SetLabel(Text("Pause"));
}

void ZYRHumanDynMeshVidCtl::Pause() {
    if (!_animation) return;
    // The member is already null while End runs, so the control counts as paused from then on.
    std::exchange(_animation, nullptr)->End();
    _startStop->SetLabel(Text("Play"));
}

void ZYRHumanDynMeshVidCtl::Reset() {
    // The animation ends before the simulations it plays are cleared.
    Pause();
    HAN_REQUIRE(Human());
    _human->DynMeshesClear();
    _human->UpdateSkinningVisu();
}

void ZYRHumanDynMeshVidCtl::Restart() {
    HAN_REQUIRE(Human());
    InitializeSimulation(*_human);
    Start();
}

void ZYRHumanDynMeshVidCtl::InitializeSimulation(ZYRRTHuman& human) {
    Pause();
    HanDynMesh::InitializeMeshes(human.GetHumanData());
    // Filled again after the meshes are initialized, because the icons show which of them now have
    // a simulation. It keeps the selected line, which the parameters below depend on.
    FillMeshList(human);
    // The list skips the meshes that cannot swing, so a line finds its mesh by name; "Global" finds none.
    HanDynMesh::UpdateRTHumanDynMesh(human.GetHumanData(), ShownParams(human),
                                     human.GetSkinnedMeshIndexFromName(SelectedLine()));
}

void ZYRHumanDynMeshVidCtl::FillMeshList(const ZYRRTHuman& human) {
    // Read before the list is cleared, so that the same mesh can be selected again by name.
    const ZYRUnicodeString selected = SelectedLine();
    _meshList->Clear();
    _meshList->SetImageDimension(kLineImageSize);
    // The line for all meshes is the fallback; the loop replaces it if the former mesh is still
    // listed.
    _meshList->SetSelectedIndex(_meshList->SetLine(HanDynMesh::kAllMeshes));
    for (const auto& mesh : human.GetSkinnedMeshes()) {
        if (!mesh->IsDynamic()) continue;
        const int line = _meshList->SetLine(mesh->GetMeshName());
        if (mesh->simulation) _meshList->SetLineIcon(line, "dynamic.png");
        if (mesh->GetMeshName() == selected) _meshList->SetSelectedIndex(line);
    }
}

ZYRUnicodeString ZYRHumanDynMeshVidCtl::SelectedLine() const {
    return _meshList->GetLine(_meshList->GetSelectedIndex());
}

DynMeshParams ZYRHumanDynMeshVidCtl::StoredParams(const ZYRRTHuman& human) const {
    return HanDynMesh::dynMeshGetMeshParams(human.GetSkeletonID(), SelectedLine());
}

DynMeshParams ZYRHumanDynMeshVidCtl::ShownParams(const ZYRRTHuman& human) const {
    // Starts from the stored set, so that a field without an input keeps its stored value.
    DynMeshParams params = StoredParams(human);
    for (const auto& [box, field] : _reals) params.*field = box->GetValue();
    params.iterations = _iterations->GetValue();
    params.bending = _bending->GetCheckState();
    return params;
}

void ZYRHumanDynMeshVidCtl::OnInputChanged() {
    HAN_REQUIRE(Human());
    // Values are compared as the file would hold them, or a step up and down again would leave a mark.
    const DynMeshParams stored = StoredParams(*_human);
    // Should the formatted text not parse, the values are compared as the inputs give them.
    const DynMeshParams shown =
        ParseDynMeshParams(FormatDynMeshParams(ShownParams(*_human))).value_or(ShownParams(*_human));
    const auto mark = [](ZYRVidWidget* input, bool same) {
        input->SetBackgroundColor(same ? ZYRVidColorRole::Base : ZYRVidColorRole::Modified);
    };
    for (const auto& [box, field] : _reals) mark(box, shown.*field == stored.*field);
    mark(_iterations, shown.iterations == stored.iterations);
    mark(_bending, shown.bending == stored.bending);
    ShowPhysicsTextures(_showTextures->GetCheckState());
}

void ZYRHumanDynMeshVidCtl::ShowPhysicsTextures(bool shown) const {
    for (const auto& mesh : _human->GetSkinnedMeshes()) {
        ZYRGraphicMaterial material;
        if (shown) material.texture = HanDynMesh::getPhysicTexture(*mesh);
        // A mesh without a texture gets no overlay, so passing false removes what an earlier call
        // has put on.
        mesh->visurep->SetOverlayMaterial(material.texture ? std::optional(material) : std::nullopt);
    }
    HanVisuServices::ViewerDraw();
}

void ZYRHumanDynMeshVidCtl::LoadParams() {
    HAN_REQUIRE(Human());
    const DynMeshParams stored = StoredParams(*_human);
    for (const auto& [box, field] : _reals) box->SetValue(stored.*field);
    _iterations->SetValue(stored.iterations);
    _bending->SetCheckState(stored.bending);
    // Sets the marks anew, now that the inputs hold the stored values.
    OnInputChanged();
}

void ZYRHumanDynMeshVidCtl::SaveParams() {
    HAN_REQUIRE(Human());
    const std::string text = FormatDynMeshParams(ShownParams(*_human));
    // The marks are refreshed only after a successful write; after a failure the changed inputs
    // stay marked.
    if (WriteMeshFile(*_human, SelectedLine(), "txt",
                      [&](const std::string& path) { return WriteEntireFile(path, text); }))
        OnInputChanged();
}

// Exports every skinned mesh, whatever line is selected. It stops at the first failure, so the
// user sees one message rather than one per mesh; files already written remain.
void ZYRHumanDynMeshVidCtl::ExportObj() {
    HAN_REQUIRE(Human());
    for (const auto& mesh : _human->GetSkinnedMeshes())
        if (!WriteMeshFile(*_human, mesh->GetMeshName(), "obj",
                           [&](const std::string& path) { return ExportOBJ(*mesh, path); }))
            return;
}
