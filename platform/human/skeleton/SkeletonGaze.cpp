// Where a skeleton looks, and how its eyes, head and spine turn towards a target.
#include <algorithm>

#include "human/skeleton/Skeleton.h"
#include "human/skeleton/private/SwingTwist.h"

namespace {

/// The eyes turn this far before the head follows.
constexpr double kEyeComfort = ToRadians(8);
/// In millimetres. The eyes cannot meet on anything nearer.
constexpr double kNearestFocus = 80;

/// A direction as the head sees it: to the left, and downwards.
struct Bearing {
    double yaw = 0, pitch = 0;

    double Size() const { return std::hypot(yaw, pitch); }
};

Bearing BearingOf(const ZYRRTHumanSkeleton& skeleton, const ZYRMathPoint& target) {
    const ZYRMathVector v = skeleton.GetHeadMatrix().GetMatrix().Transposed() * (target - skeleton.GetMiddleOfEyes());
    return {std::atan2(v.y, v.x), std::atan2(-v.z, std::hypot(v.x, v.y))};
}

ZYRMathVector SightOf(const ZYRRTHumanSkeletonJoint& eye) {
    return eye.GetJointWMatrix() * ZYRMathI;
}

/// False when its limits keep the eye off the target.
bool AimEye(ZYRRTHumanSkeletonJoint& eye, const ZYRMathPoint& target) {
    const ZYRMathTransformation rest = eye.GetFather()->GetJointWMatrix() * eye.ComputeTPoseJointLMatrix();
    const ZYRMathVector direction = (rest.RigidInverse() * target).AsVector();
    eye.SetJointLEulerAngles(Cross(ZYRMathI, direction).Normalized() * AngleBetween(ZYRMathI, direction));
    return eye.GetJointLimits()->ClampWithLimits();
}

/// The joints from `type`'s lowest up to the head, but for those that would move `reference`.
JointList TrunkJoints(const ZYRRTHumanSkeleton& skeleton, LookAtType type, const ZYRRTHumanSkeletonJoint* reference) {
    if (type == LookAtType::Eyes) return {};
    const int lowest = type == LookAtType::Spine ? JointId::Spine1 : JointId::Neck;
    JointList joints(skeleton.listJoints.begin() + lowest, skeleton.listJoints.begin() + JointId::Head + 1);
    std::erase_if(joints,
                  [&](auto* joint) { return reference && (reference == joint || reference->hasAncestor(joint)); });
    return joints;
}

/// A turn and a nod that several joints share, each in proportion to the room that it has left.
class SharedTurn {
public:
    explicit SharedTurn(const JointList& joints) : _joints(joints) {
        for (const ZYRRTHumanSkeletonJoint* joint : joints) _start.push_back(joint->GetFAPAngles());
    }

    /// Poses the joints, and gives what they could take of `turn`.
    Bearing Apply(const Bearing& turn) const {
        const double yawRoom = TotalRoom(Degree::Pronation, turn.yaw),
                     pitchRoom = TotalRoom(Degree::Flexion, turn.pitch);
        const Bearing taken{std::clamp(turn.yaw, -yawRoom, yawRoom), std::clamp(turn.pitch, -pitchRoom, pitchRoom)};
        for (size_t i = 0; i < _joints.size(); ++i) {
            const double twist = _start[i].pronation + taken.yaw * Room(i, Degree::Pronation, turn.yaw) / yawRoom;
            const double nod = taken.pitch * Room(i, Degree::Flexion, turn.pitch) / pitchRoom;
            // The nod is about the twisted joint's own cross axis, or the head would tilt.
            _joints[i]->SetFAPAngles(_start[i].flexion + nod * std::cos(twist),
                                     _start[i].abduction + nod * std::sin(twist), twist, true);
        }
        return taken;
    }

private:
    double Room(size_t i, Degree degree, double direction) const {
        const auto [low, high] = _joints[i]->GetAllowedRange(degree);
        return std::max(0.0, direction < 0 ? _start[i][degree] - low : high - _start[i][degree]);
    }

    double TotalRoom(Degree degree, double direction) const {
        double total = ZYREpsilon;
        for (size_t i = 0; i < _joints.size(); ++i) total += Room(i, degree, direction);
        return total;
    }

    const JointList& _joints;
    std::vector<PerDegree<double>> _start;
};

}  // namespace

ZYRMathPoint ZYRRTHumanSkeleton::GetMiddleOfEyes() const {
    const std::vector<ZYRMathTransformation>& frames = GetJointsWMatrix();
    return Lerp(frames[JointId::Eye].GetOrigin(), frames[JointId::Right(JointId::Eye)].GetOrigin(), 0.5);
}

ZYRMathLine ZYRRTHumanSkeleton::GetLineAxisWOfEyeForLookAt() const {
    const ZYRMathVector left = SightOf(_joints[JointId::Eye]), right = SightOf(_joints[JointId::Right(JointId::Eye)]);
    const ZYRMathVector across = GetHeadMatrix() * ZYRMathJ;
    // By the law of sines these weights are the eyes' distances from where their lines meet.
    return {GetMiddleOfEyes(), left * Cross(right, across).Norm() + right * Cross(left, across).Norm()};
}

