/*
 * Builds the avatar's body from a figure template, cuts its mesh down to the chosen parts, and
 * poses it from the headset and the controllers. CreateTransientAvatar clears the old body, then
 * loads, scales, builds and cuts the new one, and last enters it in a process-wide list that the
 * headset queries read. Desktop visibility is not stored: it is read from the children of the
 * viewer's root. Both states feed SetHeadsetOnlyRep, whose flag is set for an avatar that is in
 * the list but not on the desktop. Once ConnectAvatarToIVSUI has made the behaviour, ControlActive
 * places the root first and the arm targets after it.
 */
#include "headset/Avatar.h"

#include <algorithm>
#include <cmath>

#include "core/Catalogues.h"
#include "core/Files.h"
#include "headset/HeadsetWindow.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/IKMember.h"
#include "human/skeleton/JointTable.h"
#include "scene/ZYRViewer.h"

using namespace Headset;

namespace {

/// The parts of the body that each set shows, by the joint that carries them; the others are cut away.
constexpr int kUpperBodyRoot = JointId::Spine1;
// The hand of one side; Shown finds the other with JointId::Right.
constexpr int kHandRoot = JointId::Hand;
/// The hands' pose at rest, along the search path.
constexpr const char* kRestingHands = "poses/VR_Avatar/H_Basic_Relax.qdp";
/// The elbows' bend from which the arms start their solves, in radians.
constexpr double kBentElbow = 1.2;

HumanTemplate AvatarTemplate(bool woman) {
    return CreateHumanTemplateRelative(FigureKind::Fixed,
                                       woman ? "resources/humans/schematic/Female/VR_Avatar_female.han"
                                             : "resources/humans/schematic/Male/VR_Avatar_male.han",
                                       woman ? "VR_Avatar_female" : "VR_Avatar_male");
}

// Climbs the father links until it meets the ancestor. A joint counts as its own ancestor, and an
// index outside the table, such as the negative father of a root, ends the climb with false.
bool Descends(int joint, int ancestor) {
    const std::vector<JointDefinition>& table = JointTable();
    for (; joint >= 0 && joint < int(table.size()); joint = table[joint].father)
        if (joint == ancestor) return true;
    return false;
}

bool Shown(const FigureVertex& vertex, int bodyPart) {
    // Only the vertex's first joint decides, whichever others influence it.
    const int joint = int(vertex.joints[0]);
    switch (bodyPart) {
        case 1:
            return Descends(joint, kUpperBodyRoot);
        case 2:
            return Descends(joint, kHandRoot) || Descends(joint, JointId::Right(kHandRoot));
        default:
            return true;
    }
}

/// Keeps the triangles whose three corners the set shows, those under clothes after the others as before.
void CutAway(ZYRRTHumanSkinnedMesh& mesh, int bodyPart) {
    // A copy is edited and handed back whole through SetFigureMesh, so the mesh changes in one
    // step.
    FigureMesh cut = mesh.GetFigureMesh();
    std::vector<std::uint32_t> indices;
    std::size_t visible = 0;
    // The bound i + 2 leaves out an incomplete triangle at the end of the list.
    for (std::size_t i = 0; i + 2 < cut.indices.size(); i += 3) {
        const bool kept =
            std::all_of(cut.indices.begin() + std::ptrdiff_t(i), cut.indices.begin() + std::ptrdiff_t(i + 3),
                        [&](std::uint32_t index) { return Shown(cut.vertices[index], bodyPart); });
        if (!kept) continue;
        indices.insert(indices.end(), cut.indices.begin() + std::ptrdiff_t(i),
                       cut.indices.begin() + std::ptrdiff_t(i + 3));
        // Triangles below the old count come first, so the last one kept among them fixes the new
        // count. With 9 indices of which 6 are visible, dropping the first triangle leaves 6
        // indices and a count of 3.
        if (i < cut.visibleIndexCount) visible = indices.size();
    }
    // Only the indices shrink; the vertices all stay, so the remaining indices still point to the
    // right ones.
    cut.indices = std::move(indices);
    cut.visibleIndexCount = visible;
    mesh.SetFigureMesh(std::move(cut));
}

// Null without a current viewer or a main 3D viewpoint; the callers then treat the avatar as
// absent from the desktop.
ZYR3DBagRep* DesktopRoot() {
    ZYRViewer* viewer = ZYRViewer::GetCurrentViewer();
    return viewer && viewer->GetMain3DViewpoint() ? &viewer->GetMain3DViewpoint()->GetRootRep() : nullptr;
}

bool Holds(const ZYR3DBagRep& bag, const ZYR3DRep* rep) {
    return std::ranges::any_of(bag.GetChildren(), [rep](const auto& child) { return child.Get() == rep; });
}

/// Of the headset's placement (x backwards, y right, z up): the heading of its forward, about the model's up.
double HeadingOf(const ZYRMathTransformation& head) {
    // The x axis points backwards, hence the sign. A forward along the model's x gives 0, one
    // along its y gives pi / 2.
    const ZYRMathVector forward = -head.GetMatrix().Column(0);
    return std::atan2(forward.y, forward.x);
}

struct InHeadset {
    // Weak references, so that being listed does not keep an avatar alive; readers must expect
    // entries that have become null.
    std::vector<WeakRef<const HumanDataRef>> avatars;
};
InHeadset& ShownInHeadset() {
    // Allocated once and never destroyed, so the list can still be used while other static objects
    // are torn down.
    static auto& shown = *new InHeadset;
    return shown;
}

/// The headset shows an avatar from its creation to its deletion: it is what the user drives.
void ShowInHeadset(HumanDataRef& transient, bool shown) {
    auto& avatars = ShownInHeadset().avatars;
    // Removes the avatar itself as well as dead entries, so that showing it twice does not list it
    // twice.
    std::erase_if(avatars, [&](const auto& held) { return !held.Get() || held.Get() == &transient; });
    if (shown) avatars.emplace_back(&transient);
    SetHeadsetOnlyRep(transient.GetRep(), shown && !HanIVServices::IsTransientAvatarVisible(transient));
}

}  // namespace

