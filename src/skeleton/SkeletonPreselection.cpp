// What the pointer preselects on the skeleton, and the groups that show only while hovered or selected.
#include <algorithm>

#include "human/skeleton/Skeleton.h"
#include "scene/HanVisuServices.h"
#include "skeleton/ZYRHuman3DManipulator.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"

// Redirect comes first, so hovering the hip joint preselects its effector when that has a
// manipulator; PathsOf then adds the twin. Marks::Keep leaves the symmetry marks of the selection
// alone. The additions are announced together by the single dispatch.
void ZYRHumanSkeleton3DManipCmd::Preselect(SkeletonElement hovered) {
    ZYRPSO* pPSO = GetEditorPSO();
    HAN_REQUIRE(pPSO);
    for (ZYRPathElement* path : PathsOf(Redirect(hovered), Marks::Keep)) pPSO->AddElement(path, Notify::Later);
    pPSO->DispatchChange();
}

// The paths are worked out again and not remembered, so they match what Preselect added as long as
// Redirect and the symmetry still give the same answer.
void ZYRHumanSkeleton3DManipCmd::Unpreselect(SkeletonElement hovered) {
    ZYRPSO* pPSO = GetEditorPSO();
    HAN_REQUIRE(pPSO);
    for (const ZYRPathElement* path : PathsOf(Redirect(hovered), Marks::Keep)) pPSO->RemoveElement(path, Notify::Later);
    pPSO->DispatchChange();
}

/// `joint` is nothing once the pointer has left the skin.
void ZYRHumanSkeleton3DManipCmd::OnSkinHovered(std::optional<SkeletonElement> joint) {
    // The new joint is stored before anything is announced. Going from joint 5 to joint 7 removes
    // the paths of 5 and then adds those of 7; leaving the skin only removes. Staying on one joint
    // skips the removal.
    const std::optional<SkeletonElement> previous = std::exchange(_jointUnderSkin, joint);
    if (previous && previous != joint) Unpreselect(*previous);
    if (joint) Preselect(*joint);
}

void ZYRHumanSkeleton3DManipCmd::_OnPSOChanged(const ZYRCallbackEvent& event) {
    // TakeTreeBones raises _ignorePreselection while it announces its removal, which keeps that
    // announcement from being handled here as a change by the pointer.
    if (!_enabled || _ignorePreselection) return;
    ZYRPSO& pso = *GetEditorPSO();

    if (const auto* addition = Cast<ZYRAddElements>(event.notification)) {
        const std::vector<SkeletonElement> treeBones = TakeTreeBones(pso, addition->elements, _ignorePreselection);
        if (treeBones.empty()) {
            ForEachRepOf(addition->elements, [](SkeletonElement, ZYRRep& rep, ZYRBaseUnknown*) {
                rep.SetColorRGBA(kPreselectedElementColor);
            });
        }
        // Bones hovered in the tree were taken out of the set and go back in as the paths used in
        // the viewer, provided the joint has a manipulator. They are coloured when that addition
        // is announced in turn.
        for (SkeletonElement joint : treeBones) {
            if (!_manipulators.Find(joint)) continue;
            for (ZYRPathElement* path : PathsOf(joint, Marks::Keep)) pso.AddElement(path, Notify::Later);
        }
        pso.DispatchChange();
    } else if (const auto* removal = Cast<ZYRRemoveElements>(event.notification)) {
        const SkeletonRepBuilder builder = Builder();
        ForEachRepOf(removal->elements, [&](SkeletonElement element, ZYRRep& rep, ZYRBaseUnknown*) {
            // The colour is computed afresh, so a constraint or a joint out of its limits gets its
            // current colour back.
            rep.SetColorRGBA(builder.ColorOf(element));
        });
    }
    _PSO_UpdateRepOnMouseOver();
    HanVisuServices::ViewerDrawForce(GetViewer());
}

