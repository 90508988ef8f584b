/*
 * Poses a chain of joints so that its end meets a target, by turning the joints into an IkChain,
 * letting that solve for angles and writing them back. Dragging and holding share one solve; a
 * drag also lets the elbow settle, marks joints at their limits and renews the skeleton's root
 * motion lock. The solve works in the frame of the root joint's father, so targets are converted
 * first. The default pose and the last target persist between calls and decide when a fresh search
 * may replace following from the current pose.
 */
#include "human/skeleton/IKMember.h"

#include <algorithm>

#include "human/skeleton/Skeleton.h"
#include "human/skeleton/private/SwingTwist.h"

namespace {

/// A target that moves further at once, in millimetres or radians, is not being dragged: the limb may go round.
constexpr double kJumpDistance = 150, kJumpAngle = 1;

/// A wrist or an ankle turns before the limb does, and the neck before the back.
constexpr double kEndMobility = 2;

bool IsNear(const IkTarget& a, const IkTarget& b) {
    if (Distance(a.position, b.position) > kJumpDistance) return false;
    // A target without an orientation is compared by position alone. Otherwise the norm of the
    // relative rotation vector is the angle between the two.
    return !a.orientation || !b.orientation ||
           (a.orientation->Transposed() * *b.orientation).ToRotationVector().Norm() <= kJumpAngle;
}

IkLink LinkOf(const ZYRRTHumanSkeletonJoint& joint, bool still) {
    IkLink link{joint.ComputeTPoseJointLMatrix(), TwistAxisOf(joint), {}, {}};
    // Both bounds start at the present angle, so an axis that is skipped below has an empty range
    // and the solver leaves it alone.
    link.low = link.high = joint.GetJointLEulerAngles();
    for (const Degree degree : kDegrees) {
        const JointAxis axis = joint.GetAxis(degree);
        if (still || !joint.HasDOF(degree) || axis == JointAxis::None) continue;
        const auto [low, high] = joint.GetAllowedRange(degree);
        // On a negative axis the range is mirrored and its ends swap: -10 to 120 becomes -120 to
        // 10.
        link.low[IndexOf(axis)] = SignOf(axis) > 0 ? low : -high;
        link.high[IndexOf(axis)] = SignOf(axis) > 0 ? high : -low;
    }
    return link;
}

// Also true beyond a limit, where the smaller margin is negative.
bool IsAtLimit(const ZYRRTHumanSkeletonJoint& joint) {
    return std::ranges::any_of(kDegrees, [&](Degree degree) {
        const auto [low, high] = joint.GetRange(degree);
        const double angle = joint.GetFAPAngles()[degree];
        return joint.IsLimitsEnabled(degree) && std::min(angle - low, high - angle) < 1e-6;
    });
}

}  // namespace

ZYRRTHumanCCDIKMember::ZYRRTHumanCCDIKMember(int id, std::string name, ZYRRTHumanSkeletonJoint* root,
                                             ZYRRTHumanSkeletonJoint* middle, ZYRRTHumanSkeletonJoint* end)
    : IKID(id), pRootJoint(root), pMiddleJoint(middle), pEndJoint(end), _name(std::move(name)) {
    // Walks up from the end and inserts at the front, so the list runs from root to end. `root`
    // must be `end` or one of its ancestors, or the walk runs past the top of the skeleton.
    for (auto* joint = end; joint != root->GetFather(); joint = joint->GetFather())
        _joints.insert(_joints.begin(), joint);
    end->isEndJointOfIKID = id;
}

IkChain ZYRRTHumanCCDIKMember::MakeChain(const ZYRRTHumanSkeletonJoint* still) const {
    IkChain chain;
    for (const ZYRRTHumanSkeletonJoint* joint : _joints)
        chain.links[chain.size++] = LinkOf(*joint, still && (still == joint || still->hasAncestor(joint)));
    // The solver applies mobility both to a joint's effect and to its change, so for the same pull
    // the end joint turns four times as far as it would at 1.
    chain.links[chain.size - 1].mobility = kEndMobility;
    if (IsLimb()) chain.hinge = VectorOf(pMiddleJoint->GetAxis(Degree::Flexion));
    // An arm's chain hangs from its clavicle, whose glide is in the frame of the clavicle's father.
    const ZYRRTHumanSkeletonJoint* clavicle = pRootJoint->GetFather();
    const ZYRRTHumanSkeleton& skeleton = *pRootJoint->GetSkeleton();
    if (const ZYRMathVector raise = clavicle ? skeleton.GetShoulderRaise(clavicle->GetJointID()) : ZYRMathVector();
        raise.SquareNorm() > 0) {
        // The transpose undoes the clavicle's local rotation, which brings the raise, the present
        // glide and the downward direction into the frame the links are given in.
        const ZYRMath3x3Matrix toClavicle = clavicle->GetJointLMatrix().GetMatrix().Transposed();
        chain.shoulder = IkShoulder{toClavicle * raise, toClavicle * skeleton.GetShoulderGlide(clavicle->GetJointID()),
                                    toClavicle * -ZYRMathK};
    }
    return chain;
}

