// How each kind of change finds the two ends of its blend. Every preparation leaves the human at the origin.
#include <algorithm>

#include "PrivateInterfaces/HanDlgServices.h"
#include "core/Catalogues.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "posing/panel/SelectedJoints.h"
#include "posing/panel/ZYRHumanPosingBlendCmd.h"

namespace {

bool AnyJoint(const ZYRRTHumanSkeletonJoint&) {
    return true;
}

bool IsMainJoint(const ZYRRTHumanSkeletonJoint& joint) {
    return joint.auxID == -1;
}

/// A twin that is there already comes again, which does no harm to a record.
JointList WithTwins(JointList joints) {
    // Walks a copy, since push_back on the list being walked could invalidate the iterators. A
    // list of left and right becomes left, right, right, left.
    for (const ZYRRTHumanSkeletonJoint* joint : JointList(joints)) {
        if (joint->GetSymetricJoint()) joints.push_back(joint->GetSymetricJoint());
    }
    return joints;
}

/// The skeleton as it stands, with the angles of some of its joints.
BlendPostureRecord Capture(const ZYRRTHumanSkeleton& skeleton, const JointList& joints) {
    BlendPostureRecord record;
    // The map is keyed by joint name, so a joint that is listed twice still makes one entry. The
    // record's constraints stay empty here.
    for (const ZYRRTHumanSkeletonJoint* joint : joints) record.angles[joint->GetName()] = joint->GetJointLEulerAngles();
    record.rootPosition = skeleton.GetRootWMatrix().GetOrigin();
    record.lookAtDistance = skeleton.GetLookAtTargetDistance();
    record.rootMotionChildID = skeleton.GetRootMotionChildID();
    return record;
}

std::optional<PostureMap> ReadPreset(const PosturePresets& presets, PostureType type, const ZYRUnicodeString& name) {
    // An empty file name ends the call without a popup; the message below is for a file that has a
    // name but cannot be read.
    const std::string file = ZYRHumanUIRscServices::GetPresetPostureFilename(presets, type, name);
    HAN_REQUIRE(!file.empty(), std::nullopt);
    if (PostureMap posture; SUCCEEDED(ZYRRTHumanPostureServices::GetPostureFromQDPFile(file, posture))) return posture;

    HanDlgServices::showPopupError(
        PosingText("PresetUnreadable.Title"),
        ZYRMsgCatalog::BuildMessage("ZYRHumanPosingSectionCtl", "PresetUnreadable.Message", {file}));
    return std::nullopt;
}

}  // namespace

JointList ZYRHumanPosingBlendCmd::GetBonesToOperateOn(bool onePerPair) const {
    // With `onePerPair` the same choice is made with one bone for each left and right pair, both
    // for the selection and for the fallback to all bones.
    const JointList selected = HanPLMServices::GetBonesFromCSO(_humanData, onePerPair);
    return selected.empty() ? HanRTModelPrivateServices::GetAllBones(GetSkeleton(), onePerPair) : selected;
}

JointList ZYRHumanPosingBlendCmd::GetJointsOnSelectedPaths() const {
    JointList joints;
    // Looks at every object along each path, not just the last one, so a joint on several paths is
    // listed several times. Unlike GetBonesToOperateOn it returns an empty list when no joint is
    // found, from which the callers conclude that the whole body is meant. BeginPreparation must
    // have succeeded first, as it checks the selection that is read here.
    for (const ZYRPathElement* path : GetEditorCSO()->GetElements()) {
        for (ZYRBaseUnknown* object : *path) {
            if (ZYRRTHumanSkeletonJoint* joint = JointOfObject(*_humanData, object)) joints.push_back(joint);
        }
    }
    return joints;
}

JointList ZYRHumanPosingBlendCmd::WithSymmetry(JointList joints) const {
    return _humanData->symmetry ? WithTwins(std::move(joints)) : joints;
}

