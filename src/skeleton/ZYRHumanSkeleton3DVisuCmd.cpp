/*
 * Keeps one representation for each drawn element in lists by group, and hangs them under a single
 * bag that is added to the main viewpoint. Initialize settles which skeleton is drawn; Activate
 * takes the viewpoint, builds the lists and shows them, and Desactivate hides them but keeps the
 * representations for the next time. _CreateOrUpdate3DSkeleton resizes and refills every list,
 * whereas UpdateGroup moves and recolours within lists whose size must still match. The index in a
 * list is also the element's index for the builder, so an entry that is not drawn is set to null
 * rather than erased.
 */
#include "skeleton/ZYRHumanSkeleton3DVisuCmd.h"

#include "core/Environment.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "model/Feature.h"
#include "model/Selection.h"
#include "scene/ZYRViewer.h"

// The order of the members in the class matters: _skeleton is declared before _foreignSkeleton, so
// get() runs before the shared pointer is moved from. Declared the other way round, _skeleton
// would be null.
ZYRHumanSkeleton3DVisuCmd::ZYRHumanSkeleton3DVisuCmd(ZYRCommand* father, const ZYRString& name, SkeletonView visuParam,
                                                     std::shared_ptr<ZYRRTHumanSkeleton> skeleton)
    : ZYRHumanBaseCmd(father, name),
      _skeleton(skeleton.get()),
      _foreignSkeleton(std::move(skeleton)),
      _visuParam(visuParam) {
    HAN_TRACE("SetVisuParam(0x%08X)", unsigned(visuParam));
    SetHumanFromFatherCommand();
}

HRESULT ZYRHumanSkeleton3DVisuCmd::Initialize() {
    if (const HRESULT result = ZYRHumanBaseCmd::Initialize(); result != S_OK) return result;
    // A skeleton given to the constructor is enough by itself; a valid human is required only when
    // its own skeleton has to be used.
    if (!_skeleton) {
        HAN_REQUIRE(_humanData && _humanData->valid, E_UNEXPECTED);
        _skeleton = _humanData->skeleton;
        HAN_REQUIRE(_skeleton, E_UNEXPECTED);
    }
    RegisterCommand(Registration::Exclusive);
    return S_OK;
}

ZYRStatusChange ZYRHumanSkeleton3DVisuCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanBaseCmd::Activate(from, notification);
    HAN_REQUIRE(_skeleton, ZYRStatusChange::NothingToDo);

    // Has to be set before Show3DSkeleton, which fails without a viewpoint.
    _vp3d = GetMain3DViewpoint();
    // A foreign skeleton is not registered, since the human's runtime would then refresh a drawing
    // that does not show its posture.
    if (_humanData && _humanData->skeleton == _skeleton) _humanData->skeletonCommand = this;
    // The human may have been posed while nobody kept the drawing up to date.
    _CreateOrUpdate3DSkeleton();
    Show3DSkeleton(true);
    return status;
}

ZYRStatusChange ZYRHumanSkeleton3DVisuCmd::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    // Comes before _vp3d is reset, for the bag must still be taken out of that viewpoint.
    Hide3DSkeleton();
    // Another command may have registered on the human since; its registration must survive.
    if (_humanData && _humanData->skeletonCommand.Get() == this) _humanData->skeletonCommand.Reset();
    _vp3d.Reset();
    _boneFeatures.clear();
    return ZYRHumanBaseCmd::Desactivate(from, notification);
}

void ZYRHumanSkeleton3DVisuCmd::OnEnd() {
    Desactivate(this, nullptr);
    // Has no effect if Desactivate has just hidden the skeleton; Desactivate returns at once for a
    // command that is not active.
    Hide3DSkeleton();
    _humanMoved.Reset();
    _reps = {};
    _mainRep.Reset();
    _skeleton = nullptr;
    _foreignSkeleton.reset();
    ZYRHumanBaseCmd::OnEnd();
}

