/*
 * Builds and updates the 3D representations of the skeleton's elements: bones, effectors,
 * constraints, root motion and gaze. CountOf and Exists tell which elements the view calls for;
 * Create makes a bag for one, Fill rebuilds its content, and Place sets its identifier, frame and
 * direction line. Place ends each Fill but can also serve alone, when an element has moved and its
 * content has not changed. Environment switches alter colours, line thickness and cube sizes
 * throughout.
 */
#include "skeleton/SkeletonRepBuilder.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Text.h"
#include "human/runtime/PostureServices.h"
#include "human/skeleton/Skeleton.h"
#include "scene/Markers.h"

namespace {

using Group = SkeletonGroup;

/// Cubes then have a size in the model instead of one on the screen.
const bool kSizedInModel = IsSwitchSet("HanFixed3DSizeManipulators");

constexpr ZYRColorRGBA kCyclopEyeColor = SkeletonRepBuilder::kDefaultColor.WithAlpha(37);
constexpr int kHandlePriority = 14;
// These identifiers need to differ only within one bag. The solid cube and the direction line can
// share 0 because no bag holds both.
constexpr int kSolidCubeId = 0, kWireCubeId = 1, kGazeLineId = 2, kDirectionLineId = 0;

// In millimetres, for a human of scale 1.
constexpr double kGazeLineGap = 20;
constexpr double kRootAxisLength = 50;
constexpr double kFloorTargetRadius = 200;

// A variable that is set but holds no number gives 0 and not `otherwise`: with BoneR unset the red
// stays as it was, with BoneR set to "abc" it becomes 0.
int IntegerSwitch(const char* name, int otherwise) {
    const char* value = ZYRGetEnv(name);
    return value ? ParseInt(value).value_or(0) : otherwise;
}

// Each channel can be replaced alone; the alpha comes through unchanged.
ZYRColorRGBA WithBoneSwitches(ZYRColorRGBA color) {
    return ZYRColorRGBA::FromInts(IntegerSwitch("BoneR", color.red), IntegerSwitch("BoneG", color.green),
                                  IntegerSwitch("BoneB", color.blue), color.alpha);
}

ZYRGraphicAttributeSet LineAttributes(LineStyle style, bool pickable) {
    ZYRGraphicAttributeSet attributes;
    attributes.thickness = IntegerSwitch("BoneThickness", 2);
    attributes.lineStyle = style;
    attributes.pickable = pickable;
    return attributes;
}

Ref<ZYR3DCustomRep> MakeLines(int id, ZYRGraphicPrimitive lines, const ZYRGraphicAttributeSet& attributes) {
    Ref<ZYR3DCustomRep> rep = ZYR3DCustomRep::CreateRep();
    rep->SetRepId(id);
    rep->SetGraphicAttributeSet(attributes);
    rep->AddGP(std::move(lines), attributes);
    return rep;
}

/// The direction line is the last child, and starts at the origin.
void AimDirectionLine(ZYR3DBagRep& rep, const ZYRMathPoint& end) {
    // Relies on Fill adding the line after all other children, and on the line holding its
    // primitive at index 0, where MakeLines put it. Another child added after it would break this.
    auto* direction = rep.GetChildren().empty() ? nullptr : Cast<ZYR3DCustomRep>(rep.GetChildren().back());
    HAN_REQUIRE(direction);
    direction->ReplaceGP(0, ZYR3DLineGP({}, end));
}

Ref<ZYR3DCuboidRep> MakeSolidCube(int id, const ZYRMathPoint& centre, double side) {
    // The cuboid is given by a corner and three edges, so the corner lies half a side back from
    // the centre on each axis: centre (0, 0, 0) and side 2 give the corner (-1, -1, -1).
    Ref<ZYR3DCuboidRep> cube = ZYR3DCuboidRep::CreateRep(centre - ZYRMathVector(side, side, side) / 2, ZYRMathI * side,
                                                         ZYRMathJ * side, ZYRMathK * side);
    cube->SetRepId(id);
    return cube;
}

// Gives 24 points, read in pairs as the 12 edges. Bit 0 of `corner` moves along `axis`, so corners
// 2k and 2k + 1 differ only there. For axis 0, corners 0 and 1 give (-h, -h, -h) and (h, -h, -h),
// an edge along x; for axis 1, corners 2 and 3 give (-h, -h, h) and (-h, h, h), an edge along y.
ZYR3DLineGP CubeEdges(double halfSide) {
    std::vector<ZYRMathPoint> ends;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            ZYRMathPoint& end = ends.emplace_back();
            for (int bit = 0; bit < 3; ++bit) end[(axis + bit) % 3] = (corner >> bit & 1) ? halfSide : -halfSide;
        }
    }
    return ZYR3DLineGP(std::move(ends));
}

