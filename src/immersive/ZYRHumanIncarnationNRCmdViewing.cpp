// How the incarnation keeps its views usable: the desktop viewpoint around its following of the headset, the head
// that would fill the headset, the controllers' display, the human's representation, and the user's scale.
#include <array>
#include <cstring>
#include <string_view>

#include "PrivateInterfaces/HanUIServices.h"
#include "headset/HeadsetWindow.h"
#include "headset/Picking.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "immersive/ZYRHumanIncarnationNRCmd.h"
#include "scene/ZYRViewer.h"

namespace {

// A setting counts as on only when it is a whole number other than 0. A missing key, a string or
// any other type is off, and the key is tested before at() is called on it.
bool IsOn(const json::JSON& settings, const char* key) {
    return settings.hasKey(key) && settings.at(key).JSONType() == json::JSON::Class::Integral &&
           settings.at(key).ToInt() != 0;
}

/// What to do with a mesh when the head is hidden.
enum class HeadPart { None, Whole, Body };

// The name is matched by case-sensitive substrings, and the head words are tested before the body,
// so a name that holds both is Whole. The body itself must match exactly for Combinable and
// Parametric figures, but only as a substring for Fixed ones. For a Parametric figure "body.hair"
// gives Whole, "body" gives Body, and "body.clothes.shirt" gives None and stays visible.
HeadPart ClassifyMesh(FigureKind kind, std::string_view name) {
    const auto contains = [name](std::initializer_list<std::string_view> words) {
        for (const std::string_view word : words) {
            if (name.find(word) != std::string_view::npos) return true;
        }
        return false;
    };
    switch (kind) {
        case FigureKind::Combinable:
            if (contains({"Head", "Eye", "Mouth", "Hair", "Hat", "Glasses"})) return HeadPart::Whole;
            return name == "Body" ? HeadPart::Body : HeadPart::None;
        case FigureKind::Fixed:
            if (contains({"Head", "Eye", "eye", "Glasses", "Mouth", "blinn12", "Hair", "Hat"})) return HeadPart::Whole;
            return contains({"Body"}) ? HeadPart::Body : HeadPart::None;
        case FigureKind::Parametric:
            if (contains({"body.eyes", "body.lacrimals", "body.eyelashes", "body.eyebrows", "body.hair",
                          "body.clothes.hat", "body.clothes.glasses"}))
                return HeadPart::Whole;
            return name == "body" ? HeadPart::Body : HeadPart::None;
        case FigureKind::Provided:  // A kind of template only: no human is built of it.
            break;
    }
    return HeadPart::None;
}

}  // namespace

// The three viewer modes are tested one after another, not as alternatives. If a message turns on
// more than one, each branch runs on the state left by the one before, and the last one decides.
// Each branch switches the session only when it is not yet in the wanted state, so sending the
// same settings again does not move the viewpoint.
void ZYRHumanIncarnationNRCmd::OnPanelSettingsChanged(const json::JSON& settings) {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    // The user's scale and the head wait for an incarnated human; before, the settings are only kept.
    const bool incarnated = _human && _pBehaviorVive;
    if (incarnated && settings.hasKey("IncarnationHMD.UserHeight")) _SetUserScale();
    if (IsOn(settings, "IncarnationHMD.MocapMainViewerSync")) {
        if (session && session->IsSyncMainViewPointActive()) {
            _KeepOrResetMainViewpoint(false);
            session->SwitchSynchMainViewPointWithHMD(false);
        }
        _viewing.mainViewerSync = true;
        if (incarnated && !_viewing.headMeshesVisible) _SetVisibilityHeadMesh(true);
    }
    if (IsOn(settings, "IncarnationHMD.MocapMainViewerFPV")) {
        // The test matters for the saved viewpoint: once the desktop follows the headset, keeping
        // it again would overwrite the user's own view with the headset's. For the same reason it
        // is kept before the following is switched on.
        if (session && !session->IsSyncMainViewPointActive()) {
            _KeepOrResetMainViewpoint(true);
            session->SwitchSynchMainViewPointWithHMD(true);
        }
        if (incarnated && !_viewing.headMeshesVisible) _SetVisibilityHeadMesh(true);
    }
    if (IsOn(settings, "IncarnationHMD.MocapMainViewerMirror")) {
        if (session && session->IsSyncMainViewPointActive()) {
            _KeepOrResetMainViewpoint(false);
            session->SwitchSynchMainViewPointWithHMD(false);
        }
        // This has to come after the reset above, because _KeepOrResetMainViewpoint(false) sets
        // the flag to true.
        _viewing.mainViewerSync = false;
        if (incarnated && _viewing.headMeshesVisible) _SetVisibilityHeadMesh(false);
    }
    ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    if (panel && _pBehaviorVive) _pBehaviorVive->_other_use_trackers = panel->GetOtherUseTrackers();
}

