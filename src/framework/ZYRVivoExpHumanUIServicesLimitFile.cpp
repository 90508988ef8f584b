// The generation of a skeleton's joint-limit file, and the reader of such files.
#include <algorithm>
#include <cstdio>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/runtime/PostureServices.h"
#include "human/skeleton/LimitFile.h"
#include "human/skeleton/Skeleton.h"

namespace {

using Joint = ZYRRTHumanSkeletonJoint;

/// Radians, or the length of a difference of unit vectors.
constexpr double kTolerance = 0.01;
// About -1.571 to 2.071 radians, or -90 to 118.6 degrees. A degree that a pass defines starts from
// this range until a retargeting table replaces it.
constexpr double kDefaultMinimum = -ZYRPIBY2, kDefaultMaximum = ZYRPIBY2 + 0.5;

/// Stores what `convert` makes of a switch. When it is missing or makes nothing, that is reported.
template <class Target, class Convert>
bool ReadSwitch(const char* name, Target& target, Convert convert) {
    if (const char* text = ZYRGetEnv(name)) {
        // A converter returns an optional or a pointer, and both test false when there is nothing.
        // An optional that holds 0 tests true, so a switch of "0" is a valid value. The target is
        // written on success only.
        if (const auto value = convert(text)) {
            if constexpr (std::is_pointer_v<Target>) {
                target = value;
            } else {
                target = *value;
            }
            return true;
        }
    }
    return HAN_FAIL(FormatText("The switch %s is missing or wrong", name).c_str());
}

bool ReadText(const char* name, std::string& target) {
    return ReadSwitch(name, target, [](const char* text) { return std::optional<std::string>(text); });
}

bool ReadJoint(const char* name, const ZYRRTHumanSkeleton& skeleton, Joint*& target) {
    return ReadSwitch(name, target, [&](const char* text) { return skeleton.GetJoint(text); });
}

bool ReadLandmarks(ZYRRTHumanSkeleton& skeleton) {
    SkeletonLandmarks& landmarks = skeleton.landmarks;
    Joint *root = nullptr, *leftEye = nullptr;
    if (!ReadText("ZYRHumanSKELETON_LEFT_SIDE_TAG_BONE", landmarks.leftSideTag) ||
        !ReadText("ZYRHumanSKELETON_RIGHT_SIDE_TAG_BONE", landmarks.rightSideTag) ||
        !ReadText("ZYRHumanSKELETON_FRONT_DIR", landmarks.frontDirection) ||
        !ReadText("ZYRHumanSKELETON_UP_DIR", landmarks.upDirection) ||
        !ReadJoint("ZYRHumanSKELETON_LOWEST_BONE", skeleton, skeleton.lowestBone) ||
        !ReadJoint("ZYRHumanSKELETON_HIGHEST_BONE", skeleton, skeleton.highestBone) ||
        !ReadSwitch("ZYRHumanSKELETON_OFFSET", landmarks.skeletonOffset, ParseDouble) ||
        !ReadSwitch("ZYRHumanFOOT_OFFSET", landmarks.footOffset, ParseDouble) ||
        !ReadSwitch("ZYRHumanSKELETON_GENDER", skeleton.female, ParseInt) ||
        !ReadJoint("ZYRHumanSKELETON_ROOT_ID", skeleton, root))
        return false;
    skeleton.rootJointID = root->GetJointID();

    if (!ReadJoint("ZYRHumanSKELETON_LEFT_EYE_BONE", skeleton, leftEye)) return false;
    // Only the left eye is named by a switch. The right one is its symmetric joint, and a skeleton
    // without that pairing ends the generation.
    Joint* rightEye = leftEye->GetSymetricJoint();
    HAN_REQUIRE(rightEye, false);
    // An index of 0 or more is also how DefinePronation recognises an eye, so it has to be set
    // before the passes run.
    leftEye->sightIndex = 0;
    rightEye->sightIndex = 1;
    skeleton.eyesJointsForLookAt = {leftEye, rightEye};
    return true;
}

/// The left joints from which on a limb flexes another way than forwards.
struct Limbs {
    bool Read(const ZYRRTHumanSkeleton& skeleton) {
        Joint* unused = nullptr;
        return ReadJoint("ZYRHumanSKELETON_LEFT_HAND_BONE", skeleton, hand) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_FOOT_BONE", skeleton, foot) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_COLLAR_BONE", skeleton, unused) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_ARM_BONE", skeleton, unused) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_FOREARM_BONE", skeleton, unused) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_THUMB_BONE", skeleton, thumb) &&
               ReadJoint("ZYRHumanSKELETON_LEFT_LEG_BONE", skeleton, leg);
    }

    Joint *hand = nullptr, *foot = nullptr, *thumb = nullptr, *leg = nullptr;
};

