/*
 * Describes the joints in compact rows, for the centre and the left side only, and expands them
 * into one definition per joint id. Define turns a row into a definition, with angles in radians;
 * BuildTable calls it once for a central joint and twice for a paired one, then adjusts the right
 * copy. JointTable builds the result on first use and hands out the same table from then on. The
 * name functions translate between axes and their text through one array, whose order is tied to
 * the JointAxis enumeration.
 */
#include "human/skeleton/JointTable.h"

#include <algorithm>

namespace {

// Must follow the order of the JointAxis values from MinusZ to Z without gaps, since both lookups
// count from MinusZ. None is the fourth entry.
constexpr std::string_view kAxisNames[] = {"-Z", "-Y", "-X", "", "X", "Y", "Z"};

using enum JointAxis;

/// The flexion, abduction and pronation axes of a central or left joint.
using Axes = PerDegree<JointAxis>;
// The signs decide which way a positive angle goes, and so which way the ranges below are meant.
// The thumb's base differs from the hand only in the sign of its abduction; swapping the two would
// turn its range of -25 to 45 round.
constexpr Axes kTrunk{Y, MinusX, Z};
constexpr Axes kArm{MinusZ, X, Y};
constexpr Axes kHand{MinusX, Z, Y};
constexpr Axes kThumb{MinusX, MinusZ, Y};
constexpr Axes kThigh{MinusY, X, MinusZ};
constexpr Axes kCalf{Y, X, MinusZ};
constexpr Axes kFoot{MinusY, Z, X};
constexpr Axes kToe{Y, Z, X};
// An eye looks up, looks outwards and rolls.
constexpr Axes kEye{MinusY, Z, X};

/// In degrees. An empty range is a degree that the joint lacks.
struct Range {
    double low = 0, high = 0;
};

// The id, not the position in the list, picks the slot in the table, so rows may be reordered. For
// a paired joint, both the id and a paired father are those of the left side. Rows that leave out
// the ranges, as the end sites do, get no degrees of freedom but keep their axes.
struct Row {
    int id;
    std::string_view name, displayName;
    int father;
    Axes axes;
    PerDegree<Range> ranges = {};
};

using namespace JointId;

// clang-format off
constexpr Row kRows[] = {
    //                                                               flexion      abduction    pronation
    {Hips,     "J_Hips",    "Pelvis",          JointId::None, kTrunk, {{-180, 180}, {-180, 180}, {-180, 180}}},
    {Spine1,   "J_Spine1",  "Lower back",      Hips,     kTrunk, {{-20, 40},   {-18, 18},   {-10, 10}}},
    {Spine2,   "J_Spine2",  "Middle back",     Spine1,   kTrunk, {{-15, 30},   {-15, 15},   {-18, 18}}},
    {Spine3,   "J_Spine3",  "Chest",           Spine2,   kTrunk, {{-10, 20},   {-12, 12},   {-22, 22}}},
    {Neck,     "J_Neck",    "Neck",            Spine3,   kTrunk, {{-35, 40},   {-25, 25},   {-35, 35}}},
    {Head,     "J_Head",    "Head",            Neck,     kTrunk, {{-35, 25},   {-18, 18},   {-45, 45}}},

    {Eye,      "Eye",       "eye",             Head,     kEye,   {{-35, 25},   {-35, 35},   {}}},
    {Clavicle, "Clavicle",  "clavicle",        Spine3,   kArm,   {{-20, 25},   {-10, 35},   {}}},
    {UpperArm, "UpperArm",  "upper arm",       Clavicle, kArm,   {{-70, 130},  {-100, 90},  {-140, 100}}},
    {Forearm,  "Forearm",   "forearm",         UpperArm, kArm,   {{0, 145},    {},          {-90, 90}}},
    {Hand,     "Hand",      "hand",            Forearm,  kHand,  {{-70, 80},   {-25, 35},   {}}},
    {Thumb1,   "FingerTh1", "thumb 1",         Hand,     kThumb, {{-35, 40},   {-25, 45},   {-15, 35}}},
    {Thumb2,   "FingerTh2", "thumb 2",         Thumb1,   kHand,  {{-10, 60},   {},          {}}},
    {Thumb3,   "FingerTh3", "thumb 3",         Thumb2,   kHand,  {{-20, 80},   {},          {}}},
    {Index1,   "FingerIn1", "index finger 1",  Hand,     kHand,  {{-25, 90},   {-20, 15},   {}}},
    {Index2,   "FingerIn2", "index finger 2",  Index1,   kHand,  {{0, 105},    {},          {}}},
    {Index3,   "FingerIn3", "index finger 3",  Index2,   kHand,  {{-5, 80},    {},          {}}},
    {Middle1,  "FingerMa1", "middle finger 1", Hand,     kHand,  {{-25, 90},   {-15, 15},   {}}},
    {Middle2,  "FingerMa2", "middle finger 2", Middle1,  kHand,  {{0, 105},    {},          {}}},
    {Middle3,  "FingerMa3", "middle finger 3", Middle2,  kHand,  {{-5, 80},    {},          {}}},
    {Ring1,    "FingerAn1", "ring finger 1",   Hand,     kHand,  {{-25, 90},   {-15, 15},   {}}},
    {Ring2,    "FingerAn2", "ring finger 2",   Ring1,    kHand,  {{0, 105},    {},          {}}},
    {Ring3,    "FingerAn3", "ring finger 3",   Ring2,    kHand,  {{-5, 80},    {},          {}}},
    {Little1,  "FingerAu1", "little finger 1", Hand,     kHand,  {{-25, 90},   {-20, 25},   {}}},
    {Little2,  "FingerAu2", "little finger 2", Little1,  kHand,  {{0, 105},    {},          {}}},
    {Little3,  "FingerAu3", "little finger 3", Little2,  kHand,  {{-5, 80},    {},          {}}},
    {Thigh,    "Thigh",     "thigh",           Hips,     kThigh, {{-30, 125},  {-30, 50},   {-45, 40}}},
    {Calf,     "Calf",      "lower leg",       Thigh,    kCalf,  {{0, 150},    {},          {-15, 15}}},
    {Foot,     "Foot",      "foot",            Calf,     kFoot,  {{-60, 38},   {-25, 20},   {-30, 20}}},
    {Toe,      "Toe",       "toes",            Foot,     kToe,   {{-70, 30},   {},          {}}},

    {HeadTop,     "J_HeadNub",   "Top of the head",   Head,    kTrunk},
    {LineOfSight, "SHeLos",      "Line of sight",     Head,    {MinusZ, MinusY, MinusX}},
    {EyeTip,      "EyeNub",      "pupil",             Eye,     kEye},
    {ThumbTip,    "FingerThNub", "thumb tip",         Thumb3,  kHand},
    {IndexTip,    "FingerInNub", "index finger tip",  Index3,  kHand},
    {MiddleTip,   "FingerMaNub", "middle finger tip", Middle3, kHand},
    {RingTip,     "FingerAnNub", "ring finger tip",   Ring3,   kHand},
    {LittleTip,   "FingerAuNub", "little finger tip", Little3, kHand},
    {ToeTip,      "ToeNub",      "toe tip",           Toe,     kToe},
};
// clang-format on

JointDefinition Define(const Row& row, std::string_view prefix = {}, std::string_view side = {}) {
    JointDefinition joint;
    // A paired row holds the bare name: "Forearm" becomes "L_Forearm" and "R_Forearm". A central
    // row already has its full name and gets no prefix.
    joint.name = std::string(prefix).append(row.name);
    joint.displayName = std::string(side).append(row.displayName);
    joint.father = row.father;
    // Relies on the ids of end sites being numbered from FirstEndSite on. The right copy is judged
    // by the left id too, as both come from the same row.
    joint.endSite = row.id >= FirstEndSite;
    for (const Degree degree : kDegrees) {
        const auto [low, high] = row.ranges[degree];
        // The last value says whether the joint has the degree. The forearm's empty abduction
        // gives 0 < 0, hence false, while its flexion of 0 to 145 gives true.
        joint.degrees[degree] = {row.axes[degree], ToRadians(low), ToRadians(high), low < high};
    }
    return joint;
}

std::vector<JointDefinition> BuildTable() {
    // Sized in full at the start and never grown, so the references to the left and right entries
    // taken below stay valid.
    std::vector<JointDefinition> table(Count);
    for (const Row& row : kRows) {
        if (!IsLeft(row.id)) {
            table[row.id] = Define(row);
            continue;
        }
        JointDefinition& left = table[row.id] = Define(row, "L_", "Left ");
        JointDefinition& right = table[Right(row.id)] = Define(row, "R_", "Right ");
        left.twin = Right(row.id);
        right.twin = row.id;
        // The father may also be a central joint: both clavicles hang from Spine3.
        right.father = Right(row.father);
        // The mirror reverses turns about X and Z, so equal angles give symmetric poses.
        for (const Degree degree : kDegrees) {
            // The ranges are left alone, because they bound the degree's angle and not the turn
            // about the axis. The left forearm flexes about -Z and the right one about Z: 30
            // degrees of flexion is -30 about Z on the left and +30 on the right, while pronation
            // about Y keeps its sign.
            JointAxis& axis = right.degrees[degree].axis;
            if (IndexOf(axis) != IndexOf(Y)) axis = -axis;
        }
    }
    return table;
}

}  // namespace

// MinusZ maps to index 0, and Z to index 6. The value is not checked, so it must be one of the
// enumeration's.
std::string_view NameOf(JointAxis axis) {
    return kAxisNames[int(axis) - int(MinusZ)];
}

// The match is exact, including case: "-X" gives MinusX, but "x" is unknown and gives None.
// Callers cannot tell a bad name from an undefined axis.
JointAxis JointAxisFromName(std::string_view name) {
    const auto found = std::ranges::find(kAxisNames, name);
    return found == std::end(kAxisNames) ? JointAxis::None : JointAxis(int(found - kAxisNames) + int(MinusZ));
}

// A local static is built once, even when threads race for the first call, and does not depend on
// the order in which other files' globals are initialised. The reference stays valid until the
// program's statics are destroyed. Entries are indexed by joint id.
const std::vector<JointDefinition>& JointTable() {
    static const std::vector<JointDefinition> table = BuildTable();
    return table;
}