/// A bag whose content keeps its size on the screen, unless sizes are those of the model.
Ref<ZYR3DBagRep> MakeFixedSizeBag(double screenSize) {
    if (kSizedInModel) return ZYR3DBagRep::CreateRep();
    Ref<Vis3DFixedSizeNodeGroupRep> group = Vis3DFixedSizeNodeGroupRep::CreateRep();
    group->SetFixedSize(float(screenSize));
    return group;
}

Ref<ZYR3DRep> AtFixedSize(Ref<ZYR3DRep> content, double screenSize) {
    // The content comes back without a bag around it, so callers must not count on an extra level
    // in the tree.
    if (kSizedInModel) return content;
    Ref<ZYR3DBagRep> group = MakeFixedSizeBag(screenSize);
    group->AddChild(std::move(content));
    return group;
}

bool HasBigManipulators() {
    return IsSwitchSet("BIG_IK_MANIPULATORS");
}

}  // namespace

SkeletonRepBuilder::SkeletonRepBuilder(const ZYRRTHumanSkeleton& skeleton, const Options& options)
    : _skeleton(skeleton), _options(options) {
    // The switches are applied once to the stored options, so ColorOf can return the normal colour
    // as it is.
    _options.normalColor = WithBoneSwitches(options.normalColor);
}

int SkeletonRepBuilder::CountOf(SkeletonGroup group) const {
    // A group that the view leaves out counts nothing, whatever the skeleton holds. The groups
    // under `default` have a single element.
    if (!HasAny(_options.view, BitsOf(group))) return 0;
    switch (group) {
        case Group::Joints:
            return int(_skeleton.listJointsNoEndsite.size());
        case Group::Effectors:
        case Group::IKConstraints:
            return int(_skeleton.listIKMember.size());
        default:
            return 1;
    }
}

bool SkeletonRepBuilder::Exists(SkeletonElement element) const {
    // A constraint element exists only while its constraint is set. FrameOf relies on this, as it
    // uses the constraint without testing it.
    if (HasAny(SkeletonView::Constraints, BitsOf(element.group))) return ConstraintOf(element);
    if (element.group == Group::Joints)
        return HasAny(_options.view, SkeletonView::Bones) || _skeleton.GetJoint(element.index)->hasProportion;
    return element.group != Group::LookAt || !_skeleton.eyesJointsForLookAt.empty();
}

Ref<ZYR3DBagRep> SkeletonRepBuilder::Create(SkeletonElement element) const {
    // These groups hold nothing but a cube, so the whole bag can keep its size on the screen. The
    // look-at target also has a gaze line, whose length must stay that of the model, so only its
    // solid cube is wrapped in Fill.
    const bool onlyACube =
        element.group == Group::Effectors || element.group == Group::IKConstraints || element.group == Group::CyclopEye;
    Ref<ZYR3DBagRep> rep = onlyACube ? MakeFixedSizeBag(ScreenSize()) : ZYR3DBagRep::CreateRep();
    rep->SetInheritanceMode(Inheritance::ForceColor);
    Fill(element, *rep);
    return rep;
}