// With keep, the desktop viewpoint is stored and mainViewerSync cleared; without it, the stored
// one is put back and the flag set, even when nothing was stored. The stored viewpoint is not
// cleared by a reset, so a second reset gives the same view again. Without a current viewer the
// result is E_FAIL and neither the flag nor the stored viewpoint changes.
HRESULT ZYRHumanIncarnationNRCmd::_KeepOrResetMainViewpoint(bool keep) {
    ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    if (!HAN_ASSERT_MESSAGE(viewer, "currentViewer")) return E_FAIL;
    ZYR3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
    if (keep) {
        _viewing.savedMainViewpoint = SavedViewpoint{viewpoint.GetEyePosition(), viewpoint.GetTargetPosition(),
                                                     viewpoint.GetSightDirection(), viewpoint.GetUpDirection()};
        _viewing.mainViewerSync = false;
    } else {
        // Only a viewpoint that was kept is given back: a camera of zero vectors would show nothing.
        if (_viewing.savedMainViewpoint) {
            // Starting from the current camera keeps every setting that is not overwritten below.
            ZYRCamera camera = viewpoint.GetCamera();
            camera.eye = _viewing.savedMainViewpoint->eye;
            camera.sight = _viewing.savedMainViewpoint->sight;
            camera.up = _viewing.savedMainViewpoint->up;
            // The camera has no target of its own here, so the target is expressed as a distance
            // along the sight. An eye at (0, 0, 1700) and a target at (0, 3000, 1700) give a focus
            // of 3000. The lower bound of 1 keeps the focus positive when eye and target coincide.
            camera.focus =
                std::max(Distance(_viewing.savedMainViewpoint->eye, _viewing.savedMainViewpoint->target), 1.0);
            viewpoint.SetCamera(camera);
        }
        _viewing.mainViewerSync = true;
    }
    return S_OK;
}

// Appends the joint's own ID and then those of its descendants, depth first, without clearing the
// list. A null child is reported and skipped, and its siblings are still collected.
void ZYRHumanIncarnationNRCmd::_GetChildIDRecursive(const ZYRRTHumanSkeletonJoint* joint,
                                                    std::vector<std::uint32_t>& ids) {
    if (!HAN_ASSERT_MESSAGE(joint, "pJoint")) return;
    ids.push_back(std::uint32_t(joint->GetJointID()));
    for (const ZYRRTHumanSkeletonJoint* child : joint->GetChildren()) _GetChildIDRecursive(child, ids);
}