IkChain::Pose ZYRRTHumanCCDIKMember::GetPose() const {
    IkChain::Pose pose;
    std::ranges::transform(_joints, pose.begin(), &ZYRRTHumanSkeletonJoint::GetJointLEulerAngles);
    return pose;
}

void ZYRRTHumanCCDIKMember::SetPose(const IkChain::Pose& pose) {
    for (size_t i = 0; i < _joints.size(); ++i) _joints[i]->SetJointLEulerAngles(pose[i]);
}

IkTarget ZYRRTHumanCCDIKMember::ToChainFrame(const IkTarget& target) const {
    const ZYRMathTransformation inverse = pRootJoint->GetFather()->GetJointWMatrix().RigidInverse();
    IkTarget local{inverse * target.position, {}};
    // Scale or drift in the given matrix would otherwise count as an orientation error.
    if (target.orientation) local.orientation = inverse.GetMatrix() * target.orientation->Orthonormalized();
    return local;
}

ZYRMathVector ZYRRTHumanCCDIKMember::GetRootToEnd() const {
    return (GetTargetWMatrix().GetOrigin() - pRootJoint->GetJointWMatrix().GetOrigin()).Normalized();
}

int ZYRRTHumanCCDIKMember::SetTargetWMatrix(const ZYRMathPoint& position) {
    return Drag({position, {}});
}

int ZYRRTHumanCCDIKMember::SetTargetWMatrix(const ZYRMathPoint& position, const ZYRMath3x3Matrix& orientation) {
    return Drag({position, orientation});
}

// The order matters: the travel needs the end's position from before the solve, and limits are
// marked only after the elbow has swivelled.
int ZYRRTHumanCCDIKMember::Drag(const IkTarget& target) {
    const ZYRMathPoint before = GetTargetWMatrix().GetOrigin();
    const bool reached = Solve(target, nullptr);
    // Swivelling turns the hand along with the arm, so it is done only when no orientation was
    // asked for.
    if (!target.orientation) LetElbowHang(Distance(before, GetTargetWMatrix().GetOrigin()));
    MarkJointsAtLimits(!reached);
    pEndJoint->GetSkeleton()->RenewRootMotionLock();
    return reached ? Reached : Missed;
}

bool ZYRRTHumanCCDIKMember::Hold(const IkTarget& target, const ZYRRTHumanSkeletonJoint* reference) {
    return Solve(target, reference);
}

bool ZYRRTHumanCCDIKMember::Solve(const IkTarget& target, const ZYRRTHumanSkeletonJoint* still) {
    // One NaN or infinite coordinate makes the square norm non-finite, and the pose is then left
    // untouched.
    if (!std::isfinite(target.position.AsVector().SquareNorm())) return false;
    if (!pRootJoint->GetFather()) {
        // The pelvis is free: it goes where it is asked, unless what it is held to would go along.
        const ZYRMathTransformation now = GetTargetWMatrix();
        const ZYRMathTransformation wanted(target.orientation.value_or(now.GetMatrix()), target.position.AsVector());
        if (!still && !IsNear(now, wanted)) pRootJoint->SetJointWMatrix(wanted);
        return true;
    }

    const IkChain chain = MakeChain(still);
    const IkTarget local = ToChainFrame(target);
    IkChain::Pose pose = GetPose();
    // A joint that the user has put beyond its limits stays there while it is in nobody's way.
    bool reached = chain.Reaches(pose, local);
    if (!reached) {
        // Decided before Follow alters the pose and while `_lastTarget` is still the previous
        // target.
        const bool jump = IsJump(local, chain.ComputeEnd(pose));
        reached = chain.Follow(pose, local);
        // Search starts from a copy of the default pose, so if it fails, the nearest pose found by
        // Follow is what gets set.
        if (IkChain::Pose guess = _defaultPose; !reached && jump && chain.Search(guess, local)) {
            pose = guess;
            reached = true;
        }
        SetPose(pose);
    }
    // Stored after a miss too. If the hand trails 500 mm behind a target that advances 10 mm at a
    // time, each step is near the last target and counts as a drag.
    _lastTarget = local;
    for (ZYRRTHumanSkeletonJoint* joint : _joints) joint->failedToReach = !reached;
    return reached;
}

bool ZYRRTHumanCCDIKMember::IsJump(const IkTarget& target, const ZYRMathTransformation& end) const {
    return IsLimb() && !IsNear(target, {end.GetOrigin(), end.GetMatrix()}) &&
           !(_lastTarget && IsNear(target, *_lastTarget));
}

void ZYRRTHumanCCDIKMember::MarkJointsAtLimits(bool missed) {
    for (ZYRRTHumanSkeletonJoint* joint : _joints) joint->failedToLimits = missed && IsAtLimit(*joint);
}

