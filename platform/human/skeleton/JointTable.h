// The joints of the manikin: names, hierarchy, axes and anatomical ranges. Every figure has the same joints.
//
// In the T-pose the human stands on z = 0 and faces +X, its left arm along +Y, palms down, thumbs forward. A joint's
// rest frame is the human's own, tilted only as far as its bone is off the axis (see RestPose.h). A right frame is the
// mirror image of the left one, with Y reversed to stay right-handed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "math/Vector.h"

/// Joint identifiers, which are also indexes: a father comes before its children, end sites come last. Of the sided
/// joints only the left one is named here; `Right` gives its twin.
namespace JointId {
enum : int {
    Hips,
    Spine1,
    Spine2,
    Spine3,
    Neck,
    Head,

    Eye,
    Clavicle,
    UpperArm,
    Forearm,
    Hand,
    Thumb1,
    Thumb2,
    Thumb3,
    Index1,
    Index2,
    Index3,
    Middle1,
    Middle2,
    Middle3,
    Ring1,
    Ring2,
    Ring3,
    Little1,
    Little2,
    Little3,
    Thigh,
    Calf,
    Foot,
    Toe,
    SidedCount = Toe + 1 - Eye,

    FirstEndSite = Eye + 2 * SidedCount,
    HeadTop = FirstEndSite,
    /// Between the eyes, fixed to the head.
    LineOfSight,

    EyeTip,
    ThumbTip,
    IndexTip,
    MiddleTip,
    RingTip,
    LittleTip,
    ToeTip,
    SidedEndSiteCount = ToeTip + 1 - EyeTip,

    Count = EyeTip + 2 * SidedEndSiteCount,
    None = -1,
};

constexpr bool IsLeft(int id) {
    return (id >= Eye && id <= Toe) || (id >= EyeTip && id <= ToeTip);
}

/// The twin of a left joint; any other joint itself.
constexpr int Right(int id) {
    return !IsLeft(id) ? id : id + (id < FirstEndSite ? SidedCount : SidedEndSiteCount);
}
}  // namespace JointId

/// A signed axis of a joint's frame.
enum class JointAxis { MinusZ = -3, MinusY, MinusX, None, X, Y, Z };

constexpr JointAxis operator-(JointAxis axis) {
    return JointAxis(-int(axis));
}
/// 1, or -1 for a negated axis; 0 for none.
constexpr int SignOf(JointAxis axis) {
    return (axis > JointAxis::None) - (axis < JointAxis::None);
}
/// 0 for X, 1 for Y, 2 for Z; -1 for none.
constexpr int IndexOf(JointAxis axis) {
    return int(axis) * SignOf(axis) - 1;
}
constexpr ZYRMathVector VectorOf(JointAxis axis) {
    ZYRMathVector vector;
    if (axis != JointAxis::None) vector[IndexOf(axis)] = SignOf(axis);
    return vector;
}
/// "X", "-X", "Y", "-Y", "Z" or "-Z"; empty for none.
std::string_view NameOf(JointAxis axis);
/// None for any other text.
JointAxis JointAxisFromName(std::string_view name);

/// The three ways in which a joint turns: flexion and abduction swing its bone, pronation twists it.
enum class Degree { Flexion, Abduction, Pronation };
inline constexpr Degree kDegrees[] = {Degree::Flexion, Degree::Abduction, Degree::Pronation};

/// One value for each degree.
template <class T>
struct PerDegree {
    T flexion{}, abduction{}, pronation{};

    constexpr T& operator[](Degree degree) {
        return degree == Degree::Flexion ? flexion : degree == Degree::Abduction ? abduction : pronation;
    }
    constexpr const T& operator[](Degree degree) const {
        return degree == Degree::Flexion ? flexion : degree == Degree::Abduction ? abduction : pronation;
    }
    constexpr bool operator==(const PerDegree&) const = default;
};

struct DegreeDefinition {
    /// A positive angle turns the joint right-handed about this axis.
    JointAxis axis = JointAxis::None;
    /// The range of that angle in radians, with low <= 0 <= high.
    double low = 0, high = 0;
    /// False for a degree that the joint lacks.
    bool free = false;
};

struct JointDefinition {
    std::string name;
    std::string displayName;
    int father = JointId::None;
    /// The same joint on the other side.
    int twin = JointId::None;
    /// The far end of a last bone; it never turns.
    bool endSite = false;
    PerDegree<DegreeDefinition> degrees;
};

/// The definition of every joint, by identifier.
const std::vector<JointDefinition>& JointTable();