// Moves nothing unless the headset and both controllers all give a placement, so the avatar keeps
// its last pose through a tracking gap.
void ZYRRTHumanIVSUIBehavior::ControlActive() {
    ZYRMathTransformation head, right, left;
    if (!IsValid() || FAILED(ComputeHeadController(head)) || FAILED(ComputeRightHandPhysicalController(right)) ||
        FAILED(ComputeLeftHandController(left)))
        return;
    // The avatar turns to the headset's heading about its root, then moves so that its eyes are at the headset.
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    const ZYRMathTransformation root = skeleton.GetRootWMatrix();
    // Only the heading is taken from the headset, so nodding or tilting the head does not lean the
    // whole body.
    const ZYRMath3x3Matrix heading = ZYRMath3x3Matrix::Rotation(ZYRMathK, HeadingOf(head) + _heading_offset);
    // The heading turns the rest orientation, not the current one; otherwise the turns would add
    // up from frame to frame.
    const ZYRMath3x3Matrix rest = skeleton.GetRestFrames()[JointId::Hips].GetMatrix();
    skeleton.SetRootWMatrix(ZYRMathTransformation(heading * rest, root.GetVector()));
    // Measured after the turn, because turning about the root carries the eyes along. With the
    // eyes at (0, 0, 1600) and the headset at (100, 0, 1650), the root moves by (100, 0, 50).
    const ZYRMathVector shift = head.GetOrigin() - skeleton.GetMiddleOfEyes();
    skeleton.SetRootWMatrix(ZYRMathTransformation(heading * rest, root.GetVector() + shift));

    for (const auto& [arm, controller] : {std::pair(_right_arm_IK, right), {_left_arm_IK, left}}) {
        if (!arm) continue;
        // Put back to the bent angle before each new target, so that the solve does not start from
        // the previous frame's result. The size check guards index 1.
        if (_bent_arms && arm->GetJoints().size() > 1) arm->GetJoints()[1]->SetFAPAngles(kBentElbow, 0, 0, true);
        // Only the controller's position is handed on, not its orientation.
        arm->SetTargetWMatrix(controller.GetOrigin());
    }
}

