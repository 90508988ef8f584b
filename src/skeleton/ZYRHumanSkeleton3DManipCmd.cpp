// The command's lifecycle, and the manipulators that it keeps on the skeleton's drawing and on the skin.
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"

#include <algorithm>

#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "skeleton/ZYRHuman3DManipulator.h"

ZYRHumanSkeleton3DManipCmd::ZYRHumanSkeleton3DManipCmd(ZYRCommand* father, const ZYRString& name,
                                                       ManipBehavior manipBehavior, SkeletonView visuParam,
                                                       std::shared_ptr<ZYRRTHumanSkeleton> skeleton)
    : ZYRHumanSkeleton3DVisuCmd(father, name, visuParam, std::move(skeleton)), _behavior(manipBehavior) {
    HAN_TRACE("SetManipBehavior(0x%08X)", unsigned(manipBehavior));
}

// Gives null too when no command has registered. A command registers in the base's Activate, and
// only if it draws the human's own skeleton, so one that was given a foreign skeleton is not found
// here.
ZYRHumanSkeleton3DManipCmd* ZYRHumanSkeleton3DManipCmd::Of(const HumanData* human) {
    return human ? Cast<Self>(human->skeletonCommand.Get()) : nullptr;
}

ZYRStatusChange ZYRHumanSkeleton3DManipCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    _keyboard.emplace(GetViewer());
    const ZYRStatusChange status = ZYRHumanSkeleton3DVisuCmd::Activate(from, notification);

    // Meshes whose representation is built after this point are announced by the notification, and
    // get their manipulator then instead of waiting for the next enabling.
    if (_humanData && _humanData->is_reference) {
        _whileActive += Subscribe(_humanData->dataRef, ZYRHumanVisuBuildRepNotification::ClassName(), this,
                                  &Self::_OnBuildRepNotification);
    }
    _whileActive += Subscribe(GetEditorPSO(), ZYRXSO::SO_NOTIFICATION(), this, &Self::_OnPSOChanged);
    _whileActive += Subscribe(GetEditorCSO(), ZYRCSOChangeNotification::ClassName(), this, &Self::_OnCSOChanged);
    // The base's Activate has called Show3DSkeleton, which takes the flag and may already have
    // enabled the manipulators; this call then gives S_FALSE and changes nothing. On a first
    // activation the flag was never set, and it is this call that enables them.
    if (!_enableOnShow) EnableManipulators();
    return status;
}

ZYRStatusChange ZYRHumanSkeleton3DManipCmd::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    _keyboard.reset();
    const ZYRStatusChange status = ZYRHumanSkeleton3DVisuCmd::Desactivate(from, notification);
    // The base has just hidden the skeleton through Hide3DSkeleton, which disables the
    // manipulators only if this editor is the current one. This call covers the other case.
    DisableManipulators();
    _whileActive.Reset();
    return status;
}

/// The manipulators are children of this command, and end with it.
void ZYRHumanSkeleton3DManipCmd::OnEnd() {
    Desactivate(this, nullptr);
    // Selected and preselected paths may hold manipulators and representations that are about to
    // end, so both sets are emptied first. Desactivate has already dropped the subscriptions, so
    // this does not call the command's own handlers.
    if (ZYRCSO* cso = GetEditorCSO()) cso->Empty();
    if (ZYRPSO* pso = GetEditorPSO()) pso->Empty();
    ZYRHumanSkeleton3DVisuCmd::OnEnd();
}

