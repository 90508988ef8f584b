#include "human/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "human/skeleton/ShoulderRhythm.h"

namespace {

using namespace JointId;

struct MemberDefinition {
    const char* name;
    int root, middle, end;
};

/// By MemberId.
constexpr MemberDefinition kMembers[] = {
    {"CCD_LeftArm", UpperArm, Forearm, Hand}, {"CCD_RightArm", Right(UpperArm), Right(Forearm), Right(Hand)},
    {"CCD_LeftLeg", Thigh, Calf, Foot},       {"CCD_RightLeg", Right(Thigh), Right(Calf), Right(Foot)},
    {"CCD_Spine", Spine1, Spine3, Head},      {"CCD_Hip", Hips, None, Hips},
};

/// A segment's share of the body's mass, and where between its two joints its centre lies (de Leva, 1996).
struct Segment {
    int from, to;
    double mass, centre;
};

constexpr Segment kSegments[] = {
    {Hips, Spine1, 0.1117, 0},     {Spine1, Spine3, 0.1633, 0.35},    {Spine3, Neck, 0.1596, 0.35},
    {Head, HeadTop, 0.0694, 0.25}, {UpperArm, Forearm, 0.0271, 0.58}, {Forearm, Hand, 0.0162, 0.46},
    {Hand, Middle1, 0.0061, 0.79}, {Thigh, Calf, 0.1416, 0.41},       {Calf, Foot, 0.0433, 0.45},
    {Foot, ToeTip, 0.0137, 0.27},
};

template <class List, class Projection>
typename List::value_type FindNamed(const List& list, std::string_view name, Projection nameOf) {
    const auto found = std::ranges::find(list, name, [&](auto* item) { return std::string_view((item->*nameOf)()); });
    return found == list.end() ? nullptr : *found;
}

template <class List>
typename List::value_type At(const List& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[index] : nullptr;
}

/// Exactly `start` at 0 and exactly `end` at 1.
ZYRMathVector Blend(const ZYRMathVector& start, const ZYRMathVector& end, double factor) {
    return {std::lerp(start.x, end.x, factor), std::lerp(start.y, end.y, factor), std::lerp(start.z, end.z, factor)};
}

}  // namespace

ZYRRTHumanSkeleton::ZYRRTHumanSkeleton(std::string id, bool isFemale, const RestPositions& rest)
    : female(isFemale), _id(std::move(id)), _world(JointId::Count) {
    CreateJoints();
    CreateMembers();
    SetRestPositions(rest);
}

ZYRRTHumanSkeleton::~ZYRRTHumanSkeleton() = default;

void ZYRRTHumanSkeleton::CreateJoints() {
    const std::vector<JointDefinition>& table = JointTable();
    for (int id = 0; id < JointId::Count; ++id) listJoints.push_back(&_joints.emplace_back(*this, id, table[id]));
    listJointsNoEndsite.assign(listJoints.begin(), listJoints.begin() + FirstEndSite);
    for (ZYRRTHumanSkeletonJoint* joint : listJoints) {
        joint->_father = GetJoint(table[joint->_id].father);
        joint->_twin = GetJoint(table[joint->_id].twin);
        if (joint->_father) joint->_father->_children.push_back(joint);
    }
    for (const Segment& segment : kSegments)
        for (const int id : {segment.from, Right(segment.from)}) listJoints[id]->hasProportion = true;

    eyesJointsForLookAt = {listJoints[Eye], listJoints[Right(Eye)]};
    for (const int side : {0, 1}) {
        eyesJointsForLookAt[side]->sightIndex = side;
        eyesJointsForLookAt[side]->ignoresMirror = true;
    }
    lowestBone = listJoints[ToeTip];
    highestBone = listJoints[HeadTop];

    // Tools find the middle finger by its place among the hand's children, which differs between skeletons.
    const int middleFinger = _id == "055" || _id == "002" ? 0 : _id == "GenHuman" ? 1 : 2;
    for (const int hand : {int(Hand), Right(Hand)})
        std::swap(_joints[hand]._children[2], _joints[hand]._children[middleFinger]);
}

void ZYRRTHumanSkeleton::CreateMembers() {
    for (const auto& [name, root, middle, end] : kMembers) {
        const int id = int(listIKMember.size());
        listIKMember.push_back(&_members.emplace_back(id, name, GetJoint(root), GetJoint(middle), GetJoint(end)));
    }
    listIKMember[MemberId::Spine]->noEffector = true;
}

void ZYRRTHumanSkeleton::SetRestPositions(const RestPositions& rest) {
    _rest = ComputeRestFrames(rest);
    _shoulderRaise = ShoulderRaise(rest);
    Invalidate(Hips);
    for (ZYRRTHumanSkeletonJoint* joint : listJoints) {
        const ZYRMathVector displacement = joint->_local.GetVector() - joint->_restLocal.GetVector();
        const ZYRMathTransformation& frame = _rest[joint->_id];
        joint->_restLocal = joint->_father ? _rest[joint->_father->_id].RigidInverse() * frame : frame;
        joint->_local.SetVector(joint->_restLocal.GetVector() + displacement);
        joint->SetJointLEulerAngles(joint->_angles);
    }
    RenewRootMotionLock();
    UpdateDefaultPostureIfFailed();
}