// Empties the bag first, so it can be called again on the same representation. Place must come
// last because it aims a line that has to be among the children already.
void SkeletonRepBuilder::Fill(SkeletonElement element, ZYR3DBagRep& rep) const {
    rep.Empty();
    rep.SetGraphicAttributeSet(AttributesOf(element));
    switch (element.group) {
        case Group::Joints:
            if (HasAny(_options.view, SkeletonView::Bones)) {
                AddBones(rep, *_skeleton.GetJoint(element.index));
            } else {
                AddProportionCubes(rep, *_skeleton.GetJoint(element.index));
            }
            break;
        case Group::RootMotion:
            rep.AddChild(HanUIServices::BuildAxis({}, int(kRootAxisLength * _options.humanScale), ColorOf(element)));
            // The line starts without points; Place gives it its end through AimDirectionLine.
            rep.AddChild(MakeLines(kDirectionLineId, {}, LineAttributes(LineStyle::Dashed, false)));
            break;
        case Group::Effectors:
            // A member without effector keeps an empty bag, which still receives its identifier
            // and frame.
            if (!_skeleton.GetMemberIK(element.index)->noEffector) AddCubeMarker(rep);
            break;
        case Group::IKConstraints:
        case Group::CyclopEye:
            AddCubeMarker(rep);
            break;
        case Group::LookAt:
            AddCubeMarker(rep, ScreenSize());
            rep.AddChild(MakeLines(kGazeLineId, {}, LineAttributes(LineStyle::Dotted, false)));
            break;
        case Group::LookAtConstraint:
        case Group::CyclopEyeConstraint:
            AddCubeMarker(rep, HalfSide());
            break;
    }
    Place(element, rep);
}

void SkeletonRepBuilder::Place(SkeletonElement element, ZYR3DBagRep& rep) const {
    rep.SetRepId(IdOf(element));
    rep.SetMatrix(FrameOf(element));
    // Both ends are in the frame set just above. The look-at frame is moved to the target, so its
    // end is relative to the target; the root motion has the identity, so its end is a point of
    // the world.
    if (element.group == Group::LookAt) AimDirectionLine(rep, GazeLineEnd());
    if (element.group == Group::RootMotion) {
        AimDirectionLine(rep, RootMotionTarget());
        rep.SetLowlightMode(!_options.movable);
    }
}

ZYRColorRGBA SkeletonRepBuilder::ColorOf(SkeletonElement element) const {
    // The constraint is asked first, so its hard or soft colour replaces the normal one. Effectors
    // have none here, even when their member is constrained, and keep the normal colour.
    if (const ZYRRTHumanSkeletonConstraint* constraint = ConstraintOf(element))
        return constraint->IsHard() ? kHardConstrainedColor : kSoftConstrainedColor;
    switch (element.group) {
        case Group::Joints:
            return WarningColorOf(*_skeleton.GetJoint(element.index)).value_or(_options.normalColor);
        case Group::RootMotion:
            return WithBoneSwitches(kDefaultColor);
        case Group::CyclopEye:
            return kCyclopEyeColor;
        default:
            return _options.normalColor;
    }
}

// Limits and contact win over a failed reach, which shows only with its switch on.
std::optional<ZYRColorRGBA> SkeletonRepBuilder::WarningColorOf(const ZYRRTHumanSkeletonJoint& joint) {
    if (joint.IsOutOfLimitsOrInContact()) return kOutOfLimitAndContactColor;
    if (joint.failedToReach && IsSwitchSet("Human_ShowFailedIK")) return kSoftConstrainedColor;
    return std::nullopt;
}