ZYRMathVector ZYRRTHumanCCDIKMember::GetGlobalOrientation() const {
    if (!pMiddleJoint) return {};
    // The hinge lies across the plane of the bend, however straight the limb is.
    const ZYRMathTransformation rest =
        pMiddleJoint->GetFather()->GetJointWMatrix() * pMiddleJoint->ComputeTPoseJointLMatrix();
    // The cross product is perpendicular to the root-to-end line and to the hinge, so it does not
    // vanish as the limb straightens.
    const ZYRMathVector outwards = Cross(GetRootToEnd(), rest * VectorOf(pMiddleJoint->GetAxis(Degree::Flexion)));
    // A middle joint bent backwards lies on the other side of the line, hence the flip.
    return outwards.Normalized() * (pMiddleJoint->GetFAPAngles().flexion < -1e-3 ? -1 : 1);
}

void ZYRRTHumanCCDIKMember::SetGlobalOrientation(const ZYRMathVector& direction, bool keepEndOrientation) {
    if (!pMiddleJoint) return;
    const ZYRMath3x3Matrix orientation = GetTargetWMatrix().GetMatrix();
    // The end's orientation is saved above because this swivel changes it.
    Swivel(SignedAngle(GetGlobalOrientation(), direction, GetRootToEnd()));
    if (keepEndOrientation) TurnEndTowards(orientation);
}

void ZYRRTHumanCCDIKMember::Swivel(double angle) {
    const ZYRMathVector axis = GetRootToEnd();
    // In strides, so that it stops at the first limit; a stride that meets one is halved until it fits.
    double stride = 0.1;
    // An angle of 0.25 is taken as 0.1, 0.1 and 0.05. The stride never grows again after a
    // halving, so the loop ends close to the limit.
    for (double left = std::abs(angle); left > 1e-9 && stride > 1e-6;) {
        const double step = std::min(left, stride);
        ZYRMathTransformation frame = pRootJoint->GetJointWMatrix();
        // Multiplying from the left turns about an axis in the human's frame; the root's origin is
        // kept, so the end stays on the line.
        frame.SetMatrix(ZYRMath3x3Matrix::Rotation(axis, std::copysign(step, angle)) * frame.GetMatrix());
        if (pRootJoint->GetJointLimits()->CheckLimits(frame)) {
            pRootJoint->SetJointWMatrix(frame);
            left -= step;
        } else {
            stride = step / 2;
        }
    }
}

void ZYRRTHumanCCDIKMember::TurnEndTowards(const ZYRMath3x3Matrix& orientation) {
    // Only the end joint and the twist of the bone before it leave the end where it is.
    IkChain chain = MakeChain(pEndJoint->GetFather());
    // The chain was made with every joint above the end frozen; here the middle joint gets back
    // its twist, but not its bend.
    if (IsLimb()) {
        const IkLink free = LinkOf(*pMiddleJoint, false);
        chain.links[1].low[free.twistAxis] = free.low[free.twistAxis];
        chain.links[1].high[free.twistAxis] = free.high[free.twistAxis];
    }
    // Without a hinge, Follow skips aiming the limb, which would try to bend joints that are
    // frozen here.
    chain.hinge.reset();
    IkChain::Pose pose = GetPose();
    chain.Follow(pose, ToChainFrame({GetTargetWMatrix().GetOrigin(), orientation}));
    SetPose(pose);
}

void ZYRRTHumanCCDIKMember::LetElbowHang(double travel) {
    constexpr double kStraight = ToRadians(5), kTravelPerRadian = 150;
    const bool isArm = IKID == MemberId::LeftArm || IKID == MemberId::RightArm;
    // Element 1 of the default pose is the middle joint. An arm that began the drag bent by more
    // than 5 degrees keeps its elbow direction.
    if (!isArm || std::abs(Dot(_defaultPose[1], VectorOf(pMiddleJoint->GetAxis(Degree::Flexion)))) > kStraight) return;

    const ZYRMathVector natural(-0.35, pEndJoint->isOnLeftSide() ? 0.35 : -0.35, -0.87);
    const ZYRMathVector axis = GetRootToEnd();
    const ZYRMathVector wanted = Reject(pRootJoint->GetFather()->GetJointWMatrix() * natural, axis);
    const double angle = SignedAngle(GetGlobalOrientation(), wanted, axis);
    // It turns in step with the hand, and only as far as a bent elbow shows where it points.
    const double bend = std::sin(std::min(std::abs(pMiddleJoint->GetFAPAngles().flexion), ZYRPIBY2));
    // With the elbow at 90 degrees and `wanted` of length 1, a travel of 30 mm allows 0.2 radians;
    // at 30 degrees of flexion, half that. As the arm lines up with the natural direction,
    // `wanted` shrinks and the swivel fades out.
    const double most = travel / kTravelPerRadian * bend * wanted.Norm();
    Swivel(std::clamp(angle, -most, most));
}

void ZYRRTHumanCCDIKMember::UpdateDefaultPoseFromCurrentPosture() {
    _defaultPose = GetPose();
    // With no last target, the next one is compared only with where the end is, so a distant first
    // target counts as a jump.
    _lastTarget.reset();
}

void ZYRRTHumanCCDIKMember::UpdateEndJointDefaultPoseFromCurrentPosture() {
    // Only the end joint's entry changes; the last target is kept, so a drag in progress is still
    // recognised.
    _defaultPose[_joints.size() - 1] = pEndJoint->GetJointLEulerAngles();
}