double ZYRRTHumanSkeleton::ComputeHeight() const {
    constexpr double kMetresPerMillimetre = 0.001;
    return _rest[HeadTop].GetOrigin().z * kMetresPerMillimetre;
}

ZYRRTHumanSkeletonJoint* ZYRRTHumanSkeleton::GetJoint(int id) const {
    return At(listJoints, id);
}

ZYRRTHumanSkeletonJoint* ZYRRTHumanSkeleton::GetJoint(std::string_view name) const {
    return FindNamed(listJoints, name, &ZYRRTHumanSkeletonJoint::GetName);
}

ZYRRTHumanSkeletonJoint* ZYRRTHumanSkeleton::GetJointFromDisplayName(std::string_view displayName) const {
    return FindNamed(listJoints, displayName, &ZYRRTHumanSkeletonJoint::GetDisplayName);
}

ZYRRTHumanCCDIKMember* ZYRRTHumanSkeleton::GetMemberIK(int id) const {
    return At(listIKMember, id);
}

ZYRRTHumanCCDIKMember* ZYRRTHumanSkeleton::GetMemberIK(std::string_view name) const {
    return FindNamed(listIKMember, name, &ZYRRTHumanCCDIKMember::GetName);
}

ZYRRTHumanCCDIKMember* ZYRRTHumanSkeleton::GetMemberIKSymmetric(const ZYRRTHumanCCDIKMember* member) const {
    const ZYRRTHumanSkeletonJoint* twin = member ? member->pEndJoint->GetSymetricJoint() : nullptr;
    return twin ? GetMemberIK(twin->isEndJointOfIKID) : nullptr;
}

void ZYRRTHumanSkeleton::ResetAllJointsFailedTo(bool limits, bool contact, bool reach) {
    for (ZYRRTHumanSkeletonJoint* joint : listJoints) {
        if (limits) joint->failedToLimits = joint->failedForLookAt = false;
        if (contact) joint->inContact = joint->inSelfContact = false;
        if (reach) joint->failedToReach = false;
    }
}

std::vector<double> ZYRRTHumanSkeleton::GetJointsLEulerAngles() const {
    std::vector<double> angles;
    angles.reserve(3 * listJoints.size());
    for (const ZYRRTHumanSkeletonJoint* joint : listJoints)
        angles.insert(angles.end(), {joint->_angles.x, joint->_angles.y, joint->_angles.z});
    return angles;
}

void ZYRRTHumanSkeleton::SetJointsLEulerAngles(std::span<const double> angles) {
    if (angles.size() != 3 * listJoints.size()) return;
    for (size_t i = 0; i < listJoints.size(); ++i)
        listJoints[i]->SetJointLEulerAngles({angles[3 * i], angles[3 * i + 1], angles[3 * i + 2]});
}

void ZYRRTHumanSkeleton::GetJointsLEulerAngles(PostureMap& posture) const {
    posture.clear();
    for (const ZYRRTHumanSkeletonJoint* joint : listJoints) posture[joint->GetName()] = joint->_angles;
}

void ZYRRTHumanSkeleton::SetJointsLEulerAngles(const PostureMap& posture) {
    for (const auto& [name, angles] : posture)
        if (ZYRRTHumanSkeletonJoint* joint = GetJoint(name)) joint->SetJointLEulerAngles(angles);
}

std::vector<double> ZYRRTHumanSkeleton::GetJointsLMatrix() const {
    std::vector<double> coefficients;
    coefficients.reserve(12 * listJoints.size());
    for (const ZYRRTHumanSkeletonJoint* joint : listJoints)
        std::ranges::copy(joint->_local.GetCoefficients(), std::back_inserter(coefficients));
    return coefficients;
}

void ZYRRTHumanSkeleton::Invalidate(int jointID) {
    for (const int clavicle : {int(Clavicle), Right(Clavicle)})
        if (jointID > clavicle && jointID <= clavicle + 3) jointID = clavicle;
    _firstStale = std::min(_firstStale, jointID);
}

ZYRMathVector ZYRRTHumanSkeleton::GetShoulderRaise(int clavicle) const {
    if (clavicle == Clavicle) return _shoulderRaise;
    if (clavicle == Right(Clavicle)) return {_shoulderRaise.x, -_shoulderRaise.y, _shoulderRaise.z};
    return {};
}

ZYRMathVector ZYRRTHumanSkeleton::GetShoulderGlide(int clavicle) const {
    if (clavicle != Clavicle && clavicle != Right(Clavicle)) return {};
    // The arm's reach, from its joint to the wrist, in the frame of the clavicle's father.
    const ZYRRTHumanSkeletonJoint &arm = *listJoints[clavicle + 1], &forearm = *listJoints[clavicle + 2];
    const ZYRMathVector reach =
        forearm._local.GetVector() + forearm._local.GetMatrix() * listJoints[clavicle + 3]->_local.GetVector();
    const ZYRMathVector along = listJoints[clavicle]->_local.GetMatrix() * (arm._local.GetMatrix() * reach);
    return GetShoulderRaise(clavicle) * ShoulderRaiseShare(along, -ZYRMathK);
}