void SkeletonRepBuilder::FillFloorTarget(ZYR3DBagRep& rep, float floorHeight) const {
    rep.Empty();
    rep.SetRepId(SkeletonRepId::RootMotionFloor);
    rep.SetColorRGBA(kFloorTargetColor);
    const ZYRRTHumanSkeletonJoint* root_motion_joint = _skeleton.GetJoint(_skeleton.GetRootMotionChildID());
    // On failure the bag is left empty but with its identifier and colour set. There is no joint,
    // for instance, when the root motion hangs from the cyclop eye.
    HAN_REQUIRE(root_motion_joint && floorHeight != ZYRRTHumanPostureServices::kNoSkin);

    const ZYRMathPoint joint = root_motion_joint->GetJointWMatrix().GetOrigin();
    // The point of the floor straight below the joint: a joint at (100, 50, 900) over a floor at
    // 10 gives (100, 50, 10), and the dashed line rises from there to the joint.
    const ZYRMathPoint lowest(joint.x, joint.y, floorHeight);
    rep.AddChild(HanUIServices::BuildFloorTarget(ZYRMathTransformation(ZYRMathVector(joint.x, joint.y, 0)), lowest,
                                                 float(kFloorTargetRadius * _options.humanScale), kFloorTargetColor));
    rep.AddChild(MakeLines(kDirectionLineId, ZYR3DLineGP(lowest, joint), LineAttributes(LineStyle::Dashed, true)));
}

// Null has two meanings: the group has no constraint of its own, or the constraint is not set.
const ZYRRTHumanSkeletonConstraint* SkeletonRepBuilder::ConstraintOf(SkeletonElement element) const {
    switch (element.group) {
        case Group::IKConstraints:
            return _skeleton.GetMemberIK(element.index)->getConstraint();
        case Group::LookAtConstraint:
            return _skeleton.pLookAtConstraint;
        case Group::CyclopEyeConstraint:
            return _skeleton.pCyclopEyeConstraint;
        default:
            return nullptr;
    }
}

ZYRGraphicAttributeSet SkeletonRepBuilder::AttributesOf(SkeletonElement element) const {
    ZYRGraphicAttributeSet attributes;
    attributes.color = ColorOf(element);
    // A constraint is pickable when the group of its handle is in the view, in keeping with
    // Redirect, which turns a picked constraint into that handle.
    attributes.pickable = _options.pickable && HasAny(_options.view, BitsOf(HandleOf(element.group)));
    if (element.group == Group::Effectors || ConstraintOf(element)) attributes.priority = kHandlePriority;
    return attributes;
}

int SkeletonRepBuilder::IdOf(SkeletonElement element) const {
    switch (element.group) {
        case Group::Joints:
            return element.index;
        case Group::RootMotion: {
            const int child = _skeleton.GetRootMotionChildID();
            // The child's joint identifier is part of the result, so the identifier changes when
            // the root motion moves to another child: child 3 gives RootMotion + 3. The cyclop eye
            // is not a joint and is replaced by its own representation identifier.
            return SkeletonRepId::RootMotion + (child == RootMotion::CyclopEye ? SkeletonRepId::CyclopEye : child);
        }
        case Group::Effectors:
            return SkeletonRepId::FirstEffector + element.index;
        case Group::IKConstraints:
            return SkeletonRepId::FirstIKConstraint + element.index;
        case Group::LookAt:
            return SkeletonRepId::LookAt;
        case Group::LookAtConstraint:
            return SkeletonRepId::LookAtConstraint;
        case Group::CyclopEye:
            return SkeletonRepId::CyclopEye;
        case Group::CyclopEyeConstraint:
            return SkeletonRepId::CyclopEyeConstraint;
    }
    return -1;
}

ZYRMathTransformation SkeletonRepBuilder::FrameOf(SkeletonElement element) const {
    switch (element.group) {
        case Group::Joints:
            return _skeleton.GetJoint(element.index)->GetJointWMatrix();
        case Group::RootMotion:
            return {};
        case Group::Effectors:
            return _skeleton.GetMemberIK(element.index)->GetTargetWMatrix();
        case Group::IKConstraints:
        case Group::LookAtConstraint:
            // Must be called only for an element that Exists accepts, since an unset constraint
            // would be a null pointer here.
            return ConstraintOf(element)->GetTargetWMatrix();
        case Group::LookAt:
            return ZYRMathTransformation(_skeleton.GetLookAtTarget().AsVector());
        case Group::CyclopEye:
        case Group::CyclopEyeConstraint:
            return ZYRMathTransformation(_skeleton.GetMiddleOfEyes().AsVector());
    }
    return {};
}

