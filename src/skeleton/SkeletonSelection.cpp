// How clicks on the skeleton, and bones chosen in the tree, become the editor's selection.
#include "core/Scoped.h"
#include "human/skeleton/Skeleton.h"
#include "panels/HanDevice.h"
#include "scene/HanVisuServices.h"
#include "skeleton/ZYRHuman3DManipulator.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"

/// `picked` is nothing for a point of the skin that belongs to no bone.
void ZYRHumanSkeleton3DManipCmd::OnClicked(std::optional<SkeletonElement> picked, bool onSkin) {
    const Ref<ZYRCSO> pCSO = GetEditorCSO();
    const Ref<ZYRPSO> pPSO = GetEditorPSO();
    HAN_REQUIRE(pCSO && pPSO);

    // A click that picks nothing leaves the selection's content alone; the announcement and the
    // emptying of the PSO below still take place.
    if (picked) {
        const SkeletonElement element = Redirect(*picked);
        // A click on the skin counts as one on a joint even if Redirect leads to an element of
        // another group, so it may toggle, and it clears the IK elements where joints would.
        const bool asJoint = onSkin || element.group == SkeletonGroup::Joints;
        if (asJoint && IsMultiSelecting()) {
            RemoveSelectedIKFromCSO();
            Toggle(element);
        } else {
            ReplaceSelection(asJoint);
            for (ZYRPathElement* path : PathsOf(element, Marks::Set)) pCSO->AddElement(path, Notify::Later);
        }
        // Remembered before the change is announced, so that UpdateSkeletonLookAtInCSO renews the
        // path only once the skeleton's type differs from the one selected here.
        if (element.group == SkeletonGroup::LookAt) _selectedLookAtType = _skeleton->lookAtType;
    }
    pCSO->DispatchChange();
    pPSO->Empty();
}

// Control is read at the moment of the call. In a view with ProportionJoints it has no effect, and
// each click goes through ReplaceSelection instead.
bool ZYRHumanSkeleton3DManipCmd::IsMultiSelecting() const {
    return HasAny(_behavior, ManipBehavior::MultiSelection) &&
           !HasAny(GetVisuParam(), SkeletonView::ProportionJoints) && HanDevice::IsPressed(ZYRKey::Control);
}

// The first flag that is set wins. With neither, a joint still drives out the selected IK
// elements, whereas a click on an effector adds to whatever is selected.
void ZYRHumanSkeleton3DManipCmd::ReplaceSelection(bool forJoint) {
    if (HasAny(_behavior, ManipBehavior::ReplaceSelection)) {
        GetEditorCSO()->Empty();
    } else if (HasAny(_behavior, ManipBehavior::ReplaceSkeletonSelection)) {
        RemoveAllSkeletonRepFromCSO();
    } else if (forJoint) {
        RemoveSelectedIKFromCSO();
    }
}

/// The caller announces the change.
void ZYRHumanSkeleton3DManipCmd::Toggle(SkeletonElement element) {
    ZYRCSO& cso = *GetEditorCSO();
    // Each path is decided on its own: if there are two and only one is selected, that one leaves
    // and the other comes in.
    for (ZYRPathElement* path : PathsOf(element, Marks::Set)) {
        // The search goes by the leaf, and what is removed is the path found, which need not be
        // the same object as the one from PathsOf.
        if (const ZYRPathElement* selected = cso.FindElementHolding(path->GetLeaf())) {
            cso.RemoveElement(selected, Notify::Later);
        } else {
            cso.AddElement(path, Notify::Later);
        }
    }
}

void ZYRHumanSkeleton3DManipCmd::RemoveAllSkeletonRepFromCSO() {
    ZYRCSO* cso = GetEditorCSO();
    HAN_REQUIRE(cso);
    for (const ZYRPathElement* path : cso->GetElements()) {
        if (RepIsInSkeletonBagrep(Cast<ZYR3DBagRep>(path->GetLeaf()))) cso->RemoveElement(path, Notify::Later);
    }
    cso->DispatchChange();
}

void ZYRHumanSkeleton3DManipCmd::RemoveSelectedIKFromCSO() {
    ZYRCSO* cso = GetEditorCSO();
    HAN_REQUIRE(cso);
    for (const ZYRPathElement* path : cso->GetElements()) {
        const std::optional<SkeletonElement> element = ElementOf(path->GetLeaf());
        // Paths that are no skeleton element stay, as do joints and the cyclop eye. With a joint,
        // an effector and the cyclop eye's constraint selected, only the joint remains.
        if (element && element->group != SkeletonGroup::Joints && element->group != SkeletonGroup::CyclopEye)
            cso->RemoveElement(path, Notify::Later);
    }
    cso->DispatchChange();
}

