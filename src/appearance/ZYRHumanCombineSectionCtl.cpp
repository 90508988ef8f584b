/*
 * Runs a panel section whose mesh parts can be picked in the 3D view. Each skinned mesh that isn't
 * excluded is split into base meshes, drawn as hidden overlays with one manipulator each; hovering
 * shows an overlay, and a click passes its name to _pSection. baseMeshLists holds the overlays:
 * they are built when the section or its editor becomes active, follow the human's build
 * notifications, and are destroyed on deactivation or end, which makes the meshes pickable again.
 * A separate command swings the meshes while the human's dynMeshSwitch is set.
 */
#include "appearance/ZYRHumanCombineSectionCtl.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "appearance/ZYRHumanDynamicMeshCmd.h"
#include "appearance/ZYRVivoHEBody2DNavigator.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanEditionSections.h"
#include "scene/HanVisuServices.h"
#include "scene/ZYRManipulator.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Buttons.h"
#include "widgets/Layouts.h"

namespace {

constexpr const char* kHelp = ":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm";

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage(ZYRHumanCombineSectionCtl::ClassName(), key, {}, "");
}

}  // namespace

HAN_REGISTER_SECTION(ZYRHumanCombineSectionCtl);

ZYR_INTROSPECT(ZYRHumanCombineSectionCtl) {}

ZYRHumanCombineSectionCtl::ZYRHumanCombineSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetCustomStyle("ZYRHumanCombineSectionCtl.sypstyle");
}

// Several methods dereference GetHumanData() without a null test once this has returned true, so
// it must keep testing for null.
bool ZYRHumanCombineSectionCtl::HasEditableReference() const {
    const HumanData* human = GetHumanData();
    return human && human->is_reference && human->editable;
}

HRESULT ZYRHumanCombineSectionCtl::Initialize() {
    const HRESULT result = ZYRHumanVidCtl::Initialize();
    if (auto* box = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("EnableDynamicMesh")) {
        _boxEvent = box->AddHandler(ZYRVidWidget::Click(), [this, box] { OnSelectDynamicMesh(box->GetCheckState()); });
    }
    // The human is taken from the father before GetHumanData is read below for its dynMeshSwitch.
    SetHumanFromFatherCommand();
    auto* grid = RetrieveSypNamedObject<ZYRVidLayGrid>("CombineLayGrid");
    HAN_REQUIRE(grid, E_UNEXPECTED);
    _pSection = new ZYRVivoHECombineSection(grid, this);

    // A second call stops here, before it could replace a command that may be swinging the meshes.
    HAN_REQUIRE(!_dynMeshCmd, E_UNEXPECTED);
    _dynMeshCmd = new ZYRHumanDynamicMeshCmd(this, "ZYRHumanDynamicMeshCmd");
    const HumanData* human = GetHumanData();
    // The swing follows the human's flag from here on, even if the section itself is not
    // activated.
    if (human && human->human && human->human->dynMeshSwitch) _dynMeshCmd->Activate(this, nullptr);
    return result;
}

ZYRStatusChange ZYRHumanCombineSectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    HAN_REQUIRE(_pSection, ZYRStatusChange::NothingToDo);
    _pSection->Activate(from, notification);
    const ZYRStatusChange result = ZYRHumanVidCtl::Activate(from, notification);

    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Prompt, Text("StatusBar.Message"));
    // This comes after the base activation, so without an editable reference only the pickers, the
    // footer and the check box are left out.
    if (!HasEditableReference()) return ZYRStatusChange::NothingToDo;
    if (auto* panel = Cast<ZYRVidCtl>(GetFather());
        auto* footer =
            panel ? Cast<ZYRVidCtlHumanFooterSection>(panel->FindSypNamedObject("FooterSection")) : nullptr) {
        footer->UpdateSymmetryFromStarter();
    }
    // In an editor that isn't current nothing is built yet; EditorActivated does it later. The
    // test for an empty list prevents a second set of overlays.
    if (baseMeshLists.empty() && GetEditor() == ZYRFrmEditor::GetCurrentEditor()) buildBaseMeshes();
    _pSection->SectionSelected();
    HanVisuServices::ViewerDraw();
    SetAfrContextualHelp(kHelp);
    // The box may show an old state, so it is set from the human's flag, which is the one that
    // counts.
    if (auto* box = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("EnableDynamicMesh"))
        box->SetCheckState(GetHumanData()->human->dynMeshSwitch != 0);
    return result;
}