// Meshes that belong wholly to the head are switched by show mode. The body is one mesh that
// includes head vertices, so those are drawn together into a single point and put back later from
// a byte copy. Hiding requires that the head is not already hidden, which OnPanelSettingsChanged
// tests through headMeshesVisible: a second hide would save the collapsed vertices in place of the
// true ones.
void ZYRHumanIncarnationNRCmd::_SetVisibilityHeadMesh(bool visible) {
    if (!HAN_ASSERT_MESSAGE(
            _human && _human->skeleton && _human->valid && _pBehaviorVive && _pBehaviorVive->_head_joint,
            "_human && _human->skeleton && _human->valid && _pBehaviorVive && "
            "_pBehaviorVive->_head_joint"))
        return;
    const ZYRRTHumanSkeleton& skeleton = *_human->skeleton;
    if (!HAN_ASSERT_MESSAGE(skeleton.GetRootJoint(), "pHipJoint")) return;
    const ZYRRTHumanSkeletonJoint& head = *_pBehaviorVive->_head_joint;
    // The vertices are the bind pose in the human's frame: the head joint's rest position is where a vertex bound
    // to it alone follows the head joint exactly.
    const ZYRMathPointf collapse(skeleton.GetRestFrames()[head.GetJointID()].GetOrigin());
    std::vector<std::uint32_t> headIds;
    _GetChildIDRecursive(&head, headIds);
    // Vertices store joint IDs as floats, with a negative value for an unused slot. The sign is
    // tested first because converting a negative float to an unsigned integer is undefined.
    const auto isHead = [&headIds](float id) {
        return id >= 0 && std::ranges::find(headIds, std::uint32_t(id)) != headIds.end();
    };

    const auto& meshes = _human->human->GetSkinnedMeshes();
    for (std::size_t index = 0; index < meshes.size(); ++index) {
        ZYRRTHumanSkinnedMesh* mesh = meshes[index].get();
        if (!HAN_ASSERT_MESSAGE(mesh && mesh->visurep, "mesh && mesh->visurep")) return;
        switch (ClassifyMesh(_human->human->human_type, mesh->GetMeshName())) {
            case HeadPart::Whole:
                mesh->visurep->SetShowMode(visible ? ShowMode::Shown : ShowMode::Hidden);
                break;
            case HeadPart::Body: {
                std::span<FigureVertex> vertices = mesh->GetVertices();
                // Backups are keyed by the mesh's position in GetSkinnedMeshes, so they rely on
                // that order staying the same between hiding and showing.
                const auto backup = std::ranges::find(_viewing.bodyVertexBackups, int(index), &BodyBackup::first);
                if (visible) {
                    // No backup means this mesh was not collapsed, so its vertices are already the
                    // true ones.
                    if (backup == _viewing.bodyVertexBackups.end()) break;
                    // The bytes are copied back only if the vertex data still has the size it had
                    // when saved, since a longer copy would write past the end of the span. The
                    // backup is dropped either way.
                    if (backup->second.size() == vertices.size_bytes())
                        std::memcpy(vertices.data(), backup->second.data(), vertices.size_bytes());
                    _viewing.bodyVertexBackups.erase(backup);
                    break;
                }
                // Each body mesh keeps its own vertices, once.
                if (backup != _viewing.bodyVertexBackups.end()) _viewing.bodyVertexBackups.erase(backup);
                // Whole vertices are saved as bytes, so one copy back undoes the changes to
                // position, joints and weights together. The copy must be complete before the loop
                // below starts to change them.
                std::vector<std::byte> saved(vertices.size_bytes());
                std::memcpy(saved.data(), vertices.data(), saved.size());
                _viewing.bodyVertexBackups.emplace_back(int(index), std::move(saved));
                for (FigureVertex& vertex : vertices) {
                    // One head joint among the four slots is enough, whatever its weight. A vertex
                    // bound 0.9 to the neck and 0.1 to the head is collapsed too, so no triangle
                    // corner is left hanging from the head.
                    if (!std::ranges::any_of(vertex.joints, isHead)) continue;
                    vertex.position = collapse;
                    // Binding the vertex to the head joint alone, with a weight of 1, makes all
                    // collapsed vertices move as one. With their old mixed weights they would
                    // drift apart as the neck bends, and slivers of the head would show.
                    vertex.joints = {float(head.GetJointID()), -1.0f, -1.0f, -1.0f};
                    vertex.weights = {1.0f, 0.0f, 0.0f, 0.0f};
                }
                break;
            }
            case HeadPart::None:
                break;
        }
    }
    // The skinning is refreshed once, after all meshes are done, since the loop has only edited
    // their vertex data.
    _human->human->UpdateSkinningVisu();
    // Set last, so that an early return above leaves the flag as it was and a later call tries
    // again.
    _viewing.headMeshesVisible = visible;
}