const std::vector<ZYRMathTransformation>& ZYRRTHumanSkeleton::GetJointsWMatrix() const {
    for (; _firstStale < JointId::Count; ++_firstStale) {
        const ZYRRTHumanSkeletonJoint& joint = *listJoints[_firstStale];
        if (!joint._father) {
            _world[_firstStale] = joint._local;
            continue;
        }
        ZYRMathTransformation local = joint._local;
        if (_firstStale == Clavicle || _firstStale == Right(Clavicle))
            local.SetVector(local.GetVector() + GetShoulderGlide(_firstStale));
        _world[_firstStale] = _world[joint._father->_id] * local;
    }
    return _world;
}

void ZYRRTHumanSkeleton::SetRootPosition(const ZYRMathPoint& position) {
    PlaceRoot(position);
    RenewRootMotionLock();
}

void ZYRRTHumanSkeleton::PlaceRoot(const ZYRMathPoint& position) {
    GetRootJoint()->_local.SetOrigin(position);
    Invalidate(Hips);
}

void ZYRRTHumanSkeleton::BlendPosture(const PostureMap& start, const PostureMap& end, double factor) {
    for (const auto& [name, to] : end) {
        ZYRRTHumanSkeletonJoint* joint = GetJoint(name);
        const auto from = start.find(name);
        if (joint && from != start.end()) joint->SetJointLEulerAngles(Blend(from->second, to, factor));
    }
}

void ZYRRTHumanSkeleton::BlendPosture(const ZYRMathPoint& rootPosition, const PostureMap& target, double factor) {
    const ZYRMathPoint root = GetRootWMatrix().GetOrigin();
    const bool movesRoot = target.contains(GetRootJoint()->GetName());
    const bool grounded = movesRoot && rootPosition == root && _body && _body->IsBlendingToPreset();
    const std::optional<double> floor = grounded ? ComputeLowestHeight() : std::nullopt;

    for (const auto& [name, to] : target)
        if (ZYRRTHumanSkeletonJoint* joint = GetJoint(name))
            joint->SetJointLEulerAngles(Blend(joint->_angles, to, factor));

    if (floor) {
        SetRootPosition(root + ZYRMathK * (*floor - ComputeLowestHeight().value_or(*floor)));
    } else if (movesRoot) {
        SetRootPosition(ZYRMathPoint(Blend(root.AsVector(), rootPosition.AsVector(), factor)));
    }
}

bool SkeletonState::IsFinite() const {
    const auto finite = [](const ZYRMathPoint& point) {
        return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
    };
    const auto placed = [&finite](const ZYRMathTransformation& placement) {
        const ZYRMath3x3Matrix& matrix = placement.GetMatrix();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                if (!std::isfinite(matrix(row, column))) return false;
        return finite(placement.GetOrigin());
    };
    return std::ranges::all_of(angles, [](double angle) { return std::isfinite(angle); }) && finite(rootPosition) &&
           std::isfinite(lookAtDistance) && std::ranges::all_of(constraints, [&placed](const ConstraintRecord& record) {
               return placed(record.target);
           });
}

SkeletonState ZYRRTHumanSkeleton::GetState() const {
    std::vector<PerDegree<bool>> limits;
    for (const ZYRRTHumanSkeletonJoint* joint : listJoints) limits.push_back(joint->_limits.enabled);
    return {GetJointsLEulerAngles(),
            GetRootWMatrix().GetOrigin(),
            std::move(limits),
            GetConstraintRecords(),
            lookAtType,
            _lookAtDistance,
            _rootMotion};
}

void ZYRRTHumanSkeleton::SetState(const SkeletonState& state) {
    if (state.angles.size() != 3 * listJoints.size() || state.limitsEnabled.size() != listJoints.size()) return;
    SetJointsLEulerAngles(state.angles);
    PlaceRoot(state.rootPosition);
    for (ZYRRTHumanSkeletonJoint* joint : listJoints) joint->_limits.enabled = state.limitsEnabled[joint->_id];
    RemoveAllConstraints();
    AddConstraints(state.constraints);
    lookAtType = state.lookAtType;
    _lookAtDistance = state.lookAtDistance;
    _rootMotion = state.rootMotion;
    ResetAllJointsFailedTo(true, true, true);
    UpdateDefaultPostureIfFailed();
}

ZYRMathPoint ZYRRTHumanSkeleton::ComputeCentreOfGravity() const {
    const std::vector<ZYRMathTransformation>& frames = GetJointsWMatrix();
    ZYRMathVector moment;
    double total = 0;
    for (const auto& [from, to, mass, centre] : kSegments) {
        moment += Lerp(frames[from].GetVector(), frames[to].GetVector(), centre) * mass;
        total += mass;
        if (!IsLeft(from)) continue;
        moment += Lerp(frames[Right(from)].GetVector(), frames[Right(to)].GetVector(), centre) * mass;
        total += mass;
    }
    return ZYRMathPoint(moment / total);
}