ZYRStatusChange ZYRHumanCombineSectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated() || !HasEditableReference() || !_pSection) return ZYRStatusChange::NothingToDo;
    _pSection->SectionUnselected();
    destroyBaseMeshes();
    HanVisuServices::ViewerDraw();
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

HRESULT ZYRHumanCombineSectionCtl::UpdateView(ZYRCommand* sender, bool full) {
    if (IsActivated() && _pSection) _pSection->Update();
    return ZYRHumanVidCtl::UpdateView(sender, full);
}

HRESULT ZYRHumanCombineSectionCtl::EditorActivated() {
    if (!IsActivated()) return S_FALSE;
    // An instance of a human shown elsewhere carries no pickers.
    const HumanData* human = GetHumanData();
    if (!human || !human->is_reference) return E_FAIL;
    // buildBaseMeshes only appends, so overlays left from before must go first, or each part would
    // have two manipulators.
    destroyBaseMeshes();
    buildBaseMeshes();
    return S_OK;
}

HRESULT ZYRHumanCombineSectionCtl::EditorDeactivated() {
    const HumanData* human = GetHumanData();
    if (!human || !human->is_reference) return E_FAIL;
    // Runs whether or not the section is activated; with no overlays, there is simply nothing to
    // destroy.
    destroyBaseMeshes();
    HanVisuServices::ViewerDraw();
    return S_OK;
}

HRESULT ZYRHumanCombineSectionCtl::SymmetryChangedAction(bool /*symmetry*/, bool /*refresh*/) {
    return UpdateView(nullptr, false);
}

void ZYRHumanCombineSectionCtl::RebuildRefAndVisuForCombine() {
    if (!HasEditableReference()) return;
    HumanData& human = *GetHumanData();
    // The rebuild also renews the mesh features of the tree, and the pickers through the notifications.
    human.starter->RebuildRTHuman(true);
    // The external shape is taken from the rebuilt human, so it has to follow the rebuild.
    HanPLMServices::UpdateExternalShapeFromRTHuman(&human);
    // The new meshes are at rest: those that can swing start again.
    if (human.human->dynMeshSwitch && _dynMeshCmd) {
        _dynMeshCmd->DynMeshInit();
        _dynMeshCmd->DynMeshStart();
    }
    HanVisuServices::ViewerDraw();
}

void ZYRHumanCombineSectionCtl::buildBaseMeshes() {
    const HumanData* human = GetHumanData();
    if (!human || !human->human) return;
    for (const auto& mesh : human->human->GetSkinnedMeshes())
        if (HAN_ASSERT(mesh && mesh->visurep) && !mesh->excluded) buildBaseMesh(*mesh);
    // Assigning replaces an earlier subscription. It keeps the overlays in step with meshes that
    // are destroyed or built while the pickers exist.
    _cbMeshes =
        Subscribe(human->dataRef, ZYRHumanVisuBuildRepNotification::ClassName(), this, &Self::_OnBuildRepNotification);
    HanVisuServices::ViewerDraw();
}

void ZYRHumanCombineSectionCtl::_OnBuildRepNotification(const ZYRCallbackEvent& event) {
    const auto* notification = Cast<ZYRHumanVisuBuildRepNotification>(event.notification);
    if (!HAN_ASSERT(notification)) return;
    if (notification->IsDestroyed()) {
        // Overlays are found by mesh name. A mesh without any, such as an excluded one, has no
        // entry and is passed over.
        const auto found = std::ranges::find(baseMeshLists, notification->GetMeshName(), &BaseMeshList::meshName);
        if (found != baseMeshLists.end()) destroyBaseMesh(std::size_t(found - baseMeshLists.begin()), false);
        return;
    }
    ZYRRTHumanSkinnedMesh* mesh = notification->GetMesh();
    // buildBaseMesh doesn't look for an earlier list of the same name, so this relies on the old
    // one having been removed by its destroy notification.
    if (HasEditableReference() && mesh && notification->GetRep() && !mesh->excluded) buildBaseMesh(*mesh);
}

