/*
 * Runs the simulation of a human's dynamic meshes as a viewer animation that lives no longer than
 * the command's activation. Activate checks the human and its dynMeshSwitch, then DynMeshStart
 * prepares the meshes if none has a simulation yet and hands a new animation to the current
 * viewer. The command itself holds the animation weakly, so deactivation, the command's end and
 * its destructor go through DynMeshStopAnim to end it. DynMeshStop goes further: it also clears
 * the dynamic meshes and skins the human once more.
 */
#include "appearance/ZYRHumanDynamicMeshCmd.h"

#include <algorithm>

#include "framework/ZYRHumanDynamicMeshAnimation.h"
#include "human/geometry/HanDynMesh.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRVisuAnimation.h"
#include "scene/ZYRVizViewer.h"

namespace {

// One mesh with a simulation is enough; a human without skinned meshes counts as not prepared.
bool IsPrepared(const ZYRRTHuman& human) {
    return std::ranges::any_of(human.GetSkinnedMeshes(), [](const auto& mesh) { return mesh->simulation.has_value(); });
}

}  // namespace

ZYRHumanDynamicMeshCmd::ZYRHumanDynamicMeshCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanBaseCmd(father, name) {
    SetHumanFromFatherCommand();
}

ZYRHumanDynamicMeshCmd::~ZYRHumanDynamicMeshCmd() {
    DynMeshStopAnim();
}

bool ZYRHumanDynamicMeshCmd::HasValidHuman() const {
    const HumanData* human = GetHumanData();
    return human && human->valid && human->human;
}

ZYRStatusChange ZYRHumanDynamicMeshCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated() || !HasValidHuman()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanBaseCmd::Activate(from, notification);
    if (status != ZYRStatusChange::Done) return status;
    // The base is already activated here, so a switch that is off has to be undone through
    // Desactivate, which acts only on an activated command.
    if (!GetHumanData()->human->dynMeshSwitch) {
        Desactivate(from, notification);
        return ZYRStatusChange::NothingToDo;
    }
    DynMeshStart();
    return status;
}

ZYRStatusChange ZYRHumanDynamicMeshCmd::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    DynMeshStopAnim();
    return ZYRHumanBaseCmd::Desactivate(from, notification);
}

void ZYRHumanDynamicMeshCmd::OnEnd() {
    DynMeshStopAnim();
    ZYRHumanBaseCmd::OnEnd();
}

void ZYRHumanDynamicMeshCmd::DynMeshInit() {
    if (!HasValidHuman()) return;
    // The animation ends first, so that it does not step meshes that are being initialized again.
    DynMeshStopAnim();
    HanDynMesh::InitializeMeshes(*GetHumanData());
}

void ZYRHumanDynamicMeshCmd::DynMeshStart() {
    if (!HasValidHuman()) return;
    ZYRRTHuman& human = *GetHumanData()->human;
    if (!IsPrepared(human)) DynMeshInit();
    // Asked again because the preparation may have given no mesh a simulation. A running animation
    // is kept, not doubled.
    if (!IsPrepared(human) || IsAnimating()) return;
    const auto animation = MakeRef<ZYRHumanDynamicMeshAnimation>(human);
    _animation = animation;
    if (ZYRVizViewer* viewer = ZYRVizViewer::GetCurrentViewer()) viewer->AddAnimation(animation);
}

void ZYRHumanDynamicMeshCmd::DynMeshStop() {
    if (!HasValidHuman()) return;
    DynMeshStopAnim();
    GetHumanData()->human->DynMeshesClear();
    GetHumanData()->human->UpdateSkinningVisu();
}

void ZYRHumanDynamicMeshCmd::DynMeshStopAnim() {
    if (_animation) _animation->End();
    _animation.Reset();
}

bool ZYRHumanDynamicMeshCmd::IsAnimating() const {
    return _animation && !_animation->IsEnded();
}