/// Those of the hand on the side where more is selected, the left one in doubt; of both under symmetry.
JointList ZYRHumanPosingBlendCmd::GetHandJoints(const JointList& selected) const {
    using Side = ZYRRTHumanPostureServices::ESymValue;
    // The comparison is strict: two joints on each side, or none at all, give the left hand, while
    // three right against two left give the right one.
    const bool mostlyRight = std::ranges::count_if(selected, &ZYRRTHumanSkeletonJoint::isOnRightSide) >
                             std::ranges::count_if(selected, &ZYRRTHumanSkeletonJoint::isOnLeftSide);
    const Side side = mostlyRight ? Side::Right : Side::Left;
    return HanRTModelPrivateServices::GetHandBones(GetSkeleton(), _humanData->symmetry ? Side::Both : side);
}

/// Drops the last blend and notes the root motion to keep. False when that needs a floor which is not known.
bool ZYRHumanPosingBlendCmd::BeginPreparation() {
    // Comes first, so that a preparation that fails below leaves no earlier blend behind to be
    // played.
    ResetRecords();
    HAN_REQUIRE(HasValidHuman() && GetEditorCSO(), false);

    const ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    ZYRMathVector offset = skeleton.GetRootMotionChildWOffset();
    if (skeleton.GetRootMotionComputedFromFloor()) {
        // The height is taken from the lowest point of the skin, while x and y stay those of the
        // root-motion child. This is asked for even when the offset is not locked, so a human
        // without skin cannot be prepared in this mode.
        const float floor = ZYRRTHumanPostureServices::getSkinnedMinimumZValue(_humanData);
        HAN_REQUIRE(floor != ZYRRTHumanPostureServices::kNoSkin, false);
        offset.z = floor;
    }
    if (skeleton.GetRootMotionOffsetLocked()) _lockedOffset = offset;
    return true;
}

/// Finds where the root must be in the target posture for a locked offset to hold.
void ZYRHumanPosingBlendCmd::HandleRootMotionForBlend() {
    if (!_lockedOffset) return;
    ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    // Tries the target angles on the human itself, moves the root until the offset holds and reads
    // where the root has ended up. The origin is put back afterwards.
    skeleton.SetJointsLEulerAngles(_target.angles);
    skeleton.ResetRootMotionChildWOffset(*_lockedOffset);
    _target.rootPosition = skeleton.GetRootWMatrix().GetOrigin();
    TakePosture(_origin);
}

/// The target is whatever `operation` makes of the bones and of their twins.
bool ZYRHumanPosingBlendCmd::PrepareOperation(const std::function<bool(const ZYRRTHumanSkeletonJoint&)>& takesPart,
                                              const std::function<void(const JointList&)>& operation) {
    if (!BeginPreparation()) return false;
    const JointList bones = GetBonesToOperateOn(false);
    // The twins are recorded as well, because an operation on one side can change the other.
    JointList affected = WithTwins(bones);
    std::erase_if(affected, [&](const auto* joint) { return !takesPart(*joint); });

    // Both records are taken from the same joints, before and after the operation, so each angle
    // in one has its counterpart in the other.
    _origin = Capture(GetSkeleton(), affected);
    operation(bones);
    _target = Capture(GetSkeleton(), affected);
    HandleRootMotionForBlend();
    // Needed even after HandleRootMotionForBlend, which returns early and leaves the operation's
    // result standing when no offset is locked.
    TakePosture(_origin);
    // False when the filter has left no joint, in which case AnimateToBlendPosture drops the undo
    // step.
    return !affected.empty();
}

bool ZYRHumanPosingBlendCmd::BlendInitMirrorPose() {
    // The filter and the loop use the same test, so the joints that are mirrored are also those
    // that are recorded.
    return PrepareOperation(IsMainJoint, [](const JointList& bones) {
        for (ZYRRTHumanSkeletonJoint* bone : bones) {
            if (IsMainJoint(*bone)) bone->Mirror();
        }
    });
}

bool ZYRHumanPosingBlendCmd::BlendInitSwitchPose() {
    return PrepareOperation(AnyJoint, [this](const JointList&) {
        // Takes one bone per pair, since switching both sides would undo the exchange. The `bones`
        // argument is therefore ignored; the record still covers both sides.
        for (ZYRRTHumanSkeletonJoint* bone : GetBonesToOperateOn(true)) {
            bone->Switch();
            if (_humanData->symmetry && !IsMainJoint(*bone)) bone->Mirror();
        }
    });
}