void ZYRHumanCombineSectionCtl::buildBaseMesh(ZYRRTHumanSkinnedMesh& mesh) {
    ZYRRTHumanMngVisu* visuManager = ZYRRTHumanGlobal::GetHumanGlobal().GetVisuManager();
    ZYR3DBagRep* parent = mesh.visurep->GetParent();
    // The overlays are hung beside the mesh under the same parent, so a mesh without a parent gets
    // none.
    if (!HAN_ASSERT(visuManager) || !parent) return;
    BaseMeshList list{SplitIntoBaseMeshes(*GetHumanData()->human, mesh.GetMeshName()), mesh.GetMeshName(),
                      ZYR3DBagRep::CreateRep()};
    // All or nothing: if one of three parts has no elements, the mesh gets no overlays at all.
    const bool valid = !list.baseMeshes.empty() && std::ranges::all_of(list.baseMeshes, [](const HumanBaseMesh& part) {
        return part.elementCount > 0 && !part.elements.empty();
    });
    // Returning before the pick mode changes leaves a rejected mesh pickable itself.
    if (!valid) return;
    // The overlays, and not the mesh, answer the pointer.
    mesh.visurep->SetPickMode(PickMode::NotPickable);
    for (HumanBaseMesh& part : list.baseMeshes) {
        visuManager->BuildBaseMeshRep(mesh, part);
        if (!part.visurep) continue;
        part.visurep->SetShowMode(ShowMode::Invisible);
        // One group holds all the overlays of a mesh, so destroyBaseMesh can detach them with a
        // single RemoveChild.
        list.group->AddChild(part.visurep);
        part.manipulator = new3DManipulator(part.name, part.visurep);
        // The elements were needed to build the rep and are dropped, since the list lives as long
        // as the overlays do.
        part.elements = {};
        part.elementCount = 0;
    }
    parent->AddChild(list.group);
    baseMeshLists.push_back(std::move(list));
}

void ZYRHumanCombineSectionCtl::destroyBaseMesh(std::size_t index, bool detach) {
    if (index >= baseMeshLists.size()) return;
    BaseMeshList& list = baseMeshLists[index];
    // With detach false, the group is not taken out of its parent here; that is how a destroy
    // notification calls it.
    if (ZYR3DBagRep* parent = list.group->GetParent(); parent && detach) parent->RemoveChild(list.group);
    const HumanData* human = GetHumanData();
    const ZYRRTHuman* rt = human ? human->human : nullptr;
    // The mesh is looked up by name because the list keeps no pointer to it. If it is gone, there
    // is no pick mode to restore.
    if (ZYRRTHumanSkinnedMesh* mesh = rt ? rt->GetSkinnedMesh(rt->GetSkinnedMeshIndexFromName(list.meshName)) : nullptr)
        mesh->visurep->SetPickMode(PickMode::Pickable);
    for (HumanBaseMesh& part : list.baseMeshes)
        if (part.manipulator) delete3DManipulator(std::exchange(part.manipulator, nullptr));
    // The last entry fills the gap, so order isn't kept: removing index 0 of A, B, C leaves C, B.
    // Indices and references held from before the call are no longer good.
    baseMeshLists[index] = std::move(baseMeshLists.back());
    baseMeshLists.pop_back();
}

void ZYRHumanCombineSectionCtl::destroyBaseMeshes() {
    // Unsubscribed first, so that no build notification can change the lists while they are being
    // emptied.
    _cbMeshes.Reset();
    // Going backwards always removes the last entry, for three lists 2, 1, 0, so the swap in
    // destroyBaseMesh moves none that is still to come.
    for (std::size_t i = baseMeshLists.size(); i-- > 0;) destroyBaseMesh(i, true);
    _pickerEvents.Reset();
}