HRESULT ZYRHumanSkeleton3DManipCmd::EditorActivated() {
    if (_enableOnEditorActivation) EnableManipulators();
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DManipCmd::EditorDeactivated() {
    // Must be read before the next line clears it. EditorActivated uses it to restore the state
    // that the user left, so manipulators that were disabled by then stay disabled.
    _enableOnEditorActivation = _enabled;
    DisableManipulators();
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DManipCmd::MainViewpointChanged(ZYRViewpoint* previous) {
    // The base goes first because it replaces _vp3d, which the manipulators are then given.
    const HRESULT result = ZYRHumanSkeleton3DVisuCmd::MainViewpointChanged(previous);
    if (_enabled) _CreateOrUpdateManipulators();
    return result;
}

HRESULT ZYRHumanSkeleton3DManipCmd::Show3DSkeleton(bool create) {
    if (Is3DSkeletonVisible()) return S_FALSE;
    const bool inCurrentEditor = GetEditor() == ZYRFrmEditor::GetCurrentEditor();
    if (inCurrentEditor) DisableManipulators();
    const HRESULT result = ZYRHumanSkeleton3DVisuCmd::Show3DSkeleton(create);
    const bool enable = std::exchange(_enableOnShow, false) && inCurrentEditor;
    // The base gives S_FALSE when there is nothing to draw and creation was not asked for.
    // SUCCEEDED accepts that value, hence the separate test that the skeleton is really visible.
    return enable && SUCCEEDED(result) && Is3DSkeletonVisible() ? EnableManipulators() : result;
}

HRESULT ZYRHumanSkeleton3DManipCmd::Hide3DSkeleton() {
    if (!Is3DSkeletonVisible()) return S_FALSE;
    if (GetEditor() == ZYRFrmEditor::GetCurrentEditor()) {
        // Saved before disabling, which clears _enabled. The next Show3DSkeleton takes it back:
        // hidden with manipulators enabled, the skeleton returns with them enabled.
        _enableOnShow = _enabled;
        DisableManipulators();
    }
    return ZYRHumanSkeleton3DVisuCmd::Hide3DSkeleton();
}

HRESULT ZYRHumanSkeleton3DManipCmd::EnableManipulators() {
    if (_enabled) return S_FALSE;
    HAN_REQUIRE(_skeleton, E_UNEXPECTED);
    _enabled = true;
    _CreateOrUpdateManipulators();

    // The selection may have changed unseen.
    _reps.ForEach([](SkeletonElement, ZYRRep& rep) { rep.SetHighlightMode(false); });
    // All highlights were cleared just above, so only what the selection holds now lights up
    // again.
    if (const ZYRCSO* cso = GetEditorCSO()) ShowAsSelected(cso->GetElements());
    return S_OK;
}

// The two kinds are treated differently. Mesh manipulators are ended and made again at the next
// enabling; those of the skeleton's elements merely lose their representation, since paths may
// hold them and must find the same object afterwards.
HRESULT ZYRHumanSkeleton3DManipCmd::DisableManipulators() {
    if (!std::exchange(_enabled, false)) return S_FALSE;
    for (WeakRef<ZYRHuman3DManipulator>& manipulator : _meshManipulators) EndCommand(manipulator);
    _meshManipulators.clear();
    _manipulators.ForEach([](SkeletonElement, ZYRManipulator& manipulator) { manipulator.AssociateRep(nullptr); });
    return S_OK;
}

// Mesh manipulators that exist already are left alone: AttachToMesh looks at NoMeshes only where
// it would have to make a new one.
void ZYRHumanSkeleton3DManipCmd::SetManipBehavior(ManipBehavior behavior) {
    if (std::exchange(_behavior, behavior) != behavior) HAN_TRACE("SetManipBehavior(0x%08X)", unsigned(behavior));
}

bool ZYRHumanSkeleton3DManipCmd::IsSymmetryActivated() const {
    return HasAny(_behavior, ManipBehavior::Symmetry) && _humanData && _humanData->valid && _humanData->symmetry;
}

HRESULT ZYRHumanSkeleton3DManipCmd::UpdateGroup(SkeletonGroup group) {
    if (group == SkeletonGroup::LookAt) UpdateSkeletonLookAtInCSO();
    const HRESULT result = ZYRHumanSkeleton3DVisuCmd::UpdateGroup(group);
    // The base may just have made or dropped representations in a constraint group, and the
    // manipulators must follow. For other groups the existing association is kept, which spares
    // the work at each change of posture.
    if (_enabled && HasAny(SkeletonView::Constraints, BitsOf(group))) UpdateManipulators(group);
    return result;
}

void ZYRHumanSkeleton3DManipCmd::_CreateOrUpdateManipulators() {
    for (SkeletonGroup group : kSkeletonGroups) UpdateManipulators(group);
    // A skeleton drawn without a valid human still gets the manipulators of its elements, but
    // there is no skin to attach to.
    if (!_humanData || !_humanData->valid) return;
    for (const auto& mesh : _humanData->human->GetSkinnedMeshes()) AttachToMesh(*mesh);
}

/// Manipulators that are still needed keep their identity, for paths hold them.
void ZYRHumanSkeleton3DManipCmd::UpdateManipulators(SkeletonGroup group) {
    auto& manipulators = _manipulators[group];
    // The list grows but does not shrink. With five manipulators and three representations it
    // keeps five entries; GetRep gives null for indices 3 and 4, so the loop ends those two
    // commands. Cutting the list first would lose the weak references while the commands lived on
    // as children.
    manipulators.resize(std::max(manipulators.size(), _reps[group].size()));
    for (SkeletonElement element{group}; WeakRef<ZYRHuman3DManipulator> & manipulator : manipulators) {
        if (NeedsManipulator(element)) {
            if (!manipulator) manipulator = CreateManipulator(element);
            // Repeated for a manipulator that exists already, because its representation may have
            // been replaced, or detached by DisableManipulators.
            manipulator->AssociateRep(GetRep(element));
            manipulator->Set3DViewpoint(_vp3d);
        } else {
            EndCommand(manipulator);
            if (_jointUnderSkin == element) _jointUnderSkin.reset();
        }
        ++element.index;
    }
}

// Being drawn is not enough. A member flagged noEffector gets no manipulator for its effector, and
// root motion gets one only for an instantiated human.
bool ZYRHumanSkeleton3DManipCmd::NeedsManipulator(SkeletonElement element) const {
    const ZYR3DBagRep* rep = GetRep(element);
    if (!rep || !rep->IsPickable()) return false;
    if (element.group == SkeletonGroup::Effectors) return !_skeleton->GetMemberIK(element.index)->noEffector;
    return element.group != SkeletonGroup::RootMotion || HanPLMServices::isInstantiated(_humanOccurrence);
}

// An effector and its constraint get the same name, that of their member, so a name alone does not
// tell which element a manipulator stands for.
ZYRString ZYRHumanSkeleton3DManipCmd::NameOf(SkeletonElement element) const {
    switch (element.group) {
        case SkeletonGroup::Joints:
            return _skeleton->GetJoint(element.index)->GetName();
        case SkeletonGroup::Effectors:
        case SkeletonGroup::IKConstraints:
            return _skeleton->GetMemberIK(element.index)->GetName();
        case SkeletonGroup::RootMotion:
            return ZYRHuman3DManipulator::kRootMotionName;
        case SkeletonGroup::LookAt:
            return ZYRHuman3DManipulator::kLookAtName;
        case SkeletonGroup::LookAtConstraint:
            return ZYRHuman3DManipulator::kLookAtConstraintName;
        case SkeletonGroup::CyclopEye:
            return ZYRHuman3DManipulator::kCyclopEyeName;
        case SkeletonGroup::CyclopEyeConstraint:
            return ZYRHuman3DManipulator::kCyclopEyeConstraintName;
    }
    return {};
}

// A manipulator sends nothing once it has ended, and it ends no later than this command: its subscriptions are
// detached.
ZYRHuman3DManipulator* ZYRHumanSkeleton3DManipCmd::CreateManipulator(SkeletonElement element) {
    auto* manipulator = new ZYRHuman3DManipulator(this, NameOf(element), element);
    // The handlers capture the element by value, so a manipulator stays bound to one group and
    // index for life. UpdateManipulators therefore keeps each one at its place in the list.
    Subscribe(manipulator, ZYRManipulator::GetZYRActivate(), [=, this] { OnClicked(element, false); }).Detach();
    if (element.group != SkeletonGroup::RootMotion) {
        Subscribe(manipulator, ZYRManipulator::GetZYRPreactivate(), [=, this] { Preselect(element); }).Detach();
        Subscribe(manipulator, ZYRManipulator::GetZYREndPreactivate(), [=, this] { Unpreselect(element); }).Detach();
    }
    return manipulator;
}

// One skin covers many joints, so the manipulator is given no element; the joint is looked up
// under the pointer at each event.
ZYRHuman3DManipulator* ZYRHumanSkeleton3DManipCmd::CreateMeshManipulator(const ZYRString& meshName) {
    auto* manipulator = new ZYRHuman3DManipulator(this, meshName, std::nullopt);
    // A click that meets no joint is still passed on, as an empty element. A hover that meets none
    // is dropped, so the last joint stays current until the pointer leaves the mesh.
    const auto click = [=, this](const ZYRCallbackEvent& event) {
        OnClicked(JointUnderPointer(*manipulator, event), true);
    };
    const auto hover = [=, this](const ZYRCallbackEvent& event) {
        if (const auto joint = JointUnderPointer(*manipulator, event)) OnSkinHovered(joint);
    };
    Subscribe(manipulator, ZYRManipulator::GetZYRActivate(), click).Detach();
    Subscribe(manipulator, ZYRManipulator::GetZYRPreactivate(), hover).Detach();
    // The pointer can pass from one joint to another without leaving the mesh, which no
    // preactivation reports; moves must therefore be followed as well.
    Subscribe(manipulator, ZYRManipulator::GetZYRMove(), hover).Detach();
    Subscribe(manipulator, ZYRManipulator::GetZYREndPreactivate(), [this] { OnSkinHovered(std::nullopt); }).Detach();
    return manipulator;
}

// A mesh manipulator serves to pick joints, so none is attached while the view leaves joints out.
// Meshes are recognised by name: one that is announced again reuses its manipulator and only
// receives the new representation.
void ZYRHumanSkeleton3DManipCmd::AttachToMesh(const ZYRRTHumanSkinnedMesh& mesh) {
    if (mesh.excluded || !HasAny(GetVisuParam(), SkeletonView::Joints)) return;
    const auto known = std::ranges::find_if(
        _meshManipulators, [&](const ZYRCommand* candidate) { return candidate->GetName() == mesh.GetMeshName(); });
    if (known == _meshManipulators.end() && HasAny(_behavior, ManipBehavior::NoMeshes)) return;

    ZYRHuman3DManipulator* manipulator =
        known != _meshManipulators.end() ? *known
                                         : _meshManipulators.emplace_back(CreateMeshManipulator(mesh.GetMeshName()));
    manipulator->AssociateRep(mesh.visurep);
    manipulator->Set3DViewpoint(_vp3d);
}

void ZYRHumanSkeleton3DManipCmd::_OnBuildRepNotification(const ZYRCallbackEvent& event) {
    const auto* visu_notif = Cast<ZYRHumanVisuBuildRepNotification>(event.notification);
    HAN_REQUIRE(visu_notif);
    // Nothing is lost by ignoring this while disabled, for EnableManipulators goes through all the
    // skinned meshes itself.
    if (_enabled && visu_notif->GetMesh() && !visu_notif->IsDestroyed()) AttachToMesh(*visu_notif->GetMesh());
}
