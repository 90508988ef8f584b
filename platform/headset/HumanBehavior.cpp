/*
 * Poses a human's skeleton from the headset, controllers and trackers, and lines up the user's
 * room with the model. Device poses come from HeadsetSystem's state, pass through the scenario's
 * interaction context into model coordinates, then through the inverse of the human's placement
 * into the skeleton's frame, where joints and limb IK take them. ConnectHumanToIVSUI makes a
 * behavior and enters it in a shared list, which its destructor leaves again.
 * InitializeVRViewToHuman or InitializeHumanToVRView then aligns room and human and stores the
 * tracker offsets; before that TrackedFrame yields nothing, and ControlPassiveOnPosture works from
 * the head and the controllers alone.
 */
#include "headset/HumanBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/Environment.h"
#include "core/Files.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "model/Product.h"
#include "scene/ZYRRep.h"

using namespace Headset;

// The matrix is given by columns: x stays x, y (up) goes to z, and z (backwards) goes to minus y.
// A user who looks along the room's minus z thus looks along plus y of the frame it is applied to.
ZYRMathTransformation getOpenGLSystemTransfo() {
    return ZYRMathTransformation(
        ZYRMath3x3Matrix(ZYRMathVector(1, 0, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(0, -1, 0)));
}

// Puts the room at the given frame, with the room's y axis turned to the frame's z. On failure the
// context stays as it was.
HRESULT ZYRRTHumanIVSUIBase::ResetInteractionContext(const ZYRMathTransformation& frame, bool keepHeight,
                                                     const ZYRMathPlane* plane) const {
    IVISUIScenario* scenario = _scenario.Get();
    if (!scenario) return E_FAIL;
    IVISUIInteractionContext& context = *scenario->GetInteractionContext();
    ZYRMathTransformation placement = frame * getOpenGLSystemTransfo();
    ZYRMathPoint origin = placement.GetOrigin();
    // The height comes from the context's present placement, so this must be read before
    // SetTransformation below.
    if (keepHeight) origin.z = context.GetTransformation().GetOrigin().z;
    if (plane) {
        // The vertical line through the origin is cut with the plane, so x and y stay and z
        // becomes the plane's height there. This overrides keepHeight. A plane that yields no cut
        // leaves the origin as it is.
        const auto onPlane = plane->Intersect({origin, ZYRMathK});
        if (onPlane) origin = *onPlane;
    }
    placement.SetOrigin(origin);
    context.SetTransformation(placement);
    return S_OK;
}

// Fails, with the placement untouched, unless the headset is both connected and tracked. The
// result has its x axis backwards, so callers take the direction of sight as minus the first
// column.
HRESULT ZYRRTHumanIVSUIBase::ComputeHeadController(ZYRMathTransformation& placement) const {
    IVISUIScenario* scenario = _scenario.Get();
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !state.connected || !state.tracked) return E_FAIL;
    // From the headset's room axes (x right, y up, z backwards) to x backwards, y right, z up.
    const ZYRMath3x3Matrix axes(ZYRMathVector(0, 0, 1), ZYRMathVector(1, 0, 0), ZYRMathVector(0, 1, 0));
    // The axes are multiplied on the right, so they rename the headset's own axes and leave its
    // position alone.
    placement = scenario->GetInteractionContext()->ToModel(state.head) * ZYRMathTransformation(axes);
    return S_OK;
}

// Unlike the head's, a controller's axes are passed on unchanged; the grip offset in HandFromGrip
// is expressed in them.
HRESULT ZYRRTHumanIVSUIBase::ComputeController(Hand hand, ZYRMathTransformation& placement) const {
    IVISUIScenario* scenario = _scenario.Get();
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !state.connected || !state.tracked) return E_FAIL;
    placement = scenario->GetInteractionContext()->ToModel(state.controllers[hand]);
    return S_OK;
}