ZYR3DManipulator* ZYRHumanCombineSectionCtl::new3DManipulator(const std::string& name, ZYR3DRep* rep) {
    if (!HAN_ASSERT(!name.empty() && rep)) return nullptr;
    auto* manipulator = new ZYR3DManipulator(this, name, rep);
    // All pickers share _pickerEvents, which is emptied in destroyBaseMeshes and not when a single
    // mesh goes.
    _pickerEvents +=
        Subscribe(manipulator, ZYRManipulator::GetZYRActivate(), [this, manipulator] { On3DClick(*manipulator); });
    _pickerEvents += Subscribe(manipulator, ZYRManipulator::GetZYRPreactivate(),
                               [this, manipulator] { On3DPreactivate(*manipulator); });
    _pickerEvents += Subscribe(manipulator, ZYRManipulator::GetZYREndPreactivate(),
                               [this, manipulator] { On3DEndPreactivate(*manipulator); });
    return manipulator;
}

void ZYRHumanCombineSectionCtl::delete3DManipulator(ZYR3DManipulator* manipulator) {
    if (!manipulator) return;
    // Delayed, so that a manipulator is not deleted while one of its own events is still being
    // handled.
    manipulator->RequestDelayedDestruction();
}

bool ZYRHumanCombineSectionCtl::IsOwnViewer(const ZYR3DManipulator& manipulator) const {
    const ZYRViewpoint* viewpoint = manipulator.Get3DViewpoint();
    // Events count only in the current editor and its main viewpoint; a manipulator that reports
    // no viewpoint is accepted.
    return GetEditor() == ZYRFrmEditor::GetCurrentEditor() && (!viewpoint || viewpoint == GetMainViewpoint());
}

void ZYRHumanCombineSectionCtl::On3DPreactivate(ZYR3DManipulator& manipulator) {
    if (!IsOwnViewer(manipulator)) return;
    // All overlays are hidden first, so that at most one is shown even if the end of an earlier
    // hover never arrived.
    for (const BaseMeshList& list : baseMeshLists)
        for (const HumanBaseMesh& part : list.baseMeshes)
            if (part.visurep) part.visurep->SetShowMode(ShowMode::Invisible);
    if (ZYR3DRep* rep = manipulator.GetAssociatedRep()) rep->SetShowMode(ShowMode::Shown);
    HanVisuServices::ViewerDrawForce();
}

void ZYRHumanCombineSectionCtl::On3DEndPreactivate(ZYR3DManipulator& manipulator) {
    if (!IsOwnViewer(manipulator)) return;
    if (ZYR3DRep* rep = manipulator.GetAssociatedRep()) rep->SetShowMode(ShowMode::Invisible);
    HanVisuServices::ViewerDrawForce();
}

void ZYRHumanCombineSectionCtl::On3DClick(ZYR3DManipulator& manipulator) {
    // The name is the one that the part had when its overlay was built, which is how _pSection
    // learns what was picked.
    if (IsOwnViewer(manipulator) && _pSection) _pSection->MouseClickPart(manipulator.GetName());
}

void ZYRHumanCombineSectionCtl::OnSelectDynamicMesh(bool checked) {
    if (!HasEditableReference() || !_dynMeshCmd) return;
    HumanData& human = *GetHumanData();
    // Set before the event goes out, so that listeners read the new state. The swing starts or
    // stops only after they have run.
    human.human->dynMeshSwitch = checked;
    human.events->DispatchDynamicMeshUpdated();
    checked ? _dynMeshCmd->DynMeshStart() : _dynMeshCmd->DynMeshStop();
    HanPLMServices::InvalidateHumanVersion(&human);
}

void ZYRHumanCombineSectionCtl::OnEnd() {
    // Whatever the activation, the swing ends with the section, before the human can.
    if (_dynMeshCmd) _dynMeshCmd->RequestDelayedDestruction();
    _dynMeshCmd.Reset();
    // Must precede the base OnEnd: destroying the pickers still reads the human to make its meshes
    // pickable again.
    destroyBaseMeshes();
    if (_pSection) _pSection->RequestDelayedDestruction();
    _pSection.Reset();
    ZYRHumanVidCtl::OnEnd();
}
