#include "posing/manipulators/GraspReach.h"

#include <algorithm>

#include "human/skeleton/IKMember.h"
#include "human/skeleton/Skeleton.h"

namespace {

/// Of the palm's length, from the wrist, where the object lies across the hand: short of the knuckles, so that the
/// fingers have all their length to wrap round it.
constexpr double kGripAlongPalm = 0.6;
/// From the hand's bone to the skin of the palm, in millimetres.
constexpr double kPalmThickness = 22;

struct HandAxes {
    ZYRMathVector fingers, palm;
};

/// As the hand is posed now, in the human's frame: along the middle finger's metacarpal, and out of the palm.
HandAxes AxesOf(const ZYRRTHumanCCDIKMember& arm, double& palmLength) {
    const ZYRRTHumanSkeletonJoint& hand = *arm.pEndJoint;
    const bool left = arm.IKID == MemberId::LeftArm;
    const ZYRRTHumanSkeletonJoint* middle =
        hand.GetSkeleton()->GetJoint(left ? JointId::Middle1 : JointId::Right(JointId::Middle1));
    const ZYRMathPoint wrist = hand.GetJointWMatrix().GetOrigin();
    const ZYRMathVector toKnuckle = middle ? middle->GetJointWMatrix().GetOrigin() - wrist : ZYRMathVector();
    palmLength = toKnuckle.Norm();
    // The palm faces minus the hand's abduction axis on the left and plus it on the right.
    const ZYRMathVector palm = left ? -hand.GetWVector(Degree::Abduction) : hand.GetWVector(Degree::Abduction);
    const ZYRMathVector fingers = palmLength > 1 ? toKnuckle / palmLength : AnyPerpendicular(palm);
    return {fingers, Reject(palm, fingers).Normalized()};
}

ZYRMath3x3Matrix FrameOf(const HandAxes& axes) {
    return {axes.fingers, axes.palm, Cross(axes.fingers, axes.palm)};
}

}  // namespace

ZYRMathTransformation GraspTarget(const ZYRRTHumanCCDIKMember& arm, const ZYRMathBox& object) {
    double palmLength = 0;
    const HandAxes now = AxesOf(arm, palmLength);

    // Level, from the shoulder to the object; the palm turns to the object's side that faces the body's middle, so
    // that the thumb is up on either hand.
    const ZYRMathPoint middle = object.Center();
    const ZYRMathPoint shoulder = arm.pRootJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathVector level(middle.x - shoulder.x, middle.y - shoulder.y, 0);
    const ZYRMathVector along = level.Norm() > 1 ? level.Normalized() : ZYRMathI;
    const ZYRMathVector palm = arm.IKID == MemberId::LeftArm ? Cross(along, ZYRMathK) : Cross(ZYRMathK, along);
    const HandAxes wanted{along, palm};

    // Its half-width across the palm: how far the palm stays from the object's middle.
    const ZYRMathVector size = object.Size();
    const double across = 0.5 * (std::abs(palm.x) * size.x + std::abs(palm.y) * size.y);
    const ZYRMathPoint wrist = middle - palm * (across + kPalmThickness) - along * (kGripAlongPalm * palmLength);

    const ZYRMath3x3Matrix turn = FrameOf(wanted) * FrameOf(now).Transposed();
    return {turn * arm.pEndJoint->GetJointWMatrix().GetMatrix(), wrist - ZYRMathPoint()};
}

GraspReach ReachFor(ZYRRTHumanCCDIKMember& arm, const ZYRMathBox& object) {
    const ZYRMathTransformation target = GraspTarget(arm, object);
    arm.UpdateDefaultPoseFromCurrentPosture();
    arm.SetTargetWMatrix(target.GetOrigin(), target.GetMatrix());
    return {target, ShortOfTarget(arm, target.GetOrigin())};
}

double ShortOfTarget(const ZYRRTHumanCCDIKMember& arm, const ZYRMathPoint& target) {
    return Distance(arm.pEndJoint->GetJointWMatrix().GetOrigin(), target);
}