void ZYRRTHumanIVSUIBehavior::CalibrateTracksForControlActive() {
    ZYRMathTransformation head;
    if (!IsValid() || FAILED(ComputeHeadController(head))) return;
    const ZYRMathVector facing = _human_data->skeleton->GetRootWMatrix().GetMatrix() * ZYRMathI;
    // Keeps the avatar facing as it does now when the devices take over. If it faces 90 degrees
    // while the headset's heading is 30, the offset is 60; a headset at 40 then makes
    // ControlActive turn the body by 100.
    _heading_offset = std::atan2(facing.y, facing.x) - HeadingOf(head);
}

Ref<HumanDataRef> HanIVServices::InstanciateTransientHuman() {
    return MakeRef<HumanDataRef>(ZYRMsgCatalog::BuildMessage("ZYRHumanIV", "AvatarCommand.Title"));
}

double HanIVServices::ComputeTransientAvatarHeight(bool woman) {
    const std::optional<TemplateSummary> summary = SummarizeTemplate(AvatarTemplate(woman));
    // A template that cannot be summarized gives 0, which CreateTransientAvatar takes as a reason
    // not to scale.
    return summary ? summary->stature : 0;
}

HRESULT HanIVServices::CreateTransientAvatar(HumanDataRef& transient, bool woman, double height, int bodyPart,
                                             int /*flags*/) {
    // Done before anything can fail, so that a failed creation leaves the avatar with no old body
    // in any view.
    DeleteTransientAvatar(transient);
    const RecipeResult loaded = LoadRecipe(AvatarTemplate(woman));
    if (!loaded.recipe) return E_FAIL;
    FigureRecipe recipe = *loaded.recipe;
    const double stature = ComputeTransientAvatarHeight(woman);
    // A height of 1760 for a figure of 1600 gives a scale of 1.1. Without a usable height or
    // stature the recipe keeps its own scale.
    if (height > 0 && stature > 0) recipe.scale = height / stature;
    transient.Build(recipe);
    HumanData& data = *transient.GetHumanData();
    if (!data.valid || !data.human) return E_FAIL;
    // Cut before the avatar is listed, so the headset is not told of it with parts that should be
    // hidden.
    SetTransientAvatarBodyPart(transient, bodyPart);
    ShowInHeadset(transient, true);
    return S_OK;
}

HRESULT HanIVServices::SetTransientAvatarBodyPart(HumanDataRef& transient, int bodyPart) {
    const HumanData& data = *transient.GetHumanData();
    if (!data.valid || !data.human) return E_FAIL;
    // The whole body needs no cut. As cuts work on the mesh as it stands, this does not bring back
    // triangles removed earlier; that takes a new body from CreateTransientAvatar.
    if (bodyPart == 0) return S_FALSE;
    for (const auto& mesh : data.human->GetSkinnedMeshes()) CutAway(*mesh, bodyPart);
    data.human->UpdateSkinningVisu();
    return S_OK;
}

HRESULT HanIVServices::DeleteTransientAvatar(HumanDataRef& transient) {
    // Leaving the desktop can mark a listed avatar as headset-only; the next call unlists it and
    // clears that mark.
    SetTransientAvatarVisible(transient, false);
    ShowInHeadset(transient, false);
    transient.GetRep()->Empty();
    return S_OK;
}

void HanIVServices::SetTransientAvatarVisible(HumanDataRef& transient, bool shown) {
    ZYR3DBagRep* root = DesktopRoot();
    // An avatar already in the wanted state is left alone, so it is not added to the root a second
    // time.
    if (!root || shown == Holds(*root, transient.GetRep())) return;
    if (shown) {
        root->AddSharedChild(transient.GetRep());
    } else {
        root->RemoveChild(transient.GetRep());
    }
    // What the desktop shows, the headset shares: it need not show the avatar twice.
    SetHeadsetOnlyRep(transient.GetRep(), !shown && IsTransientAvatarInHeadset(transient));
}

void HanIVServices::SetTransientAvatarUnvisible(HumanDataRef& transient, bool hidden) {
    // The desktop's counterpart of SetTransientAvatarVisible; the headset keeps showing the avatar.
    SetTransientAvatarVisible(transient, !hidden);
}