void ZYRHumanIncarnationNRCmd::_DisplayControllerUI(bool show) {
    ZYRImmersiveSessionController* session = ZYRImmersiveSessionController::GetInstance(0);
    IVISUIScenario* scenario = session ? session->Scenario() : nullptr;
    ZYRViewer* desktop = scenario ? scenario->GetViewer() : nullptr;
    // A missing session or scenario also ends here, because each null is passed on down to
    // desktop. Past this test both can be used without a check.
    if (!HAN_ASSERT_MESSAGE(GetRepDisplayer() && desktop, "pDisplayer && pVizViewer")) return;
    // The controllers' models, their ray, pad buttons and trigger names come and go; the scene and the incarnation's
    // own texts stay.
    if (IVISUIBehavior* models = scenario->GetBehavior(IVISUIScenario::kRenderModelBehaviour)) models->SetActive(show);
    session->SetControllerUIShown(show);
    // Each headset viewpoint that has a viewer is redrawn at once, so the change does not wait for
    // the next draw.
    for (ZYR3DViewpoint* viewpoint : HanIVServices::GetVRViewpoints(desktop->GetVizViewer())) {
        if (ZYRViewer* viewer = viewpoint->GetViewer()) viewer->Draw();
    }
}

// The flag changes only when a representation was found and switched, so a call that found none
// can simply be repeated.
void ZYRHumanIncarnationNRCmd::_SetShowIncarnatedHumanRep(bool show) {
    if (_viewing.humanShown == show || !_human) return;
    if (!HAN_ASSERT_MESSAGE(_human->human, "human")) return;
    if (ZYR3DRep* rep = HanPLMServices::GetHumanRepHelper(_human->human)) {
        rep->SetShowMode(show ? ShowMode::Shown : ShowMode::Hidden);
        _viewing.humanShown = show;
        HanUIServices::ViewerDrawForce(nullptr);
    }
}

// The ratio is the human's unscaled height divided by the user's, both in the same unit: a human
// of 1750 and a user of 1600 give 1.09375, and equal heights give 1.
void ZYRHumanIncarnationNRCmd::_SetUserScale() {
    if (!HAN_ASSERT_MESSAGE(_human && _human->valid && _pBehaviorVive, "_human && _human->valid && _pBehaviorVive"))
        return;
    ZYRHumanHMDNRCmdJS* panel = _pMainVRCmdJS.Get();
    if (!HAN_ASSERT_MESSAGE(panel, "_pMainVRCmdJS")) return;
    // The value comes from the panel's stored settings, not from those passed to
    // OnPanelSettingsChanged, so the panel must already hold the key when this runs.
    const json::JSON& value = panel->GetPanelSettings().at("IncarnationHMD.UserHeight");
    double userHeight = value.JSONType() == json::JSON::Class::Floating ? value.ToFloat() : 0.0;
    ZYRRTHuman* human = _human->human;
    const float scale = human->humanScale;
    const bool editable = _human->editable;
    _human->editable = true;
    // The height is measured at scale 1 so that the human's current scale does not enter the
    // ratio: a human of 1750 shown at 1.2 still measures 1750, not 2100. The scale and the
    // editable flag are put back right after.
    HanRTModelPrivateServices::SetHumanScale(human, 1.0f, false);
    const double humanHeight = HanIVServices::ComputeHumanBoneLength_Height(human);
    HanRTModelPrivateServices::SetHumanScale(human, scale, false);
    _human->editable = editable;
    // A height that is not a length leaves the user at the human's size.
    const bool known = std::isfinite(userHeight) && userHeight > 0;
    // A NaN, infinite or negative height is stored as 0, so _user_height holds either a positive
    // length or 0 for unknown.
    if (!known) userHeight = 0.0;
    _pBehaviorVive->_user_scale_ratio = known ? float(humanHeight / userHeight) : 1.0f;
    _pBehaviorVive->_user_height = userHeight;
    // The ratio and the height must be written first, as this call takes no arguments.
    _pBehaviorVive->ApplyUserScale();
}