namespace {

/// The places of a user's trackers as a man of 1600 mm eye height stands at the room's origin, in the frame of his
/// level head (x right, y up, z backwards); a tracker goes to the nearest free place.
struct TrackerPlace {
    // Compared by text with the names that MocapType::Trackers lists.
    const char* name;
    ZYRMathVector atEyeHeight1600;
};
const TrackerPlace kTrackerPlaces[] = {
    {MocapType::kChest, {0, -250, -100}},          {MocapType::kHip, {0, -600, -80}},
    {MocapType::kLeftForearm, {-260, -550, -120}}, {MocapType::kRightForearm, {260, -550, -120}},
    {MocapType::kLeftCalf, {-110, -1180, -60}},    {MocapType::kRightCalf, {110, -1180, -60}},
    {MocapType::kLeftFoot, {-110, -1520, -60}},    {MocapType::kRightFoot, {110, -1520, -60}},
};
constexpr double kPlaceEyeHeight = 1600;

/// The heading of a placement's sight (minus its z) across the room's floor.
ZYRMathVector LevelForward(const ZYRMath3x3Matrix& room) {
    // A room placement looks along its minus z, and the room's up is y, so clearing y leaves the
    // heading. The vector is in room axes and has to go through the context's matrix before it is
    // compared with a model direction.
    ZYRMathVector forward = -room.Column(2);
    forward.y = 0;
    if (forward.Norm() < 1e-6) forward = ZYRMathVector(room.Column(1).x, 0, room.Column(1).z);  // looking straight down
    // With no usable heading at all the room's own forward is taken, so callers always get a unit
    // vector.
    return forward.Norm() < 1e-6 ? ZYRMathVector(0, 0, -1) : forward.Normalized();
}

/// Turns about the model's up from one level direction to another.
double YawBetween(const ZYRMathVector& from, const ZYRMathVector& to) {
    // The cross product over the dot product gives a signed angle between minus pi and pi,
    // anticlockwise seen from above, and neither vector needs unit length. From (1, 0) to (0, 1)
    // it is atan2(1, 0), a quarter turn to the left.
    return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

// Drops the height of a model direction. The result is not normalised and is near zero for a
// vertical input, which is why callers test its length before they take an angle from it.
ZYRMathVector Level(ZYRMathVector v) {
    v.z = 0;
    return v;
}

// The list holds plain pointers and owns nothing. ConnectHumanToIVSUI adds to it, not the
// constructor, so a behavior made in another way is not listed.
std::vector<ZYRRTHumanIVSUIBehavior*>& ConnectedList() {
    static std::vector<ZYRRTHumanIVSUIBehavior*> connected;
    return connected;
}

}  // namespace

const std::vector<ZYRRTHumanIVSUIBehavior*>& ZYRRTHumanIVSUIBehavior::Connected() {
    return ConnectedList();
}

// Needs data with a skeleton, since both are used unchecked; ConnectHumanToIVSUI tests them first.
// A null scenario is tolerated here, and the methods that need the context then fail or do
// nothing.
ZYRRTHumanIVSUIBehavior::ZYRRTHumanIVSUIBehavior(IVISUIScenario* scenario, int user, HumanData* data, int mocapType,
                                                 ZYRIMovable* movable, const ZYRMathTransformation& systemTransfo)
    : ZYRRTHumanIVSUIBase(scenario),
      _human_data(data),
      _iv_interaction_ctx(scenario ? scenario->GetInteractionContext() : nullptr),
      _user(user),
      _mocap_type(mocapType),
      _movable(movable),
      _system(systemTransfo) {
    ZYRRTHumanSkeleton& skeleton = *data->skeleton;
    _head_joint = skeleton.GetJoint(JointId::Head);
    _neck_joint = skeleton.GetJoint(JointId::Neck);
    _left_arm_IK = skeleton.GetMemberIK(MemberId::LeftArm);
    _right_arm_IK = skeleton.GetMemberIK(MemberId::RightArm);
    // Kept so that the destructor can undo what ApplyUserScale does to the shared context.
    if (_iv_interaction_ctx) _savedContextScale = _iv_interaction_ctx->GetScale();
    // The root's height now becomes the highest that ControlPassiveOnPosture lets it rise to, so
    // the human should be standing when the behavior is made.
    _standingRootZ = skeleton.GetRootWMatrix().GetOrigin().z;
    // The grip: a right hand holds a controller with its fingers round the handle and along the pointing direction,
    // the thumb on the pad and the palm inwards, the wrist 80 mm behind the handle's centre. The hand's frame is the
    // rest frame of the human's right hand: fingers along minus y, thumb along x, palm along minus z.
    const ZYRMath3x3Matrix handInController(ZYRMathVector(0, 1, 0), ZYRMathVector(0, 0, 1), ZYRMathVector(1, 0, 0));
    // The columns above carry the hand's x to the controller's y, its y to z and its z to x.
    // Fingers along the hand's minus y therefore point along the controller's minus z, and the
    // palm, along the hand's minus z, faces minus x, inwards for a right hand.
    const ZYRMathTransformation hand(handInController, ZYRMathVector(25, -10, 80));
    _referenceFinger = HanIVServices::ReferenceFingerIndex(skeleton.GetID());
    for (const Hand side : kBothHands) {
        const ZYRRTHumanSkeletonJoint& joint =
            *skeleton.GetJoint(side == Hand::Left ? JointId::Hand : JointId::Right(JointId::Hand));
        // A hand with too few children gets an identity frame, so that the grip is then measured
        // at the wrist itself.
        _fingerFrames[side] = joint.GetChildren().size() > std::size_t(_referenceFinger)
                                  ? HanIVServices::GrabFingerFrame(*data, joint, _referenceFinger)
                                  : ZYRMathTransformation();
    }
    // The grip is stored for the reference finger, not the wrist. HandFromGrip multiplies by the
    // inverse of the same finger frame, so for the right hand the two cancel and the hand
    // placement above comes back.
    const ZYRMathTransformation grip = hand * _fingerFrames[Hand::Right];
    _controller_to_hand_angles = grip.GetMatrix().ToEuler();
    _controller_to_hand_offset = grip.GetVector();
    // Pending only for a set-up that uses trackers; TakeTrackerOffsets ends it.
    _initialisation_pending = !MocapType::Trackers(mocapType).empty();
}

// Leaves the shared list first, so that Connected() does not hand out a dead pointer. The
// context's scale goes back to what it was at construction; its placement is not moved back.
ZYRRTHumanIVSUIBehavior::~ZYRRTHumanIVSUIBehavior() {
    std::erase(ConnectedList(), this);
    ResetFeetSoftConstraints();
    if (_iv_interaction_ctx && _iv_interaction_ctx->GetScale() != _savedContextScale)
        _iv_interaction_ctx->SetScale(_savedContextScale);
}

bool ZYRRTHumanIVSUIBehavior::IsValid() const {
    return _human_data && _human_data->valid && _human_data->skeleton && _human_data->human;
}

// Without a movable the human's frame is taken to be the model's.
ZYRMathTransformation ZYRRTHumanIVSUIBehavior::HumanPlacement() const {
    return _movable ? _movable->GetAbsPosition() : ZYRMathTransformation();
}

HRESULT ZYRRTHumanIVSUIBehavior::ComputeLeftHandController(ZYRMathTransformation& placement) const {
    return ComputeController(Hand::Left, placement);
}

HRESULT ZYRRTHumanIVSUIBehavior::ComputeRightHandController(ZYRMathTransformation& placement) const {
    return ComputeController(Hand::Right, placement);
}

// Gives the same placement as ComputeRightHandController.
HRESULT ZYRRTHumanIVSUIBehavior::ComputeRightHandPhysicalController(ZYRMathTransformation& placement) const {
    return ComputeController(Hand::Right, placement);
}

// Ids run from kFirstTrackerId through kTrackers numbers. An id outside gives E_INVALIDARG, while
// a valid id whose tracker is absent gives E_FAIL.
HRESULT ZYRRTHumanIVSUIBehavior::ComputeTracker(std::uint32_t id, ZYRMathTransformation& placement) const {
    IVISUIScenario* scenario = _scenario.Get();
    const State& state = HeadsetSystem::Get().GetState();
    if (!scenario || !state.connected || !state.tracked) return E_FAIL;
    if (id < kFirstTrackerId || id >= kFirstTrackerId + kTrackers) return E_INVALIDARG;
    const std::optional<Pose>& tracker = state.trackers[id - kFirstTrackerId];
    if (!tracker) return E_FAIL;
    placement = scenario->GetInteractionContext()->ToModel(*tracker);
    return S_OK;
}

// Matches the trackers seen now to the places of the set-up. Places left without a tracker are
// missing from the result, while available counts all free trackers, even those beyond what the
// set-up needs.
std::map<std::string, std::uint32_t> ZYRRTHumanIVSUIBehavior::AssignTrackers(int* available) const {
    const State& state = HeadsetSystem::Get().GetState();
    std::vector<std::uint32_t> free;
    for (int i = 0; i < kTrackers; ++i) {
        // The numbering must agree with ComputeTracker: the id of slot i has to be kFirstTrackerId
        // + i, since the slot is found again below by subtracting kFirstTrackerId.
        const std::uint32_t id = TrackerId(i + 1);
        if (state.trackers[i] && std::ranges::find(_other_use_trackers, id) == _other_use_trackers.end())
            free.push_back(id);
    }
    if (available) *available = int(free.size());
    // Each place of the set-up takes the nearest tracker, in the frame of the user's level head and at his size.
    const ZYRMathVector forward = LevelForward(state.head.orientation.ToMatrix());
    // With forward (0, 0, -1) and up (0, 1, 0) the product is (1, 0, 0), the room's right.
    const ZYRMathVector right = Cross(forward, ZYRMathJ);
    // The table is for eyes at 1600 mm, so a user whose eyes are at 1800 mm gets 1.125, and his
    // hip is expected 675 mm under his eyes instead of 600. The floor of 1 keeps the size positive
    // when the headset lies on or under the floor.
    const double size = std::max(state.head.position.y, 1.0) / kPlaceEyeHeight;
    struct Candidate {
        double distance;
        std::string place;
        std::uint32_t id;
    };
    std::vector<Candidate> candidates;
    for (const std::string& place : MocapType::Trackers(_mocap_type)) {
        // The result is used without a test, so a place that MocapType::Trackers can name needs an
        // entry in kTrackerPlaces.
        const auto found = std::ranges::find_if(kTrackerPlaces, [&](const TrackerPlace& p) { return place == p.name; });
        const ZYRMathVector local = found->atEyeHeight1600 * size;
        // The local z points backwards, hence the minus: the chest's -100 lies 100 mm in front of
        // the eyes at size 1.
        const ZYRMathPoint expected = state.head.position + right * local.x + ZYRMathJ * local.y - forward * local.z;
        for (const std::uint32_t id : free) {
            const double distance = (state.trackers[id - kFirstTrackerId]->position - expected).Norm();
            candidates.push_back({distance, place, id});
        }
    }
    // The closest pair is settled first, and a later pair is skipped if its place or tracker is
    // taken. This is not the least total distance: with A-1 at 50, B-1 at 70, A-2 at 90 and B-2 at
    // 400, A gets tracker 1 and B is left with tracker 2.
    std::ranges::sort(candidates, {}, &Candidate::distance);
    std::map<std::string, std::uint32_t> assigned;
    std::vector<std::uint32_t> used;
    for (const Candidate& candidate : candidates) {
        if (assigned.contains(candidate.place) || std::ranges::find(used, candidate.id) != used.end()) continue;
        assigned[candidate.place] = candidate.id;
        used.push_back(candidate.id);
    }
    return assigned;
}

// Tells for each place of the set-up whether a tracker was found for it. The map is filled on
// failure too: E_FAIL means too few free trackers, E_UNEXPECTED too many, which includes any free
// tracker when the set-up uses none.
HRESULT ZYRRTHumanIVSUIBehavior::InitTrackersWithMocaptype(std::map<std::string, bool>& trackers) {
    trackers.clear();
    int available = 0;
    const std::map<std::string, std::uint32_t> assigned = AssignTrackers(&available);
    const std::vector<std::string>& places = MocapType::Trackers(_mocap_type);
    for (const std::string& place : places) trackers[place] = assigned.contains(place);
    if (available < int(places.size())) return E_FAIL;
    if (available > int(places.size())) return E_UNEXPECTED;
    return S_OK;
}

// Both are fallbacks in ControlPassiveOnPosture: a tracked forearm or chest takes precedence over
// its prediction.
void ZYRRTHumanIVSUIBehavior::ActivateAiManager(bool elbow, bool chest) {
    _elbow_prediction = elbow;
    _chest_prediction = chest;
}

// Records where the feet are now, replacing earlier records. ControlPassiveOnPosture holds
// untracked feet at the height stored here, so this should be called while they stand on the
// floor.
void ZYRRTHumanIVSUIBehavior::SetFeetSoftConstraints() {
    if (!IsValid()) return;
    ResetFeetSoftConstraints();
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    for (const int member : {MemberId::LeftLeg, MemberId::RightLeg}) {
        ZYRRTHumanCCDIKMember* leg = skeleton.GetMemberIK(member);
        ConstraintRecord record;
        record.kind = ConstraintKind::IKWorld;
        record.memberID = member;
        record.hard = false;
        record.target = leg->GetTargetWMatrix();
        // A leg whose record yields no constraint is left out and then is not held.
        if (Ref<ZYRRTHumanSkeletonConstraint> constraint = ZYRRTHumanSkeletonConstraint::FromRecord(skeleton, record)) {
            _feetConstraints.push_back({leg, constraint});
        }
    }
}

void ZYRRTHumanIVSUIBehavior::ResetFeetSoftConstraints() {
    _feetConstraints.clear();
}

// Moves the room, not the human. With turn the room's heading is set afresh; without it the
// context's present rotation stays and only the position changes.
HRESULT ZYRRTHumanIVSUIBehavior::AlignContextWithHuman(bool turn) {
    IVISUIInteractionContext* context = _iv_interaction_ctx;
    IVISUIScenario* scenario = _scenario.Get();
    if (!context || !scenario || !IsValid()) return E_FAIL;
    const State& state = HeadsetSystem::Get().GetState();
    if (!state.connected || !state.tracked) return E_FAIL;
    const ZYRMathTransformation human = HumanPlacement();
    const ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    ZYRMathTransformation placement = context->GetTransformation();
    if (turn) {
        // The user's heading in the room goes to the human's front.
        const ZYRMathVector roomForward = LevelForward(state.head.orientation.ToMatrix());
        // The head's x axis is its front, taken through the human's placement into the model. If
        // the head looks straight up or down this is near zero, and the human's own x axis stands
        // in below.
        const ZYRMathVector front = Level(human.GetMatrix() * (skeleton.GetHeadMatrix().GetMatrix() * ZYRMathI));
        const ZYRMath3x3Matrix base = IVISUIInteractionContext::DefaultTransformation().GetMatrix();
        const double yaw = YawBetween(base * roomForward, front.Norm() > 1e-9 ? front : human.GetMatrix() * ZYRMathI);
        // The rotation is built on the default one and not on the present one, so repeated calls
        // do not add up their turns.
        placement.SetMatrix(ZYRMath3x3Matrix::Rotation(ZYRMathK, yaw) * base);
    }
    // The headset over the human's eyes, the room's floor on the human's.
    const ZYRMathPoint eyes = human * skeleton.GetMiddleOfEyes();
    // The context keeps its scale apart from its matrix, so the headset's room position is scaled
    // here before it is rotated.
    const ZYRMathVector head = placement.GetMatrix() * (state.head.position.AsVector() * context->GetScale());
    // With the eyes at (1000, 2000) and the headset's offset at (300, 200), the room's origin goes
    // to (700, 1800). The height ignores the eyes, so a user taller than the human looks from
    // above its eyes.
    placement.SetVector({eyes.x - head.x, eyes.y - head.y, human.GetOrigin().z});
    context->SetTransformation(placement);
    return S_OK;
}

HRESULT ZYRRTHumanIVSUIBehavior::ResetInteractionCtxForOnlyHead() {
    return AlignContextWithHuman(true);
}

HRESULT ZYRRTHumanIVSUIBehavior::ResetInteractionCtxWithVRroom() {
    return AlignContextWithHuman(false);
}

// The order matters: the posture decides where the eyes are, the alignment uses them, and the
// tracker offsets are measured through the aligned context.
void ZYRRTHumanIVSUIBehavior::InitializeVRViewToHuman() {
    if (!IsValid()) return;
    HanIVServices::ApplyVRPosture(_human_data, HanIVServices::kReferencePosture);
    AlignContextWithHuman(true);
    TakeTrackerOffsets();
}

// The counterpart of InitializeVRViewToHuman: the room stays and the human moves, so it needs a
// movable.
void ZYRRTHumanIVSUIBehavior::InitializeHumanToVRView() {
    if (!IsValid() || !_movable) return;
    HanIVServices::ApplyVRPosture(_human_data, HanIVServices::kReferencePosture);
    ZYRMathTransformation headset;
    if (FAILED(ComputeHeadController(headset))) return;
    // The human turns to the user's heading and stands with its eyes under the headset.
    const ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    ZYRMathTransformation human = HumanPlacement();
    const ZYRMathVector sight = Level(-headset.GetMatrix().Column(0));
    const ZYRMathVector front = Level(human.GetMatrix() * (skeleton.GetHeadMatrix().GetMatrix() * ZYRMathI));
    // When either direction is vertical there is no heading to compare, and the human is moved
    // without a turn.
    const double yaw = sight.Norm() > 1e-9 && front.Norm() > 1e-9 ? YawBetween(front, sight) : 0;
    human.SetMatrix(ZYRMath3x3Matrix::Rotation(ZYRMathK, yaw) * human.GetMatrix());
    // Taken after the turn, because turning about the human's origin swings the eyes to another
    // place.
    const ZYRMathPoint eyes = human * skeleton.GetMiddleOfEyes();
    const ZYRMathPoint at = headset.GetOrigin();
    // The shift has no height, so the human stays on its floor whatever the user's size.
    human.SetVector(human.GetVector() + ZYRMathVector(at.x - eyes.x, at.y - eyes.y, 0));
    _movable->SetAbsPosition(human);
    TakeTrackerOffsets();
}

// Fixes which tracker serves which place and how it sits on the body. The assignment holds until
// the next call, even if trackers change places meanwhile. The pending flag falls even when
// nothing could be measured.
void ZYRRTHumanIVSUIBehavior::TakeTrackerOffsets() {
    _trackerOffsets.clear();
    _initialisation_pending = false;
    if (!IsValid()) return;
    const ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    const ZYRMathTransformation human = HumanPlacement();
    for (const auto& [place, id] : AssignTrackers(nullptr)) {
        ZYRMathTransformation tracker;
        if (FAILED(ComputeTracker(id, tracker))) continue;
        const ZYRMathTransformation joint = human * skeleton.GetJoint(TrackedJoint(place))->GetJointWMatrix();
        // The joint as seen from the tracker. Later, tracker times offset gives the joint back, in
        // whatever way the tracker was strapped on.
        _trackerOffsets[place] = {id, tracker.RigidInverse() * joint};
    }
}

// A name that matches none of the tests ends as the right foot.
int ZYRRTHumanIVSUIBehavior::TrackedJoint(const std::string& place) {
    if (place == MocapType::kChest) return JointId::Spine3;
    if (place == MocapType::kHip) return JointId::Hips;
    if (place == MocapType::kLeftForearm) return JointId::Forearm;
    if (place == MocapType::kRightForearm) return JointId::Right(JointId::Forearm);
    if (place == MocapType::kLeftCalf) return JointId::Calf;
    if (place == MocapType::kRightCalf) return JointId::Right(JointId::Calf);
    if (place == MocapType::kLeftFoot) return JointId::Foot;
    return JointId::Right(JointId::Foot);
}

// Gives the joint's frame in the human's frame, where the skeleton works. It is empty when no
// offset was taken or the tracker is not seen now, and the caller then falls back to its untracked
// way.
std::optional<ZYRMathTransformation> ZYRRTHumanIVSUIBehavior::TrackedFrame(const std::string& place) const {
    const auto found = _trackerOffsets.find(place);
    if (found == _trackerOffsets.end()) return std::nullopt;
    ZYRMathTransformation tracker;
    if (FAILED(ComputeTracker(found->second.id, tracker))) return std::nullopt;
    return HumanPlacement().RigidInverse() * tracker * found->second.offset;
}

ZYRMathTransformation ZYRRTHumanIVSUIBehavior::HandFromController(const ZYRMathTransformation& controller,
                                                                  bool left) const {
    return HanIVServices::HandFromGrip(controller, _controller_to_hand_angles, _controller_to_hand_offset,
                                       _fingerFrames[left ? Hand::Left : Hand::Right], left);
}

// Poses neck and head towards a target in the human's frame. The root and the spine must be placed
// before, since the upright head is measured on them.
void ZYRRTHumanIVSUIBehavior::PoseHead(const ZYRMathTransformation& target) {
    // The neck takes half of the turn from the upright head, the head the rest, each only as far as it bends: a user
    // who looks further than a neck allows sees on, while the human's head stops at its limits.
    _neck_joint->SetJointLEulerAngles({});
    // Both joints start from zero angles, otherwise the last call's turn would be counted as part
    // of the upright head.
    _head_joint->SetJointLEulerAngles({});
    const ZYRMath3x3Matrix upright = _head_joint->GetJointWMatrix().GetMatrix();
    // The rotation that takes the upright head to the target, as an axis whose length is the
    // angle.
    const ZYRMathVector turn = (target.GetMatrix() * upright.Transposed()).ToRotationVector();
    ZYRMathTransformation neck = _neck_joint->GetJointWMatrix();
    // For a turn of 60 degrees the neck gets 30, and setting the head to the full target leaves it
    // the other 30. If the neck stops at 20, the head is asked for 40, up to its own limits.
    neck.SetMatrix(ZYRMath3x3Matrix::Rotation(turn, turn.Norm() / 2) * neck.GetMatrix());
    _neck_joint->SetJointWMatrix(neck);
    _neck_joint->GetJointLimits()->ClampWithLimits();
    _head_joint->SetJointWMatrix(target);
    _head_joint->GetJointLimits()->ClampWithLimits();
}

// Works from the body outwards: root and spine, then head, then arms and legs, since each later
// step measures from joints the earlier ones moved. Without a headset placement nothing changes. A
// tracked hip sets the root even with keepRoot.
void ZYRRTHumanIVSUIBehavior::ControlPassiveOnPosture(bool bodyTracked, bool useTrackers, bool additionalTrackers,
                                                      bool keepRoot) {
    if (!IsValid() || !_head_joint || !_neck_joint) return;
    ZYRMathTransformation headset;
    if (FAILED(ComputeHeadController(headset))) return;
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    const ZYRMathTransformation toHuman = HumanPlacement().RigidInverse();
    if (!_headInEyesKnown) {
        // Measured once, then kept. EyesFrame has fixed axes along the human's front, so at the
        // first call the head should look level and straight ahead; a turn it has then would stay
        // in the offset.
        _headInEyes = HanIVServices::EyesFrame(skeleton).RigidInverse() * _head_joint->GetJointWMatrix();
        _headInEyesKnown = true;
    }
    // From right to left: the head joint seen from the eyes, the eyes at the headset in the model,
    // and the model seen from the human.
    const ZYRMathTransformation head = toHuman * headset * _headInEyes;

    // The body first: the hip and the chest from their trackers, else the root under the head.
    const bool trackers = bodyTracked && useTrackers;
    const std::optional<ZYRMathTransformation> hip = trackers ? TrackedFrame(MocapType::kHip) : std::nullopt;
    if (hip) {
        skeleton.SetRootWMatrix(*hip);
    } else if (!keepRoot) {
        TurnRootWithHead(head);
    }
    const auto chest = trackers && additionalTrackers ? TrackedFrame(MocapType::kChest) : std::nullopt;
    if (chest) {
        // Only the position is used; the orientation of the chest's tracker has no effect.
        skeleton.GetMemberIK(MemberId::Spine)->SetTargetWMatrix(chest->GetOrigin());
    } else if (_chest_prediction) {
        LeanChestTowardsHands(toHuman);
    }
    // Over a tracked hip the spine bends so that the head reaches its place.
    if (hip && !chest) skeleton.GetMemberIK(MemberId::Spine)->SetTargetWMatrix(head.GetOrigin());
    PoseHead(head);
    if (!hip && !keepRoot) {
        // The root moves so that the head reaches its place: across the floor always, down only to crouch.
        const ZYRMathVector miss = head.GetOrigin() - _head_joint->GetJointWMatrix().GetOrigin();
        ZYRMathTransformation root = skeleton.GetRootWMatrix();
        ZYRMathPoint at = root.GetOrigin() + Level(miss);
        // With a standing height of 950 and the root there, a miss of -300 lowers it to 650, while
        // one of +50 leaves it at 950. From 650 a miss of +200 raises it again to 850.
        at.z = std::min(_standingRootZ, at.z + miss.z);
        root.SetOrigin(at);
        skeleton.SetRootWMatrix(root);
        // The root has carried neck and head along, so both are posed again on the moved body.
        PoseHead(head);
    }

    // The hands from the controllers.
    for (const bool left : {true, false}) {
        ZYRMathTransformation controller;
        // An arm whose controller has no placement is left as it is, while the other is still
        // posed.
        if (FAILED(left ? ComputeLeftHandController(controller) : ComputeRightHandController(controller))) continue;
        ZYRRTHumanCCDIKMember* arm = left ? _left_arm_IK : _right_arm_IK;
        const ZYRMathTransformation hand = toHuman * HandFromController(controller, left);
        // The hand goes to its place first, because SwivelTowards measures from the arm's root and
        // end joints.
        arm->SetTargetWMatrix(hand.GetOrigin(), hand.GetMatrix());
        const char* forearm = left ? MocapType::kLeftForearm : MocapType::kRightForearm;
        const auto tracked = trackers && additionalTrackers ? TrackedFrame(forearm) : std::nullopt;
        if (tracked) {
            SwivelTowards(*arm, tracked->GetOrigin());
        } else if (_elbow_prediction) {
            // An elbow hangs down and out of the line from the shoulder to the hand.
            const ZYRMathVector outwards = left ? ZYRMathJ : -ZYRMathJ;
            // The human's left is plus y. For the left arm this is (0, 0.4, -1) before scaling,
            // about 22 degrees out from straight down; the right arm gets its mirror image.
            arm->SetGlobalOrientation((outwards * 0.4 - ZYRMathK).Normalized(), true);
        }
    }

    // The legs from the feet and the calves, else the feet held on the floor.
    for (const bool left : {true, false}) {
        ZYRRTHumanCCDIKMember* leg = skeleton.GetMemberIK(left ? MemberId::LeftLeg : MemberId::RightLeg);
        const auto foot = trackers && additionalTrackers
                              ? TrackedFrame(left ? MocapType::kLeftFoot : MocapType::kRightFoot)
                              : std::nullopt;
        if (foot) {
            // A tracked foot takes position and orientation, and the soft constraint is then
            // passed over for this leg.
            leg->SetTargetWMatrix(foot->GetOrigin(), foot->GetMatrix());
        } else {
            // Holds at most one record for a leg. Without an earlier SetFeetSoftConstraints the
            // list is empty, and an untracked leg gets no target here.
            for (auto& [member, constraint] : _feetConstraints) {
                if (member != leg) continue;
                // Soft: the foot keeps its place across the floor under the body, and its height.
                ZYRMathTransformation target = constraint->GetTargetWMatrix();
                const ZYRMathPoint now = leg->GetTargetWMatrix().GetOrigin();
                target.SetOrigin({now.x, now.y, target.GetOrigin().z});
                constraint->SetTargetWPosition(target.GetOrigin());
                constraint->ApplyConstraint();
            }
        }
        const auto calf = trackers && additionalTrackers
                              ? TrackedFrame(left ? MocapType::kLeftCalf : MocapType::kRightCalf)
                              : std::nullopt;
        // Comes after the foot, as the calf only turns the knee about the line from hip to foot.
        if (calf) SwivelTowards(*leg, calf->GetOrigin());
    }
}

// Turns the root about its own origin, leaving the head one radian ahead of the body; smaller
// turns are left to the neck.
void ZYRRTHumanIVSUIBehavior::TurnRootWithHead(const ZYRMathTransformation& head) {
    // The body turns with the head once the head has turned past what a neck does.
    constexpr double kNeckYaw = 1.0;  // radians
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    ZYRMathTransformation root = skeleton.GetRootWMatrix();
    // The transposed rest frame takes out the joint's own axes, so that x means the human's front
    // whatever way the hip joint is oriented at rest.
    const ZYRMathVector front =
        Level(root.GetMatrix() * skeleton.GetRestFrames()[JointId::Hips].GetMatrix().Transposed() * ZYRMathI);
    const ZYRMathVector sight = Level(head.GetMatrix() * ZYRMathI);
    if (front.Norm() < 1e-9 || sight.Norm() < 1e-9) return;
    const double yaw = YawBetween(front, sight);
    if (std::abs(yaw) <= kNeckYaw) return;
    // A yaw of 1.5 turns the body by 0.5, one of -1.2 by -0.2. Turning only the excess keeps the
    // body from jumping as the limit is passed.
    const double turn = yaw - std::copysign(kNeckYaw, yaw);
    root.SetMatrix(ZYRMath3x3Matrix::Rotation(ZYRMathK, turn) * root.GetMatrix());
    skeleton.SetRootWMatrix(root);
}

// Does nothing unless both controllers have a placement, since one hand alone gives no middle.
void ZYRRTHumanIVSUIBehavior::LeanChestTowardsHands(const ZYRMathTransformation& toHuman) {
    // The chest faces between the hands: its heading is estimated from where the controllers are.
    ZYRMathTransformation left, right;
    if (FAILED(ComputeLeftHandController(left)) || FAILED(ComputeRightHandController(right))) return;
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    const ZYRMathPoint middle = Lerp(toHuman * left.GetOrigin(), toHuman * right.GetOrigin(), 0.5);
    const ZYRMathPoint chest = skeleton.GetJoint(JointId::Spine3)->GetJointWMatrix().GetOrigin();
    const ZYRMathVector towards = Level(middle - chest);
    ZYRRTHumanSkeletonJoint* spine = skeleton.GetJoint(JointId::Spine1);
    const ZYRMathTransformation frame = spine->GetJointWMatrix();
    const ZYRMathVector front =
        Level(frame.GetMatrix() * skeleton.GetRestFrames()[JointId::Spine1].GetMatrix().Transposed() * ZYRMathI);
    // Hands whose middle is straight above or below the chest give no heading, and the spine keeps
    // its turn.
    if (towards.Norm() < 1e-6 || front.Norm() < 1e-9) return;
    // Radians for one call. Hands 0.9 to the left turn the spine by 0.6 first, and the next call
    // finds roughly the remaining 0.3, as far as the joint's limits allow.
    const double yaw = std::clamp(YawBetween(front, towards), -0.6, 0.6);
    spine->SetJointWMatrix({ZYRMath3x3Matrix::Rotation(ZYRMathK, yaw) * frame.GetMatrix(), frame.GetVector()});
    // The turn adds to the last frame's: the spine stops at its limits however far the hands go on.
    spine->GetJointLimits()->ClampWithLimits();
}

// Turns a limb about the line between its ends so that its middle joint points towards the given
// place; the ends stay where they are.
void ZYRRTHumanIVSUIBehavior::SwivelTowards(ZYRRTHumanCCDIKMember& member, const ZYRMathPoint& joint) {
    const ZYRMathPoint root = member.pRootJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathPoint end = member.pEndJoint->GetJointWMatrix().GetOrigin();
    const ZYRMathVector axis = end - root;
    ZYRMathVector towards = joint - root;
    // Removes the part along the limb. With the root at (0, 0, 0), the end at (0, 0, -500) and the
    // joint at (100, 0, -250), half the axis is taken off and (100, 0, 0) is left. The lower bound
    // prevents a division by zero when both ends coincide.
    towards = towards - axis * (Dot(towards, axis) / std::max(Dot(axis, axis), 1e-9));
    // A joint on the line itself, as in a straight limb, gives no direction, and the swivel stays
    // as it was.
    if (towards.Norm() > 1e-6) member.SetGlobalOrientation(towards.Normalized(), true);
}

void ZYRRTHumanIVSUIBehavior::ApplyUserScale() {
    IVISUIInteractionContext* context = _iv_interaction_ctx;
    if (!context) return;
    // Zero, negative, infinite and NaN ratios count as 1, so the context never gets a scale that
    // ComputeReferencePose could not divide by.
    const double scale = _user_scale_ratio > 0 && std::isfinite(_user_scale_ratio) ? _user_scale_ratio : 1.0;
    if (scale == context->GetScale()) return;
    // The point of the model under the headset stays where it is.
    const State& state = HeadsetSystem::Get().GetState();
    const ZYRMathTransformation before = context->GetTransformation();
    // The height is left at zero, so the room's floor stays at its level and only the user's eyes
    // rise or sink with the scale.
    const ZYRMathVector head(state.head.position.x, 0, state.head.position.z);
    // With the headset at x = 500 and the scale going from 1 to 2, the shift is -500: the point
    // was 500 from the room's origin, and is now 1000 from one that lies 500 further back.
    const ZYRMathVector shift = before.GetMatrix() * (head * (context->GetScale() - scale));
    context->SetScale(scale);
    context->SetTransformation({before.GetMatrix(), before.GetVector() + shift});
}

// Works out the device poses that fit the human in its reference posture. It poses the real
// skeleton for this and puts it back at the end, so a return added in between would have to
// restore it as well. Only the head, the controllers and the assigned trackers in desk are
// written.
HRESULT ZYRRTHumanIVSUIBehavior::ComputeReferencePose(State& desk) const {
    IVISUIInteractionContext* context = _iv_interaction_ctx;
    if (!context || !IsValid()) return E_FAIL;
    ZYRRTHumanSkeleton& skeleton = *_human_data->skeleton;
    const std::vector<double> angles = skeleton.GetJointsLEulerAngles();
    const ZYRMathTransformation root = skeleton.GetRootWMatrix();
    HanIVServices::ApplyVRPosture(_human_data, HanIVServices::kReferencePosture);
    const ZYRMathTransformation human = HumanPlacement();
    const ZYRMathTransformation toRoom = context->GetTransformation().Inverse();
    const double scale = context->GetScale();
    const auto roomPose = [&](const ZYRMathTransformation& model, const ZYRMath3x3Matrix& axes) {
        const ZYRMathTransformation room = toRoom * model;
        Pose pose;
        // The inverse of the context has no scale in it, so the position is divided here: 1600 mm
        // in the model at scale 2 is 800 mm in the room.
        pose.position = ZYRMathPoint(room.GetVector() * (1 / scale));
        // Orthonormalised first, since a quaternion can stand only for a pure rotation.
        pose.orientation = ZYRMathQuaternion::FromMatrix((room.GetMatrix() * axes).Orthonormalized());
        return pose;
    };
    // The headset level at the eyes, looking along the human's front.
    ZYRMathTransformation eyes = human * HanIVServices::EyesFrame(skeleton);
    const ZYRMathVector back = Level(eyes.GetMatrix().Column(0)).Normalized();
    // The columns are backwards, right and up. With back at (-1, 0, 0) the product gives (0, -1,
    // 0), the human's right.
    eyes.SetMatrix({back, Cross(ZYRMathK, back), ZYRMathK});
    const ZYRMath3x3Matrix headAxes(ZYRMathVector(0, 0, 1), ZYRMathVector(1, 0, 0), ZYRMathVector(0, 1, 0));
    // ComputeHeadController multiplies by these axes on the right; the transpose undoes that, so
    // that it would return this eyes' frame.
    desk.head = roomPose(eyes, headAxes.Transposed());
    // Each controller in its hand: the inverse of the grip.
    for (const bool left : {true, false}) {
        const ZYRRTHumanSkeletonJoint& hand = *skeleton.GetJoint(left ? JointId::Hand : JointId::Right(JointId::Hand));
        const ZYRMathTransformation handModel = human * hand.GetJointWMatrix();
        // The grip maps a controller to its hand rigidly: find the controller by the hand of an identity one.
        const ZYRMathTransformation unit = HandFromController(ZYRMathTransformation(), left);
        // As hand equals controller times unit, the controller is hand times the inverse of unit.
        const ZYRMathTransformation controller = handModel * unit.RigidInverse();
        desk.controllers[left ? Hand::Left : Hand::Right] = roomPose(controller, ZYRMath3x3Matrix());
    }
    // The user's trackers, each on the joint of its place.
    for (const auto& [place, id] : AssignTrackers(nullptr)) {
        // The tracker is put at the joint itself; stored offsets are not used.
        const ZYRMathTransformation joint = human * skeleton.GetJoint(TrackedJoint(place))->GetJointWMatrix();
        desk.trackers[id - kFirstTrackerId] = roomPose(joint, ZYRMath3x3Matrix());
    }
    // Angles and root were both saved, because the posture was applied to the live skeleton.
    skeleton.SetJointsLEulerAngles(angles);
    skeleton.SetRootWMatrix(root);
    return S_OK;
}

// The lowest point of the rep's bounding box counts as the ground; an empty box gives 0.
double HanIVServices::GetModelGroundZ(const ZYR3DRep& root) {
    const ZYRMathBox box = root.GetBoundingBox();
    return box.IsEmpty() ? 0.0 : box.low.z;
}

// On failure the reference is left empty. The caller's reference keeps the behavior alive.
HRESULT HanIVServices::ConnectHumanToIVSUI(Ref<ZYRRTHumanIVSUIBehavior>& behavior, IVISUIScenarioMultipipe* scenario,
                                           int user, HumanData* data, int mocapType, ZYRIMovable* movable,
                                           const ZYRMathTransformation& systemTransfo) {
    // Done before anything new is made: if this was the last reference, the old behavior's
    // destructor restores the context's scale before the new constructor saves it.
    behavior.Reset();
    if (mocapType < 0 || mocapType >= MocapType::kCount) return E_INVALIDARG;
    if (!scenario || !data || !data->valid || !data->skeleton || !data->human) return E_FAIL;
    IVISUIInteractionContext* context = scenario->GetInteractionContext();
    if (!context || !context->GetUser(user)) return E_FAIL;
    behavior = MakeRef<ZYRRTHumanIVSUIBehavior>(scenario, user, data, mocapType, movable, systemTransfo);
    ConnectedList().push_back(behavior.Get());
    return S_OK;
}

// An empty word would be found in any name, so it is refused here.
bool HanIVServices::IsMocapTypeContain(int mocapType, std::string_view word) {
    return !word.empty() && MocapType::Name(mocapType).find(word) != std::string_view::npos;
}

// Gives the hand's placement for a controller. Angles and offset describe the right hand's grip;
// the left one is derived from it by mirroring, so one set of values serves both.
ZYRMathTransformation HanIVServices::HandFromGrip(const ZYRMathTransformation& controller, const ZYRMathVector& angles,
                                                  const ZYRMathVector& offset, const ZYRMathTransformation& finger,
                                                  bool left) {
    // The angles must be in the order that ToEuler gives, since the constructor stored them that
    // way.
    ZYRMathTransformation grip = controller * ZYRMathTransformation(ZYRMath3x3Matrix::FromEuler(angles), offset);
    if (left) {
        // The mirror image in the controller's plane of symmetry; a left joint's frame is its right twin's mirror
        // image with the second axis turned back (the skeleton's rule), so that it stays right-handed.
        const ZYRMathVector normal = controller.GetMatrix().Column(0).Normalized();
        // The reflection is the identity less twice the projection on the normal. For a normal of
        // (1, 0, 0) it negates x alone.
        const ZYRMath3x3Matrix mirror(ZYRMathI - normal * (2 * normal.x), ZYRMathJ - normal * (2 * normal.y),
                                      ZYRMathK - normal * (2 * normal.z));
        const ZYRMathPoint origin = controller.GetOrigin();
        ZYRMath3x3Matrix matrix = mirror * grip.GetMatrix();
        matrix.Column(1) = -matrix.Column(1);
        // Mirrored about the controller's origin and not the model's: a grip 25 to the right of
        // the controller goes 25 to the left of it, and its distance behind stays.
        grip = {matrix, (ZYRMathPoint(mirror * (grip.GetOrigin() - origin)) + origin.AsVector()).AsVector()};
    }
    // Steps back from the reference finger to the hand joint; finger must be the frame of the same
    // hand.
    return grip * finger.Inverse();
}

// The three named skeletons have their own files: "055" with "a.qdp" gives "poses/055_a.qdp",
// another skeleton "poses/a.qdp".
std::string HanIVServices::VRPostureFile(const std::string& skeletonID, const std::string& name) {
    const bool prefixed = skeletonID == "055" || skeletonID == "002" || skeletonID == "GenHuman";
    return "poses/" + (prefixed ? skeletonID + "_" : std::string()) + name;
}

// An index among the hand joint's children, so it depends on the order in which the skeleton lists
// them.
int HanIVServices::ReferenceFingerIndex(const std::string& skeletonID) {
    return skeletonID == "GenHuman" ? 2 : 1;
}

// Gives the finger's local frame in the grabbing posture, or in the present one if that posture
// cannot be read. The index must be in range, as at() throws otherwise; the constructor checks it
// first.
ZYRMathTransformation HanIVServices::GrabFingerFrame(HumanData& data, const ZYRRTHumanSkeletonJoint& hand, int finger) {
    const ZYRRTHumanSkeletonJoint* child = hand.GetChildren().at(std::size_t(finger));
    ZYRMathTransformation frame = child->GetJointLMatrix();
    ZYRRTHumanSkeleton& skeleton = *data.skeleton;
    if (!std::getenv("ZYRGraphicPath")) return frame;
    const auto path = ZYRFindPath(VRPostureFile(skeleton.GetID(), "VIVE_grab_hand.qdp"), ZYRGraphicPath);
    PostureMap posture;
    if (!path || FAILED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(*path, posture)) || posture.empty())
        return frame;
    // The posture is put on the live skeleton just to read one joint, so the angles are saved and
    // set back.
    const std::vector<double> saved = skeleton.GetJointsLEulerAngles();
    skeleton.SetJointsLEulerAngles(posture);
    frame = child->GetJointLMatrix();
    skeleton.SetJointsLEulerAngles(saved);
    return frame;
}