/// From a joint to the mean of its children; it has some.
ZYRMathVector BoneOf(const Joint& joint) {
    // With the joint at height 5 and children at 10 and 20, the mean is 15 and the bone is 10
    // long, upwards. The division is why callers check for children first.
    ZYRMathVector sum;
    for (const Joint* child : joint.GetChildren()) sum += child->GetJointWMatrix().GetVector();
    return sum / double(joint.GetChildren().size()) - joint.GetJointWMatrix().GetVector();
}

/// Gives a degree the default limits, and the axis of the joint's frame that is nearest to `direction`; when no one
/// axis is, it keeps its own.
void Define(Joint& joint, Degree degree, const ZYRMathVector& direction) {
    using enum JointAxis;
    const ZYRMathTransformation frame = joint.GetJointWMatrix();
    const auto angleTo = [&](JointAxis axis) { return AngleBetween(direction, frame * VectorOf(axis)); };
    std::array axes{X, Y, Z, MinusX, MinusY, MinusZ};
    // Once sorted by angle, the two best candidates come first. A direction halfway between X and
    // Y is 45 degrees from both, so the strict comparison fails and the axis stays, while the
    // limits below are reset all the same.
    std::ranges::sort(axes, {}, angleTo);
    if (angleTo(axes[0]) < angleTo(axes[1])) joint.SetAxis(degree, axes[0]);
    joint.GetJointLimits()->minimum[degree] = kDefaultMinimum;
    joint.GetJointLimits()->maximum[degree] = kDefaultMaximum;
}

std::string AxisName(const Joint& joint, Degree degree) {
    return std::string(joint.GetAxisName(degree));
}

/// Gives the joints of a skeleton their axes, one degree after the other.
class AxisPasses {
public:
    AxisPasses(ZYRRTHumanSkeleton& skeleton, bool fromScratch)
        : _skeleton(skeleton),
          _fromScratch(fromScratch),
          _front(VectorOf(JointAxisFromName(skeleton.landmarks.frontDirection))),
          _up(VectorOf(JointAxisFromName(skeleton.landmarks.upDirection))) {}

    /// False when the generation has to end.
    bool Run() const {
        HAN_REQUIRE(_front.Norm() > 0 && _up.Norm() > 0, false);
        // Pronation goes first because the flexion pass checks its result against it, and
        // abduction is the cross product of the two.
        for (Joint* joint : JointsLacking(Degree::Pronation)) DefinePronation(*joint);

        Limbs limbs;
        if (!limbs.Read(_skeleton)) return false;
        for (Joint* current : JointsLacking(Degree::Flexion)) {
            // BoneOf divides by the number of children, so a joint without any ends the generation
            // here, whereas the pronation pass just skips it.
            HAN_REQUIRE(!current->GetChildren().empty(), false);
            DefineFlexion(*current, limbs);
        }
        for (Joint* joint : JointsLacking(Degree::Abduction)) DefineAbduction(*joint);
        return true;
    }

private:
    /// End sites have no bone to go by, so starting from scratch leaves them the axes that they have.
    JointList JointsLacking(Degree degree) const {
        // A copy, so that erasing leaves the skeleton's own list whole. Normally the joints
        // without an axis for the degree remain; from scratch, joints with one remain too, unless
        // they are end sites.
        JointList joints = _skeleton.listJoints;
        std::erase_if(joints, [&](const Joint* joint) {
            return joint->GetAxis(degree) != JointAxis::None && (!_fromScratch || joint->is_end_site);
        });
        return joints;
    }