bool ZYRHumanPosingBlendCmd::BlendInitResetPose() {
    return PrepareOperation(AnyJoint, [this](const JointList& bones) {
        // Stays set through the blend, until ClearHints removes it at the end or on failure.
        _humanData->human->PresetHint = true;
        GetSkeleton().ResetLookAt();
        // Set inside the operation, so that the origin keeps the old distance and the target gets
        // the default one, and the blend moves between them.
        GetSkeleton().SetLookAtTargetDistance(GetDefaultLookAtDistance());
        for (ZYRRTHumanSkeletonJoint* bone : bones) bone->SetTPose();
    });
}

bool ZYRHumanPosingBlendCmd::BlendInitPresetPose(PostureType type, const ZYRUnicodeString& name, BlendScope scope) {
    const bool hand = type == PostureType::Hand;
    HAN_TRACE("ZYRHumanPosturesVidCtl::BlendInitPresetPose(%s: \"%s\")", hand ? "Hand" : "Body", name.c_str());
    const std::optional<PostureMap> preset = ReadPreset(presets, type, name);
    // The file is read first, so an unreadable preset is reported before any record is touched.
    if (!preset || !BeginPreparation()) return false;

    const JointList selected = GetJointsOnSelectedPaths();
    const bool wholeBody = scope == BlendScope::WholeBody || selected.empty();
    const JointList& allJoints = GetSkeleton().listJoints;
    // For a hand preset on the whole body only hand joints take part, and the selection still
    // decides which hand; a body preset takes all joints.
    _origin = Capture(GetSkeleton(), !wholeBody ? WithSymmetry(selected) : hand ? GetHandJoints(selected) : allJoints);

    // Starting from a copy gives the target the same joints as the origin; the loop only replaces
    // their angles.
    _target = _origin;
    _target.lookAtDistance = GetDefaultLookAtDistance();
    for (auto& [jointName, angles] : _target.angles) {
        // A joint that the preset does not list goes to default angles when the whole body is
        // posed, but keeps its own when only the selection is.
        if (const auto listed = preset->find(jointName); listed != preset->end()) {
            angles = listed->second;
        } else if (wholeBody) {
            angles = {};
        }
    }
    // A hand preset leaves the target's root position equal to the origin's.
    if (!hand) HandleRootMotionForBlend();
    return true;
}

bool ZYRHumanPosingBlendCmd::BlendInitCustomPose(ZYRISpecObject* posture, BlendScope scope) {
    if (!BeginPreparation()) return false;
    HAN_REQUIRE(posture, false);
    HAN_TRACE("ZYRHumanPosturesVidCtl::BlendInitCustomPose(Feature: \"%s\")", posture->GetAlias().c_str());

    ZYRRTHumanSkeleton& skeleton = GetSkeleton();
    const JointList selected = GetJointsOnSelectedPaths();
    const bool wholeBody = scope == BlendScope::WholeBody || selected.empty();
    // The root may move only when the whole body is posed, when a locked offset has to be kept, or
    // when the root-motion child is itself selected. Otherwise posing an arm, say, would also
    // carry the human to the posture's place.
    const bool movesRoot = wholeBody || _lockedOffset ||
                           std::ranges::count(selected, skeleton.GetJoint(skeleton.GetRootMotionChildID())) > 0;
    const JointList joints = wholeBody ? skeleton.listJoints : WithSymmetry(selected);

    // The human takes the posture for a moment, to see where that leaves its joints.
    const SkeletonState before = skeleton.GetState();
    // Constraints are left out here because LastStep applies them from the target record, and the
    // skin is not needed to read joint angles.
    const HRESULT result = HanPLMServices::UpdateRTHumanFromPostureFeature(
        _humanData, posture, {.constraints = false, .updateSkinning = false, .keepRootPosition = !movesRoot});
    // Before the capture, so that the recorded root position already respects the lock.
    if (_lockedOffset) skeleton.ResetRootMotionChildWOffset(*_lockedOffset);
    BlendPostureRecord posed = Capture(skeleton, joints);
    // The state is put back before the result is checked, so a failure also leaves the human as it
    // was.
    skeleton.SetState(before);
    if (FAILED(result)) return false;

    _origin = Capture(skeleton, joints);
    _target = std::move(posed);
    _target.constraints = HanPLMServices::GetConstraintFromPostureFeature(posture);
    return true;
}