// The columns are backwards, right and up for a human whose front is plus x, the same axes as
// ComputeHeadController gives. The position follows the eyes, but the orientation does not follow
// the head.
ZYRMathTransformation HanIVServices::EyesFrame(const ZYRRTHumanSkeleton& skeleton) {
    return {ZYRMath3x3Matrix(ZYRMathVector(-1, 0, 0), ZYRMathVector(0, -1, 0), ZYRMathVector(0, 0, 1)),
            skeleton.GetMiddleOfEyes().AsVector()};
}

// The skeleton changes only once the file has been found and read; on failure it keeps its
// posture. The callers here ignore the result and go on with the posture there is.
HRESULT HanIVServices::ApplyVRPosture(HumanData* data, const std::string& name) {
    if (!data || !data->valid || !data->skeleton) return E_FAIL;
    const auto path = ZYRFindPath(VRPostureFile(data->skeleton->GetID(), name + ".qdp"), ZYRGraphicPath);
    PostureMap posture;
    if (!path || FAILED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(*path, posture))) return E_FAIL;
    data->skeleton->SetJointsLEulerAngles(posture);
    return S_OK;
}

// Taken from the rest frames, so the present posture does not change it. A null human gives 0.
double HanIVServices::ComputeHumanBoneLength_Height(ZYRRTHuman* human) {
    if (!human) return 0;
    return human->GetSkeleton()->GetRestFrames()[JointId::HeadTop].GetOrigin().z;
}