    void DefinePronation(Joint& joint) const {
        if (joint.GetChildren().empty()) return;
        const bool upright = joint.GetJointID() == _skeleton.rootJointID || joint.sightIndex >= 0;
        // On the right side the bone is reversed so that mirrored joints share a direction: a left
        // arm along +X and a right arm along -X both give +X.
        const ZYRMathVector bone = upright ? _up : BoneOf(joint) * (joint.isOnRightSide() ? -1 : 1);
        const std::string formerName = AxisName(joint, Degree::Pronation);
        const ZYRMathVector former = joint.GetWVector(Degree::Pronation);
        Define(joint, Degree::Pronation, bone);

        const std::string name = AxisName(joint, Degree::Pronation);
        const ZYRMathVector axis = joint.GetWVector(Degree::Pronation);
        const auto print = [&](const std::string& problem) {
            std::printf("%s %s \n", ("Problem with pronation for " + joint.GetName()).c_str(), problem.c_str());
        };
        // The mean of several children need not lie along an axis of the frame, so only a single
        // bone is checked, to 0.01 radians or about 0.6 degrees.
        if (!upright && joint.GetChildren().size() == 1 && AngleBetween(axis, bone) > kTolerance)
            print("pronation axis " + name + " is not aligned with the bone");
        if ((axis - former).Norm() > kTolerance)
            print("pronation axis has been changed from " + formerName + " to " + name);
    }

    /// Where the joint's bone goes as it flexes.
    ZYRMathVector FlexionReference(const Joint& joint, const Limbs& limbs) const {
        const Joint* twin = joint.GetSymetricJoint();
        if (!twin) return _front;
        const auto is = [&](const Joint* limb) { return &joint == limb || twin == limb; };
        const auto isIn = [&](const Joint* limb) { return is(limb) || joint.isSonOf(limb) || twin->isSonOf(limb); };
        // The thumb is tested before the hand, because a thumb joint below the hand would match
        // both and take the hand's downward direction.
        if (isIn(limbs.thumb)) return -_front;
        if (isIn(limbs.hand) || isIn(limbs.foot)) return -_up;
        return is(limbs.leg) ? -_front : _front;
    }

    void DefineFlexion(Joint& joint, const Limbs& limbs) const {
        // A turn about the cross product of bone and reference carries the bone towards the
        // reference by the right-hand rule: a bone along -Z and a front along X give -Y, and a
        // quarter turn about -Y takes -Z to X.
        Define(joint, Degree::Flexion, Cross(BoneOf(joint), FlexionReference(joint, limbs)));
        const double angle = AngleBetween(joint.GetWVector(Degree::Flexion), joint.GetWVector(Degree::Pronation));
        // Both ends are tested, since axes that point the same way or opposite ways are equally
        // parallel. The popup does not stop the pass.
        if (angle >= kTolerance && angle <= ZYRPI - kTolerance) return;
        HanDlgServices::showPopupError("Problem with flexion for " + joint.GetName(),
                                       "flexion axis " + AxisName(joint, Degree::Flexion) + " and pronation axis is " +
                                           AxisName(joint, Degree::Pronation) + " are aligned");
    }

    static void DefineAbduction(Joint& joint) {
        // For unit axes the length of the cross product is the sine of their angle, 1 when
        // perpendicular and near 0 when parallel. Define runs after the warning too.
        const ZYRMathVector across = Cross(joint.GetWVector(Degree::Pronation), joint.GetWVector(Degree::Flexion));
        if (across.Norm() < kTolerance) {
            HanDlgServices::showPopupError("Problem with flexion and pronation " + joint.GetName(),
                                           "flexion axis " + AxisName(joint, Degree::Flexion) + " and pronation axis " +
                                               AxisName(joint, Degree::Pronation) + "aren't orthogonal");
        }
        Define(joint, Degree::Abduction, across);
    }

    ZYRRTHumanSkeleton& _skeleton;
    const bool _fromScratch;
    const ZYRMathVector _front, _up;
};

/// Takes the limits of the source skeleton's bones, by a table of lines "number;source bone;joint".
bool Retarget(ZYRRTHumanSkeleton& skeleton, const std::string& source) {
    // The skeleton's ID picks the table: a source A and an ID of B look for A_to_B.mret. Without
    // that file the generation ends unsaved.
    const auto filePath = ZYRFindPath(source + "_to_" + skeleton.GetID() + ".mret", ZYRGraphicPath);
    HAN_REQUIRE(filePath, false);
    const std::string table = ReadEntireFile(*filePath).value_or("");
    for (const std::string_view line : SplitLines(table)) {
        const std::vector<std::string_view> fields = splitAtAnyChar(line, ";", true);
        // A line with too few fields or a blank number is skipped, but a number that does not
        // parse ends the generation.
        if (fields.size() < 2 || fields[0].empty()) continue;
        HAN_REQUIRE(ParseDouble(fields[0]), false);
        Joint* pJoint = fields.size() > 2 ? skeleton.GetJoint(fields[2]) : nullptr;
        if (!HAN_ASSERT(pJoint)) continue;

        PerDegree<bool> negative;
        // The signs of the target's axes tell getFAPFromMHAN which ranges to mirror.
        for (const Degree degree : kDegrees) negative[degree] = SignOf(pJoint->GetAxis(degree)) < 0;
        ZYRRTHumanSkeletonJointLimits& limits = *pJoint->GetJointLimits();
        ZYRVivoExpHumanUIServices::getFAPFromMHAN(source, fields[1], negative, limits.minimum, limits.maximum);
    }
    return true;
}

