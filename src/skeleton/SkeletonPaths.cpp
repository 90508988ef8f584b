// From what the pointer touches to the skeleton's elements, and between those and the paths that stand for them.
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Scoped.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "human/skeleton/Skeleton.h"
#include "skeleton/ZYRHuman3DManipulator.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"

std::optional<SkeletonElement> ZYRHumanSkeleton3DManipCmd::ElementOf(ZYRBaseUnknown* object) const {
    if (!object) return std::nullopt;
    if (const auto* manipulator = Cast<ZYRHuman3DManipulator>(object)) {
        return manipulator->GetFather() == this ? manipulator->GetElement() : std::nullopt;
    }
    for (const ZYRRTHumanSkeletonJoint* joint : _skeleton->listJointsNoEndsite) {
        const int id = joint->GetJointID();
        if (object == GetJointObject(id) || object == GetSkeletonJoint3DRep(id))
            return SkeletonElement{SkeletonGroup::Joints, id};
    }
    return std::nullopt;
}

std::optional<SkeletonElement> ZYRHumanSkeleton3DManipCmd::TwinOf(SkeletonElement element) const {
    if (!IsSymmetryActivated()) return std::nullopt;
    if (element.group == SkeletonGroup::Joints) {
        if (const auto* twin = _skeleton->GetJoint(element.index)->GetSymetricJoint())
            return SkeletonElement{element.group, twin->GetJointID()};
    } else if (element.group == SkeletonGroup::Effectors) {
        if (const auto* twin = _skeleton->GetMemberIKSymmetric(_skeleton->GetMemberIK(element.index)))
            return SkeletonElement{element.group, twin->IKID};
    }
    return std::nullopt;
}

/// The joint whose bone lies under that point of the skin, or else its nearest ancestor that is drawn.
std::optional<SkeletonElement> ZYRHumanSkeleton3DManipCmd::JointUnderPointer(ZYRHuman3DManipulator& mesh,
                                                                             const ZYRCallbackEvent& event) const {
    HAN_REQUIRE(_humanMovable && _vp3d && _humanData && _humanData->valid, std::nullopt);
    const int id = HanUIServices::getPickedBoneID(_humanData->human, _humanMovable->GetZYRIMovable(), &mesh,
                                                  Cast<ZYRPickNotification>(event.notification), _vp3d);
    const ZYRRTHumanSkeletonJoint* joint = _skeleton->GetJoint(id);
    if (!joint) return std::nullopt;
    while (!GetSkeletonJoint3DRep(joint->GetJointID()) && joint->GetFather()) joint = joint->GetFather();
    return SkeletonElement{SkeletonGroup::Joints, joint->GetJointID()};
}

/// A constraint stands for what it holds, and the hip for its effector.
SkeletonElement ZYRHumanSkeleton3DManipCmd::Redirect(SkeletonElement picked) const {
    if (picked.group != SkeletonGroup::Joints) return {HandleOf(picked.group), picked.index};
    const ZYRRTHumanCCDIKMember* hip = _skeleton->GetMemberIK("CCD_Hip");
    if (!hip || hip->pEndJoint->GetJointID() != picked.index) return picked;
    const SkeletonElement effector{SkeletonGroup::Effectors, hip->IKID};
    return _manipulators.Find(effector) ? effector : picked;
}

/// Null for an element that nothing can stand for.
Ref<ZYRPathElement> ZYRHumanSkeleton3DManipCmd::PathOf(SkeletonElement element) const {
    ZYRBaseUnknown* leaf =
        element.group == SkeletonGroup::Joints ? GetJointObject(element.index) : _manipulators.Find(element);
    if (!leaf) return nullptr;

    Ref<ZYRPathElement> path = MakeRef<ZYRPathElement>(leaf);
    JointList joints;
    if (element.group == SkeletonGroup::Effectors) {
        const JointList& chain = _skeleton->GetMemberIK(element.index)->GetJoints();
        joints.assign(chain.rbegin(), chain.rend());
    } else if (element.group == SkeletonGroup::LookAt) {
        joints = _skeleton->GetJointsUsedByLookAt();
    }
    for (const ZYRRTHumanSkeletonJoint* joint : joints) path->AddFatherElement(GetJointObject(joint->GetJointID()));
    return path;
}

/// The element's path and, with symmetry, its twin's. The posing section acts on the last joint of a selection but on
/// its first effector, which decides their order.
ZYRPathList ZYRHumanSkeleton3DManipCmd::PathsOf(SkeletonElement element, Marks marks) const {
    ZYRPathList paths;
    for (const std::optional<SkeletonElement> side : {std::optional(element), TwinOf(element)}) {
        const Ref<ZYRPathElement> path = side ? PathOf(*side) : nullptr;
        if (!path) continue;
        paths.push_back(path);
        ZYRHuman3DManipulator* manipulator = _manipulators.Find(*side);
        if (manipulator && marks == Marks::Set) manipulator->selected_by_symmetry = side != element;
    }
    if (element.group == SkeletonGroup::Joints) std::ranges::reverse(paths);
    return paths;
}

/// Takes out of the set those of the added paths that reach a bone of this human through the tree, and gives their
/// joints. With symmetry, a joint and its twin count once. `guard` is raised while the set announces the removal.
std::vector<SkeletonElement> ZYRHumanSkeleton3DManipCmd::TakeTreeBones(ZYRSO& set, const ZYRPathList& added,
                                                                       bool& guard) const {
    std::vector<SkeletonElement> joints;
    for (const ZYRPathElement* path : added) {
        const auto joint =
            path->FindElement("ZYRVendraHumanCategorySkeleton") ? ElementOf(path->GetLeaf()) : std::nullopt;
        if (!joint) continue;
        set.RemoveElement(path, Notify::Later);
        std::erase(joints, TwinOf(*joint));
        joints.push_back(*joint);
    }
    if (!joints.empty()) {
        const ScopedFlag guarded(guard);
        set.DispatchChange();
    }
    return joints;
}