bool HanIVServices::IsAnyTransientAvatarInHeadset() {
    // Entries whose avatar has gone stay until the next ShowInHeadset, so they are skipped here.
    return std::ranges::any_of(ShownInHeadset().avatars, [](const auto& held) { return held.Get() != nullptr; });
}

bool HanIVServices::IsTransientAvatarVisible(const HumanDataRef& transient) {
    const ZYR3DBagRep* root = DesktopRoot();
    return root && Holds(*root, transient.GetRep());
}

bool HanIVServices::IsTransientAvatarInHeadset(const HumanDataRef& transient) {
    return std::ranges::any_of(ShownInHeadset().avatars, [&](const auto& held) { return held.Get() == &transient; });
}

HRESULT HanIVServices::ConnectAvatarToIVSUI(Ref<ZYRRTHumanIVSUIBehavior>& behaviour, IVISUIScenario* scenario,
                                            IVISUIUser* user, HumanData* avatar, ZYRIMovable* movable,
                                            const ZYRMathTransformation& systemTransfo) {
    // Cleared first, so that every failure leaves the caller without a behaviour, not with an
    // earlier one.
    behaviour.Reset();
    IVISUIInteractionContext* context = scenario ? scenario->GetInteractionContext() : nullptr;
    if (!context || !user || !avatar || !avatar->valid || !avatar->skeleton || !avatar->human) return E_INVALIDARG;
    // The behaviour is made with the user's index, so the user is looked up in the scenario's
    // context. An index equal to the number of users means that the user belongs to another
    // context.
    int index = 0;
    while (index < context->GetNumberOfUsers() && context->GetUser(index) != user) ++index;
    if (index == context->GetNumberOfUsers()) return E_INVALIDARG;
    // The avatar has no trackers: the headset and the controllers alone drive it.
    behaviour = MakeRef<ZYRRTHumanIVSUIBehavior>(scenario, index, avatar, 0, movable, systemTransfo);
    return S_OK;
}

HRESULT HanIVServices::ApplyDefaultVRPosture(ZYRRTHumanIVSUIBehavior* behaviour, HumanData* avatar) {
    if (!behaviour || !avatar || !avatar->skeleton) return E_INVALIDARG;
    // The T-pose comes first, as the hands' angles are then laid over it. If the file is not found
    // or cannot be read, the hands stay in the T-pose and the call still succeeds.
    ResetToTPosePosture(avatar->skeleton);
    PostureMap hands;
    if (const std::optional<std::string> file = ZYRFindPath(kRestingHands, ZYRGraphicPath);
        file && SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(*file, hands)))
        avatar->skeleton->SetJointsLEulerAngles(hands);
    return S_OK;
}

HRESULT HanIVServices::AddIKDefaultVRPostures(ZYRRTHumanIVSUIBehavior* behaviour, HumanData* avatar) {
    if (!behaviour || !avatar || !avatar->skeleton) return E_INVALIDARG;
    behaviour->SetArmsStartPose(true);
    for (ZYRRTHumanCCDIKMember* arm : {behaviour->_left_arm_IK, behaviour->_right_arm_IK}) {
        // An absent arm, or one too short to have a joint at index 1, is passed over without
        // failing the call.
        if (!arm || arm->GetJoints().size() < 2) continue;
        arm->GetJoints()[1]->SetFAPAngles(kBentElbow, 0, 0, true);
        // Must follow the bend, since the default pose is taken from the posture of this moment.
        arm->UpdateDefaultPoseFromCurrentPosture();
    }
    return S_OK;
}

HRESULT HanIVServices::ResetToTPosePosture(ZYRRTHumanSkeleton* skeleton) {
    if (!skeleton) return E_INVALIDARG;
    for (ZYRRTHumanSkeletonJoint* joint : skeleton->listJoints) joint->SetTPose();
    // Also undoes the place and heading that ControlActive gave the root.
    skeleton->SetRootWMatrix(ZYRMathTransformation(skeleton->GetRestFrames()[JointId::Hips]));
    return S_OK;
}
