// Makes one element of a skeleton's drawing, or one skinned mesh, answer to the pointer. In a selected path it stands
// for an effector (and then bears the IK member's name), the look-at target, the cyclop eye or the root motion.
#pragma once

#include <optional>

#include "scene/ZYRManipulator.h"
#include "skeleton/SkeletonView.h"

class ZYRHuman3DManipulator : public ZYR3DManipulator {
    ZYR_COMPONENT(ZYRHuman3DManipulator, ZYR3DManipulator);

    static constexpr const char* kLookAtName = "LookAt_manipulator";
    static constexpr const char* kLookAtConstraintName = "LookAt_constraint_manipulator";
    static constexpr const char* kRootMotionName = "RootMotion_manipulator";
    static constexpr const char* kCyclopEyeName = "CyclopEye_manipulator";
    static constexpr const char* kCyclopEyeConstraintName = "CyclopEye_constraint_manipulator";

    /// Without an element it is that of the skinned mesh of that name.
    ZYRHuman3DManipulator(ZYRCommand* father, const ZYRString& name, std::optional<SkeletonElement> element)
        : ZYR3DManipulator(father, name), _element(element) {}

    const std::optional<SkeletonElement>& GetElement() const { return _element; }

    /// The element is in the selection only as the twin of the one that the user picked.
    bool selected_by_symmetry = false;

private:
    std::optional<SkeletonElement> _element;
};