/// What follows the keyword of a movement line: "axis -Z min -0.5 max 1".
struct MovementRecord {
    bool negative;
    double minimum, maximum;
};

std::optional<MovementRecord> ParseMovement(std::string_view text) {
    constexpr size_t kFields = 6, kMaxWordLength = 7;
    // The example above gives negative, -0.5 and 1. The words are checked for their length only,
    // not for what they say, and fields past the sixth are ignored.
    const std::vector<std::string_view> fields = splitAtAnyChar(text, kBlanks);
    if (fields.size() < kFields) return std::nullopt;
    for (const int word : {0, 1, 2, 4})
        if (fields[word].size() > kMaxWordLength) return std::nullopt;
    const std::optional<double> minimum = ParseDouble(fields[3]), maximum = ParseDouble(fields[5]);
    if (!minimum || !maximum) return std::nullopt;
    return MovementRecord{fields[1].starts_with('-'), *minimum, *maximum};
}

}  // namespace

void ZYRVivoExpHumanUIServices::GenerateMHANFile(ZYRRTHumanSkeleton* theSkeleton) {
    HAN_REQUIRE(theSkeleton);
    if (!ReadLandmarks(*theSkeleton)) return;

    constexpr const char* kFromScratch = "ZYRHumanCreateFAPFromScratch";
    int fromScratch = 0;
    // An absent switch means 0, but one that is set and is not a number ends the generation. Only
    // a value of 1 starts from scratch.
    if (IsSwitchSet(kFromScratch) && !ReadSwitch(kFromScratch, fromScratch, ParseInt)) return;
    if (!AxisPasses(*theSkeleton, fromScratch == 1).Run()) return;

    // Define resets limits to the defaults, so the limits of a source skeleton can only be filled
    // in after the passes.
    const char* source = ZYRGetEnv("TRY_JL_WITH_RETARGETING");
    if (source && !Retarget(*theSkeleton, source)) return;
    // Without a path the axes and limits stay in the skeleton and no file is written.
    if (const char* path = ZYRGetEnv("ZYRHumanMHANFilePath"))
        HAN_ASSERT(SUCCEEDED(HanRTModelPrivateServices::SaveMHANFile(*theSkeleton, path)));
}

void ZYRVivoExpHumanUIServices::getFAPFromMHAN(std::string_view skeletonName, std::string_view boneName,
                                               const PerDegree<bool>& negative, PerDegree<double>& minimum,
                                               PerDegree<double>& maximum) {
    const auto path = ZYRFindPath(std::string(skeletonName) + "_skeleton.mhan", ZYRGraphicPath);
    // A missing file leaves both ranges as the caller passed them.
    if (!path) return;
    HAN_TRACE("NOTE: loading Joint Limits from MHAN File %s", path->c_str());

    const std::string text = ReadEntireFile(*path).value_or("");
    bool inBone = false;
    for (const std::string_view line : SplitLines(text)) {
        const size_t space = line.find(' ');
        if (space == line.npos) continue;
        const std::string_view keyword = line.substr(0, space), rest = line.substr(space + 1);
        // Each BONE line switches the reading on or off, so movement lines count only between the
        // wanted bone and the next BONE line.
        if (keyword == "BONE") inBone = rest == boneName;
        for (const Degree degree : kDegrees) {
            const auto record = inBone && keyword == kLimitFileKeywords[degree] ? ParseMovement(rest) : std::nullopt;
            if (!record) continue;
            // When the recorded axis has the other sign than the target's, the range changes sign
            // and its ends swap: -0.5 to 1 becomes -1 to 0.5.
            const bool mirrored = record->negative != negative[degree];
            minimum[degree] = mirrored ? -record->maximum : record->minimum;
            maximum[degree] = mirrored ? -record->minimum : record->maximum;
        }
    }
}