void ZYRHumanSkeleton3DManipCmd::_PSO_UpdateRepOnMouseOver() {
    if (!HasAny(GetVisuParam(), SkeletonView::RevealOnHover)) return;
    const auto isSelected = [this](int jointId) { return GetEditorCSO()->FindElementHolding(GetJointObject(jointId)); };

    // Hiding has to come before showing, or the elements hovered now would be hidden again. The
    // cyclop eye is left out because JointsRevealing gives it no joint, and none_of over an empty
    // list is true, which would hide it each time.
    _reps.ForEach([&](SkeletonElement element, ZYRRep& rep) {
        if (rep.IsHidden() || element.group == SkeletonGroup::CyclopEye ||
            !IsHoverRevealed(GetVisuParam(), element.group))
            return;
        if (std::ranges::none_of(JointsRevealing(element), isSelected)) rep.SetShowMode(ShowMode::Hidden);
    });

    for (const ZYRPathElement* path : GetEditorPSO()->GetElements()) {
        const std::optional<SkeletonElement> element = ElementOf(path->GetLeaf());
        if (!element) continue;
        // A hovered joint shows all that depends on it, whereas any other hovered element shows
        // only itself.
        if (element->group == SkeletonGroup::Joints) {
            SetRevealedBy(element->index, ShowMode::Shown);
        } else if (ZYRRep* rep = GetRep(*element)) {
            rep->SetShowMode(ShowMode::Shown);
        }
    }
}

/// The joints that bring an element into view when one of them is hovered or selected.
std::vector<int> ZYRHumanSkeleton3DManipCmd::JointsRevealing(SkeletonElement element) const {
    std::vector<int> ids;
    switch (element.group) {
        case SkeletonGroup::Joints:
            return {element.index};
        case SkeletonGroup::RootMotion:
            // When the root motion hangs from the cyclop eye there is no joint to name, so the
            // list stays empty and only hovering the root motion itself shows it.
            if (const int child = _skeleton->GetRootMotionChildID(); child != RootMotion::CyclopEye)
                ids.push_back(child);
            break;
        case SkeletonGroup::Effectors:
        case SkeletonGroup::IKConstraints:
            return {_skeleton->GetMemberIK(element.index)->pEndJoint->GetJointID()};
        case SkeletonGroup::LookAt:
        case SkeletonGroup::LookAtConstraint:
        case SkeletonGroup::CyclopEyeConstraint:
            for (const ZYRRTHumanSkeletonJoint* joint : _skeleton->GetJointsUsedByLookAt())
                ids.push_back(joint->GetJointID());
            break;
        case SkeletonGroup::CyclopEye:
            break;
    }
    return ids;
}

/// Shows or hides all that waits for the pointer to come over that joint.
void ZYRHumanSkeleton3DManipCmd::SetRevealedBy(int jointId, ShowMode mode) {
    // Searches the representations backwards, asking each which joints reveal it, so the rules
    // stay in JointsRevealing alone.
    _reps.ForEach([&](SkeletonElement element, ZYRRep& rep) {
        if (IsHoverRevealed(GetVisuParam(), element.group) && std::ranges::count(JointsRevealing(element), jointId) > 0)
            rep.SetShowMode(mode);
    });
}

/// Whether selecting an element shows it, and unselecting hides it. While the effectors or their constraints wait for
/// the pointer, so does every handle with a higher identifier.
bool ZYRHumanSkeleton3DManipCmd::WaitsForPointer(SkeletonElement element, const ZYRRep& rep) const {
    const auto waits = [this](SkeletonGroup group) { return IsHoverRevealed(GetVisuParam(), group); };
    const int id = rep.GetRepId();
    // IdOf adds the child's identifier to that of the root motion, so this first test holds for a
    // root motion only when the added part is 0. The other two go by identifier and not by group.
    return (waits(element.group) && (element.group != SkeletonGroup::RootMotion || id == SkeletonRepId::RootMotion)) ||
           (id >= SkeletonRepId::FirstIKConstraint && waits(SkeletonGroup::IKConstraints)) ||
           (id >= SkeletonRepId::FirstEffector && waits(SkeletonGroup::Effectors));
}