void ZYRHumanSkeleton3DManipCmd::RefreshCSOWithSymmetry() {
    // A command that has ended, as a footer may still hold it, has no skeleton and nothing of it is selected.
    if (!_skeleton) return;
    ZYRCSO* pCSO = GetEditorCSO();
    HAN_REQUIRE(pCSO);

    ZYRPathList renewed;
    bool changed = false;
    for (const Ref<ZYRPathElement>& path : pCSO->GetElements()) {
        const std::optional<SkeletonElement> element = ElementOf(path->GetLeaf());
        if (!element) continue;
        // A joint chosen in the tree may have no handle in the view: it keeps its place, alone.
        const ZYRHuman3DManipulator* manipulator = _manipulators.Find(*element);
        if (!manipulator) {
            renewed.push_back(path);
            continue;
        }

        const std::optional<SkeletonElement> twin = TwinOf(*element);
        const Ref<ZYRPathElement> twinPath = twin ? PathOf(*twin) : nullptr;
        // An element that came in only as a twin goes when symmetry is off; the one the user
        // picked bears no mark and stays.
        if (manipulator->selected_by_symmetry && !IsSymmetryActivated()) {
            changed = true;
        } else if (twinPath && !pCSO->FindElementHolding(twinPath->GetLeaf())) {
            // The lone element is replaced by all its paths. Once both twins are selected, each
            // falls to the last branch and is kept once, so neither is listed twice.
            const ZYRPathList pair = PathsOf(*element, Marks::Set);
            renewed.insert(renewed.end(), pair.begin(), pair.end());
            changed = true;
        } else {
            renewed.push_back(path);
        }
    }
    // Leaving here spares the listeners an announcement when the selection already agrees with the
    // symmetry.
    if (!changed) return;

    // Nothing is announced until the refill is done. ShowAsUnselected then finds the kept elements
    // selected and leaves their highlight and symmetry mark as they are.
    pCSO->Empty(Notify::Later);
    for (ZYRPathElement* path : renewed) pCSO->AddElement(path, Notify::Later);
    pCSO->DispatchChange();
}

HRESULT ZYRHumanSkeleton3DManipCmd::UpdateSkeletonLookAtInCSO() {
    ZYRCSO* cso = GetEditorCSO();
    HAN_REQUIRE(_skeleton && cso, E_UNEXPECTED);
    // With an empty selection the remembered type is not updated, so a later call can still notice
    // the difference.
    if (_selectedLookAtType == _skeleton->lookAtType || cso->IsEmpty()) return S_FALSE;
    _selectedLookAtType = _skeleton->lookAtType;

    const Ref<ZYRPathElement> path = PathOf({SkeletonGroup::LookAt});
    const ZYRPathElement* selected = path ? cso->FindElementHolding(path->GetLeaf()) : nullptr;
    if (!selected) return S_FALSE;

    // While this flag is up, _OnCSOChanged still redraws the highlight but does not call the
    // subscribers, since to them the look-at was selected all along. The flag must outlive the
    // AddElement below, which announces the removal and the addition together.
    const ScopedFlag renewing(_renewingLookAt);
    cso->RemoveElement(selected, Notify::Later);
    cso->AddElement(path);
    return S_OK;
}

void ZYRHumanSkeleton3DManipCmd::_OnCSOChanged(const ZYRCallbackEvent& event) {
    auto* change = Cast<ZYRCSOChangeNotification>(event.notification);
    if (!_enabled || _ignoreSelection || !change) return;
    ZYRCSO& cso = *GetEditorCSO();

    // Done before the tree bones are looked at, because both ways out of this method need the
    // removed elements shown as unselected.
    ShowAsUnselected(change->removed);
    const std::vector<SkeletonElement> treeBones = TakeTreeBones(cso, change->added, _ignoreSelection);
    if (treeBones.empty()) {
        ShowAsSelected(change->added);
        if (!_renewingLookAt) DispatchCallbacks(this, *change);
        HanVisuServices::ViewerDrawForce(GetViewer());
        return;
    }
    // Bones from the tree are exchanged for the handles in the view, and a bone without a
    // manipulator is passed over. Announcing the exchange leads back into this method, and a pass
    // without tree bones does the highlighting and calls the subscribers.
    for (SkeletonElement joint : treeBones) {
        const SkeletonElement shown = WithCube(joint);
        if (_manipulators.Find(shown)) Toggle(shown);
    }
    cso.DispatchChange();
}

/// While only the proportion joints have cubes, a bone chosen in the tree stands for the nearest of its fathers that
/// has its proportions, as a finger does for the hand.
SkeletonElement ZYRHumanSkeleton3DManipCmd::WithCube(SkeletonElement joint) const {
    if (joint.group != SkeletonGroup::Joints || !HasAny(GetVisuParam(), SkeletonView::ProportionJoints)) return joint;
    const ZYRRTHumanSkeletonJoint* bone = _skeleton->GetJoint(joint.index);
    while (bone && !bone->hasProportion) bone = bone->GetFather();
    // If the index has no joint, or no father has proportions, the joint comes back unchanged and
    // the caller checks whether it has a manipulator.
    return bone ? SkeletonElement{SkeletonGroup::Joints, bone->GetJointID()} : joint;
}

void ZYRHumanSkeleton3DManipCmd::ShowAsSelected(const ZYRPathList& paths) {
    ForEachRepOf(paths, [this](SkeletonElement element, ZYR3DBagRep& rep, ZYRBaseUnknown*) {
        rep.SetHighlightMode(true);
        // An element that is hidden until hovered must stay visible for as long as it is selected,
        // even after the pointer has left it.
        if (WaitsForPointer(element, rep)) rep.SetShowMode(ShowMode::Shown);
    });
}

void ZYRHumanSkeleton3DManipCmd::ShowAsUnselected(const ZYRPathList& paths) {
    ForEachRepOf(paths, [this](SkeletonElement element, ZYR3DBagRep& rep, const ZYRBaseUnknown* object) {
        if (GetEditorCSO()->FindElementHolding(object)) return;  // Another path still selects it.
        rep.SetHighlightMode(false);
        // A mark left behind would make RefreshCSOWithSymmetry drop the element after the user had
        // picked it directly.
        if (ZYRHuman3DManipulator* manipulator = _manipulators.Find(element)) manipulator->selected_by_symmetry = false;

        // Something the PSO still holds loses its highlight but stays visible.
        if (GetEditorPSO()->FindElementHolding(object)) return;
        if (element.group == SkeletonGroup::Joints) {
            SetRevealedBy(element.index, ShowMode::Hidden);
        } else if (WaitsForPointer(element, rep)) {
            rep.SetShowMode(ShowMode::Hidden);
        }
    });
}