void ZYRHumanSkeleton3DVisuCmd::SetHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable) {
    // Dropped before the human changes, so that movements of the previous one can no longer move
    // this drawing. The new subscription replaces it only if there is a movable to listen to.
    _humanMoved.Reset();
    ZYRHumanBaseCmd::SetHuman(occurrence, data, movable);
    if (_humanData && _humanData->valid && _humanData->inst_provider && _humanMovable) {
        _humanMoved = HanMatrixListener::Subscribe(_humanMovable->GetZYRIMovable(),
                                                   std::bind_front(&Self::UpdateSkeletonRepMatrix, this));
    }
}

HRESULT ZYRHumanSkeleton3DVisuCmd::MainViewpointChanged(ZYRViewpoint*) {
    if (!_mainRep || !IsActivated()) return S_FALSE;
    if (_vp3d) _vp3d->RemoveRep(_mainRep);
    _vp3d = GetMain3DViewpoint();
    // A hidden skeleton only notes the new viewpoint; Show3DSkeleton adds the bag to it later.
    if (_vp3d && _shown) _vp3d->AddRep(_mainRep);
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::MainViewpointDestroyed(ZYRViewpoint* viewpoint) {
    if (!_mainRep || !_vp3d) return S_FALSE;
    // _shown is left as it is, so a skeleton that was visible when its viewpoint went away
    // reappears as soon as MainViewpointChanged finds another.
    if (viewpoint == _vp3d) {
        _vp3d->RemoveRep(_mainRep);
        _vp3d.Reset();
    }
    return S_OK;
}

void ZYRHumanSkeleton3DVisuCmd::SetVisuParam(SkeletonView visuParam) {
    if (visuParam == _visuParam) return;
    HAN_TRACE("SetVisuParam(0x%08X)", unsigned(visuParam));
    _visuParam = visuParam;
    // With false, nothing is built before the first drawing exists; Activate will then build it
    // with the new value.
    Rebuild3DSkeleton(false);
}

HRESULT ZYRHumanSkeleton3DVisuCmd::Rebuild3DSkeleton(bool createIfAbsent) {
    // Runs even if there is nothing to rebuild. Paths may hold representations that the new view
    // no longer draws.
    if (ZYRCSO* cso = GetEditorCSO()) cso->Empty();
    if (!_mainRep && !createIfAbsent) return S_FALSE;

    // Read before hiding clears it. Hiding and showing again is also what puts newly built
    // representations into the bag, since building alone does not add them.
    const bool wasShown = _shown;
    Hide3DSkeleton();
    _CreateOrUpdate3DSkeleton();
    if (!_mainRep) return E_UNEXPECTED;
    if (wasShown) Show3DSkeleton(true);
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::Show3DSkeleton(bool create) {
    if (_shown) return S_FALSE;
    HAN_REQUIRE(_skeleton, E_UNEXPECTED);
    if (!_mainRep) {
        if (!create) return S_FALSE;
        _CreateOrUpdate3DSkeleton();
    }
    HAN_REQUIRE(_vp3d, E_UNEXPECTED);

    // UpdateGroup can add representations to the bag while it is hidden, so the bag is emptied and
    // refilled from the lists; otherwise some would be added twice.
    _mainRep->Empty();
    _reps.ForEach([this](SkeletonElement element, ZYR3DBagRep& rep) {
        // Groups that the view reveals on hover start hidden.
        rep.SetShowMode(IsHoverRevealed(_visuParam, element.group) ? ShowMode::Hidden : ShowMode::Shown);
        _mainRep->AddChild(&rep);
    });
    _vp3d->AddRep(_mainRep);
    _shown = true;

    ZYRViewer* viewer = GetViewer();
    HAN_REQUIRE(viewer, E_UNEXPECTED);
    viewer->Draw();
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::Hide3DSkeleton() {
    if (!std::exchange(_shown, false)) return S_FALSE;
    _mainRep->Empty();
    // Emptying the bag has taken the floor target out of it. The reference must go too, because
    // UpdateSkeletonRootMotionFloorRepMatrix adds the target to the bag only when it creates it.
    _floorRep.Reset();
    if (_vp3d) _vp3d->RemoveRep(_mainRep);
    if (ZYRViewer* viewer = GetViewer()) viewer->Draw();
    return _vp3d ? S_OK : S_FALSE;
}

ZYR3DBagRep* ZYRHumanSkeleton3DVisuCmd::GetSkeletonJoint3DRep(const std::string& jointName) const {
    HAN_REQUIRE(_skeleton, nullptr);
    const ZYRRTHumanSkeletonJoint* rtJoint = _skeleton->GetJoint(jointName);
    HAN_REQUIRE(rtJoint, nullptr);
    return GetSkeletonJoint3DRep(rtJoint->GetJointID());
}

// Goes through the virtual UpdateGroup, so a derived command can keep its own objects in step. A
// hidden skeleton is updated as well, but the viewer is redrawn only once, at the end, and only if
// the skeleton is shown.
void ZYRHumanSkeleton3DVisuCmd::UpdateFromSkeleton() {
    for (SkeletonGroup group : kSkeletonGroups) UpdateGroup(group);
    UpdateSkeletonRootMotionFloorRepMatrix();
    if (ZYRViewer* viewer = GetViewer(); viewer && _shown) viewer->Draw();
}

HRESULT ZYRHumanSkeleton3DVisuCmd::UpdateGroup(SkeletonGroup group) {
    std::vector<Ref<ZYR3DBagRep>>& reps = _reps[group];
    if (reps.empty()) return S_FALSE;
    const SkeletonRepBuilder builder = Builder();
    // Representations and elements are matched by index alone. If the skeleton now has another
    // number of elements, the lists have to be rebuilt before they can be updated.
    HAN_REQUIRE(builder.CountOf(group) == std::ssize(reps), E_UNEXPECTED);

    for (SkeletonElement element{group}; Ref<ZYR3DBagRep> & rep : reps) {
        if (!builder.Exists(element)) {
            DropRep(rep);
        } else if (rep) {
            builder.Place(element, *rep);
            Recolor(builder, element, *rep);
        } else {
            rep = builder.Create(element);
            _mainRep->AddChild(rep);
        }
        ++element.index;
    }
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::UpdateSkeletonCyclopEyeRepMatrix() {
    // UpdateGroup gives S_FALSE for a group without representations; here that counts as a
    // failure.
    return UpdateGroup(SkeletonGroup::CyclopEye) == S_OK ? S_OK : E_FAIL;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::UpdateSkeletonRootMotionFloorRepMatrix() {
    if (!IsSwitchSet("FloorRootMotion") || !_shown) return S_FALSE;
    // The target is dropped as soon as root motion stops being computed from the floor or leaves
    // the view, and made again when both hold.
    if (!_skeleton->GetRootMotionComputedFromFloor() || !HasAny(_visuParam, SkeletonView::RootMotion)) {
        DropRep(_floorRep);
        return S_FALSE;
    }
    if (!_floorRep) {
        _floorRep = ZYR3DBagRep::CreateRep();
        _mainRep->AddChild(_floorRep);
    }
    Builder().FillFloorTarget(*_floorRep, ZYRRTHumanPostureServices::getSkinnedMinimumZValue(_humanData));
    return S_OK;
}

HRESULT ZYRHumanSkeleton3DVisuCmd::UpdateSkeletonRepMatrix(const ZYRMathTransformation& placement) {
    if (!_mainRep) return S_FALSE;
    _mainRep->SetMatrix(placement);
    return S_OK;
}

void ZYRHumanSkeleton3DVisuCmd::Recolor(const SkeletonRepBuilder& builder, SkeletonElement element,
                                        ZYR3DBagRep& rep) const {
    rep.SetColorRGBA(builder.ColorOf(element));
    if (element.group != SkeletonGroup::Joints) return;

    // A warning must not be hidden under the selection's colour.
    if (SkeletonRepBuilder::WarningColorOf(*_skeleton->GetJoint(element.index))) {
        rep.SetHighlightMode(false);
        return;
    }
    // Without bone features, this replaces the colour that the builder has just given.
    if (_boneFeatures.empty()) rep.SetColorRGBA(SkeletonRepBuilder::kDefaultColor);
    // This only ever switches the highlight on. A selected joint that lost it to a warning gets it
    // back at the first refresh after the warning has gone.
    if (const ZYRCSO* cso = GetEditorCSO(); cso && !rep.IsHighlighted()) {
        rep.SetHighlightMode(cso->FindElementHolding(GetJointObject(element.index)));
    }
}

ZYRBaseUnknown* ZYRHumanSkeleton3DVisuCmd::GetJointObject(int jointId) const {
    // The representation stands in for any identifier beyond the features, and for all of them
    // when the list is empty. An identifier of -1 fails both lookups and gives null.
    if (jointId >= 0 && jointId < std::ssize(_boneFeatures)) return _boneFeatures[jointId];
    return GetSkeletonJoint3DRep(jointId);
}

// Made afresh for each use, so that it carries the current view, colour and scale. The scale is 1
// without a valid human.
SkeletonRepBuilder ZYRHumanSkeleton3DVisuCmd::Builder() const {
    return {*_skeleton,
            {.view = _visuParam,
             .normalColor = _normalColor,
             .humanScale = _humanData && _humanData->valid ? _humanData->human->humanScale : 1,
             .pickable = IsPickable(),
             .movable = HanPLMServices::isInstantiated(_humanOccurrence)}};
}

void ZYRHumanSkeleton3DVisuCmd::FindBoneFeatures() {
    _boneFeatures.clear();
    // Leaves the list empty, which makes GetJointObject fall back on the representations.
    if (!_humanData || !_humanData->valid || !_humanData->is_reference) return;
    for (const ZYRRTHumanSkeletonJoint* joint : _skeleton->listJointsNoEndsite) {
        _boneFeatures.emplace_back(HanPLMServices::GetBone(_humanData->dataRef->feat.root, joint->GetName()));
    }
}

/// Representations that are still needed keep their identity, for paths may hold them.
void ZYRHumanSkeleton3DVisuCmd::_CreateOrUpdate3DSkeleton() {
    HAN_REQUIRE(_skeleton);
    if (!_mainRep) {
        _mainRep = ZYR3DBagRep::CreateRep();
        _mainRep->SetWorkAid(true);
    }
    FindBoneFeatures();

    const SkeletonRepBuilder builder = Builder();
    for (SkeletonGroup group : kSkeletonGroups) {
        _reps[group].resize(builder.CountOf(group));
        for (SkeletonElement element{group}; Ref<ZYR3DBagRep> & rep : _reps[group]) {
            if (!builder.Exists(element)) {
                DropRep(rep);
            } else if (rep) {
                builder.Fill(element, *rep);
                rep->SetHighlightMode(false);
            } else {
                rep = builder.Create(element);
            }
            ++element.index;
        }
    }
    // Movements reported before the bag existed were ignored by UpdateSkeletonRepMatrix, so the
    // current placement is fetched here.
    if (_humanMovable) UpdateSkeletonRepMatrix(_humanMovable->GetAbsPosition());
}

void ZYRHumanSkeleton3DVisuCmd::DropRep(Ref<ZYR3DBagRep>& rep) {
    // The entry becomes null before the child is removed, while the temporary keeps the
    // representation alive until RemoveChild returns. A null entry is left alone.
    if (rep) _mainRep->RemoveChild(std::exchange(rep, nullptr));
}