ZYRMathPoint ZYRRTHumanSkeleton::GetLookAtTarget() const {
    return GetLineAxisWOfEyeForLookAt().PointAt(_lookAtDistance);
}

ZYRMathAxis ZYRRTHumanSkeleton::GetAxisWOfEyes(EyeSelector selector) const {
    const ZYRMathTransformation head = GetHeadMatrix();
    const ZYRMathVector ahead =
        selector == EyeSelector::Head ? head * ZYRMathI : GetLineAxisWOfEyeForLookAt().direction;
    const bool level = selector == EyeSelector::Level && Cross(ahead, ZYRMathK).Norm() > 1e-3;
    const ZYRMathVector right = Cross(ahead, level ? ZYRMathK : head * ZYRMathK).Normalized();
    return {GetMiddleOfEyes(), right, ahead, Cross(right, ahead)};
}

void ZYRRTHumanSkeleton::AlignLineOfSight() {
    ZYRRTHumanSkeletonJoint* line = GetJoint(JointId::LineOfSight);
    if (!line) return;
    const ZYRMathAxis eyes = GetAxisWOfEyes(EyeSelector::Gaze);
    const ZYRMathVector up = eyes.third.Normalized(), sight = eyes.second.Normalized();
    const ZYRMath3x3Matrix wanted(-up, sight, Cross(sight, up));
    // The joint has no degree of freedom of its own, which SetJointWMatrix would keep: it is turned whatever they are.
    const ZYRMath3x3Matrix rest =
        line->GetFather()->GetJointWMatrix().GetMatrix() * line->ComputeTPoseJointLMatrix().GetMatrix();
    line->SetJointLEulerAngles(SwingTwistAngles(rest.Transposed() * wanted, TwistAxisOf(*line)));
}

bool ZYRRTHumanSkeleton::WillUseOnlyEyesForLookAt(const ZYRMathPoint& target) const {
    return BearingOf(*this, target).Size() <= kEyeComfort + 1e-4;
}

JointList ZYRRTHumanSkeleton::GetJointsUsedByLookAt() const {
    JointList joints = TrunkJoints(*this, lookAtType, nullptr);
    joints.insert(joints.end(), eyesJointsForLookAt.begin(), eyesJointsForLookAt.end());
    return joints;
}

bool ZYRRTHumanSkeleton::LookAt(const ZYRMathPoint& target, LookAtType type, const ZYRRTHumanSkeletonJoint* reference) {
    const double distance = Distance(target, GetMiddleOfEyes());
    if (!std::isfinite(distance) || distance < kNearestFocus) return false;

    const JointList trunk = TrunkJoints(*this, type, reference);
    if (!trunk.empty() && !WillUseOnlyEyesForLookAt(target)) TurnHeadTowards(target, trunk);

    bool reached = true;
    for (ZYRRTHumanSkeletonJoint* eye : eyesJointsForLookAt) reached = AimEye(*eye, target) && reached;
    _lookAtDistance = Distance(target, GetMiddleOfEyes());
    AlignLineOfSight();
    for (const JointList& joints : {trunk, eyesJointsForLookAt})
        for (ZYRRTHumanSkeletonJoint* joint : joints) joint->failedForLookAt = !reached;
    return reached;
}

void ZYRRTHumanSkeleton::TurnHeadTowards(const ZYRMathPoint& target, const JointList& joints) {
    // The head trails the eyes: it leaves them as much of the way as they find comfortable.
    const Bearing now = BearingOf(*this, target);
    const Bearing left{now.yaw * kEyeComfort / now.Size(), now.pitch * kEyeComfort / now.Size()};

    if (GetTrunkPose() != _lookAtResult) UpdateDefaultLookAtPostureFromCurrent();
    for (ZYRRTHumanSkeletonJoint* joint : joints) joint->SetJointLEulerAngles(_lookAtDefault[joint->_id]);

    const SharedTurn shared(joints);
    Bearing turn;
    for (int iteration = 0; iteration < 100; ++iteration) {
        // The eyes travel as the head turns, so a full step would overshoot a near target.
        constexpr double kGain = 0.4;
        const Bearing rest = BearingOf(*this, target);
        const Bearing next =
            shared.Apply({turn.yaw + kGain * (rest.yaw - left.yaw), turn.pitch + kGain * (rest.pitch - left.pitch)});
        const double change = Bearing{next.yaw - turn.yaw, next.pitch - turn.pitch}.Size();
        turn = next;
        if (change < 1e-6) break;
    }
    _lookAtResult = GetTrunkPose();
}

ZYRRTHumanSkeleton::TrunkPose ZYRRTHumanSkeleton::GetTrunkPose() const {
    TrunkPose pose;
    for (int id = JointId::Spine1; id <= JointId::Head; ++id) pose[id] = _joints[id]._angles;
    return pose;
}

void ZYRRTHumanSkeleton::UpdateDefaultLookAtPostureFromCurrent() {
    _lookAtDefault = _lookAtResult = GetTrunkPose();
}

void ZYRRTHumanSkeleton::ResetLookAt() {
    for (ZYRRTHumanSkeletonJoint* eye : eyesJointsForLookAt) eye->SetTPose();
    _lookAtDistance = kDefaultLookAtDistance;
}