ZYRMathPoint SkeletonRepBuilder::RootMotionTarget() const {
    const ZYRRTHumanSkeletonJoint* child = _skeleton.GetJoint(_skeleton.GetRootMotionChildID());
    // The middle of the eyes stands in when the child is not a joint.
    return child ? child->GetJointWMatrix().GetOrigin() : _skeleton.GetMiddleOfEyes();
}

/// Seen from the look-at target: a little short of the eyes.
ZYRMathPoint SkeletonRepBuilder::GazeLineEnd() const {
    const ZYRMathVector toEyes = _skeleton.GetMiddleOfEyes() - _skeleton.GetLookAtTarget();
    // The gap is taken off along the line itself: with the eyes 1000 mm from the target and a
    // scale of 1, the line is 980 mm long.
    return ZYRMathPoint(toEyes - toEyes.Normalized() * (kGazeLineGap * _options.humanScale));
}

/// Screen millimetres for one unit of a cube that keeps its size on the screen.
double SkeletonRepBuilder::ScreenSize() const {
    // A marker cube is 2 units wide, so the usual 1.625 gives 3.25 mm on the screen.
    return HasBigManipulators() ? 75 * _options.humanScale : 1.625;
}

double SkeletonRepBuilder::HalfSide() const {
    // Gives 1 when the surrounding group does the sizing, and otherwise millimetres of the model:
    // at scale 1 a marker cube is 30 wide, or 150 with the big manipulators.
    return kSizedInModel ? (HasBigManipulators() ? 75 : 15) * _options.humanScale : 1;
}

void SkeletonRepBuilder::AddBones(ZYR3DBagRep& rep, const ZYRRTHumanSkeletonJoint& joint) const {
    const ZYRGraphicAttributeSet attributes = LineAttributes(LineStyle::Solid, true);
    for (const ZYRRTHumanSkeletonJoint* child : joint.GetChildren()) {
        // The bag already has the joint's frame, so a bone runs from the origin to the child's
        // local position. A joint without children draws nothing. Each line carries the joint's
        // identifier.
        rep.AddChild(MakeLines(joint.GetJointID(), ZYR3DLineGP({}, child->GetJointLMatrix().GetOrigin()), attributes));
    }
}

void SkeletonRepBuilder::AddProportionCubes(ZYR3DBagRep& rep, const ZYRRTHumanSkeletonJoint& joint) const {
    for (const ZYRRTHumanSkeletonJoint* child : joint.GetChildren()) {
        // The cube sits halfway along the bone as it is in the T-pose, so the present posture does
        // not shift it within the joint's frame: an offset of (0, 0, 400) puts it at (0, 0, 200).
        const ZYRMathPoint middle(child->ComputeTPoseJointLMatrix().GetVector() / 2);
        rep.AddChild(AtFixedSize(MakeSolidCube(joint.GetJointID(), middle, HalfSide()), ScreenSize() / 2));
    }
}

void SkeletonRepBuilder::AddCubeMarker(ZYR3DBagRep& rep, std::optional<double> solidScreenSize) const {
    const Ref<ZYR3DRep> solid = MakeSolidCube(kSolidCubeId, {}, 2 * HalfSide());
    // Without a size of its own the solid cube goes straight into the bag and follows the bag's
    // sizing, as the wire cube does.
    rep.AddChild(solidScreenSize ? AtFixedSize(solid, *solidScreenSize) : solid);
    rep.AddChild(MakeLines(kWireCubeId, CubeEdges(HalfSide()), {}));
}
