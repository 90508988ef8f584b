// What is drawn of a skeleton, how it answers the pointer, and the identifiers of its representations.
#pragma once

#include <cstdint>

/// The visualisation parameter: the groups to draw, and which of them wait for the pointer.
enum class SkeletonView : std::uint32_t {
    None = 0,
    Bones = 0x1,
    /// Cubes on the bones whose proportions can be edited; only without Bones.
    ProportionJoints = 0x2,
    /// With its floor target.
    RootMotion = 0x4,
    Effectors = 0x8,
    IKConstraints = 0x10,
    LookAt = 0x20,
    LookAtConstraint = 0x40,
    CyclopEye = 0x80,
    CyclopEyeConstraint = 0x100,
    /// Groups are hidden until hovered or selected, except those named with KeptShown.
    RevealOnHover = 0x8000,

    Joints = Bones | ProportionJoints,
    Constraints = IKConstraints | LookAtConstraint | CyclopEyeConstraint,

    /// Everything that posing uses, always shown.
    Posing = 0x1FD,
    /// The same, but the bones wait for the pointer.
    PosingBonesOnHover = 0xFC81FD,
    /// The same, but all except the constraints wait for the pointer.
    PosingAllOnHover = 0x15081FD,
};

constexpr SkeletonView operator|(SkeletonView a, SkeletonView b) {
    return SkeletonView(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasAny(SkeletonView view, SkeletonView bits) {
    return (std::uint32_t(view) & std::uint32_t(bits)) != 0;
}
/// The bits that exempt `groups` from RevealOnHover.
constexpr SkeletonView KeptShown(SkeletonView groups) {
    return SkeletonView(std::uint32_t(groups) << 16);
}

enum class ManipBehavior : std::uint32_t {
    None = 0,
    /// A click empties the selection first.
    ReplaceSelection = 0x1,
    /// Without ReplaceSelection: a click drops only the joint representations from the selection.
    ReplaceSkeletonSelection = 0x2,
    /// Ctrl and a click add a joint to the selection, or take it out.
    MultiSelection = 0x10,
    /// While the human's symmetry is on, an element brings its twin along.
    Symmetry = 0x100,
    /// The skin does not answer the pointer.
    NoMeshes = 0x10000,

    Default = ReplaceSelection | MultiSelection | Symmetry,
};

constexpr ManipBehavior operator|(ManipBehavior a, ManipBehavior b) {
    return ManipBehavior(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasAny(ManipBehavior behavior, ManipBehavior bits) {
    return (std::uint32_t(behavior) & std::uint32_t(bits)) != 0;
}

/// A joint's representation bears the joint's identifier; the others bear these.
namespace SkeletonRepId {
enum : int {
    FirstEffector = 500,      ///< Plus the member's IKID.
    FirstIKConstraint = 600,  ///< Plus the member's IKID.
    LookAt = 1000,
    LookAtConstraint = 1001,
    RootMotion = 1050,  ///< Plus the identifier of the root-motion child, a joint's or CyclopEye.
    RootMotionFloor = 1051,
    CyclopEye = 1250,
    CyclopEyeConstraint = 1251,
};
}

/// The kinds of element that are drawn, in the order of drawing. Constraints follow what they hold.
enum class SkeletonGroup {
    Joints,
    RootMotion,
    Effectors,
    IKConstraints,
    LookAt,
    LookAtConstraint,
    CyclopEye,
    CyclopEyeConstraint
};

inline constexpr SkeletonGroup kSkeletonGroups[] = {SkeletonGroup::Joints,    SkeletonGroup::RootMotion,
                                                    SkeletonGroup::Effectors, SkeletonGroup::IKConstraints,
                                                    SkeletonGroup::LookAt,    SkeletonGroup::LookAtConstraint,
                                                    SkeletonGroup::CyclopEye, SkeletonGroup::CyclopEyeConstraint};

/// The bits of the visualisation parameter that ask for a group.
constexpr SkeletonView BitsOf(SkeletonGroup group) {
    return group == SkeletonGroup::Joints ? SkeletonView::Joints : SkeletonView(2u << int(group));
}

/// The group of what a group of constraints holds; any other group itself.
constexpr SkeletonGroup HandleOf(SkeletonGroup group) {
    return HasAny(SkeletonView::Constraints, BitsOf(group)) ? SkeletonGroup(int(group) - 1) : group;
}

/// Whether a group is drawn, but only while it is hovered or selected.
constexpr bool IsHoverRevealed(SkeletonView view, SkeletonGroup group) {
    const auto drawn = SkeletonView(std::uint32_t(view) & std::uint32_t(BitsOf(group)));
    return HasAny(view, SkeletonView::RevealOnHover) && drawn != SkeletonView::None && !HasAny(view, KeptShown(drawn));
}

/// One thing that is drawn: a joint of `listJointsNoEndsite`, a member of `listIKMember`, or the only one of its group.
struct SkeletonElement {
    SkeletonGroup group = SkeletonGroup::Joints;
    int index = 0;

    bool operator==(const SkeletonElement&) const = default;
};
