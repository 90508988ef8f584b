// The skeleton of one human: its joints, IK members, gaze, constraints and root motion. Unless said otherwise, points
// and frames are in the human's own frame. Nothing here redraws: after an edit, call the human's UpdateSkinningVisu.
#pragma once

#include <deque>
#include <optional>
#include <span>

#include "human/skeleton/IKMember.h"
#include "human/skeleton/Posture.h"
#include "human/skeleton/RestPose.h"
#include "math/Geometry.h"

class ZYRRTHuman;

/// What a skeleton asks of the body around it.
class SkeletonBody {
public:
    /// The height of the lowest point of the body as the skeleton stands now.
    virtual std::optional<double> ComputeLowestHeight() = 0;
    /// Whether the blend under way is towards a posture that says nothing of where the root should be.
    virtual bool IsBlendingToPreset() const = 0;

protected:
    ~SkeletonBody() = default;
};

/// The point of the body that the human's origin is tied to.
struct RootMotion {
    static constexpr int CyclopEye = -1;

    int childID = JointId::Hips;
    bool fromFloor = false;
    /// The child's offset while it is locked.
    std::optional<ZYRMathVector> lockedOffset;

    bool operator==(const RootMotion&) const = default;
};

/// Everything that posing can change, exactly: what an undo step keeps.
struct SkeletonState {
    /// As GetJointsLEulerAngles gives them.
    std::vector<double> angles;
    ZYRMathPoint rootPosition;
    /// By joint identifier.
    std::vector<PerDegree<bool>> limitsEnabled;
    std::vector<ConstraintRecord> constraints;
    LookAtType lookAtType = LookAtType::Head;
    double lookAtDistance = 0;
    RootMotion rootMotion;

    bool operator==(const SkeletonState&) const = default;
    /// Whether every angle, position and distance is a number: no posture or undo step keeps a state that is not.
    bool IsFinite() const;
};

/// What a limit file says of a skeleton as a whole.
struct SkeletonLandmarks {
    std::string leftSideTag = "L_", rightSideTag = "R_";
    /// Axis names.
    std::string frontDirection = "X", upDirection = "Z";
    double skeletonOffset = 0, footOffset = 0;
};

/// Which way an axis system between the eyes faces.
enum class EyeSelector {
    /// Along the line of sight, with the horizon kept level.
    Level,
    /// Straight ahead of the head, wherever the eyes look.
    Head,
    /// Along the line of sight, tilting with the head.
    Gaze,
};

class ZYRRTHumanSkeleton {
public:
    /// In millimetres, at scale 1.
    static constexpr double kDefaultLookAtDistance = 500;

    /// `id` is "055", "002", "GenHuman" or that of a fixed figure. It stands in the T-pose.
    ZYRRTHumanSkeleton(std::string id, bool isFemale, const RestPositions& rest);
    ZYRRTHumanSkeleton(const ZYRRTHumanSkeleton&) = delete;
    ZYRRTHumanSkeleton& operator=(const ZYRRTHumanSkeleton&) = delete;
    ~ZYRRTHumanSkeleton();

    const std::string& GetID() const { return _id; }
    /// Fits the bones to another body. Joint objects, angles and constraints stay.
    void SetRestPositions(const RestPositions& rest);
    void SetBody(SkeletonBody* body) { _body = body; }

    // Joints and members. Each lookup gives null for what does not exist.

    ZYRRTHumanSkeletonJoint* GetJoint(int id) const;
    ZYRRTHumanSkeletonJoint* GetJoint(std::string_view name) const;
    ZYRRTHumanSkeletonJoint* GetJointFromDisplayName(std::string_view displayName) const;
    ZYRRTHumanSkeletonJoint* GetRootJoint() const { return listJoints.front(); }
    ZYRRTHumanCCDIKMember* GetMemberIK(int id) const;
    ZYRRTHumanCCDIKMember* GetMemberIK(std::string_view name) const;
    ZYRRTHumanCCDIKMember* GetMemberIKSymmetric(const ZYRRTHumanCCDIKMember* member) const;

    /// Clears the joints' marks: those of limits (also the look-at's), of contact, of a missed target.
    void ResetAllJointsFailedTo(bool limits, bool contact, bool reach);
    void ResetAllJointsFailedToLimits() { ResetAllJointsFailedTo(true, false, false); }

    // The pose as a whole. A list of the wrong length changes nothing.

    /// Three a joint, by identifier.
    std::vector<double> GetJointsLEulerAngles() const;
    void SetJointsLEulerAngles(std::span<const double> angles);
    /// Replaces the map's content by the angles of every joint.
    void GetJointsLEulerAngles(PostureMap& posture) const;
    /// Sets the joints that are named; unknown names are skipped.
    void SetJointsLEulerAngles(const PostureMap& posture);
    /// Twelve coefficients a joint.
    std::vector<double> GetJointsLMatrix() const;
    /// By joint identifier.
    const std::vector<ZYRMathTransformation>& GetJointsWMatrix() const;
    /// The frames that the skin is bound to: the T-pose, with the shoulders where hanging arms hold them.
    const std::vector<ZYRMathTransformation>& GetRestFrames() const { return _rest; }
    /// How far the shoulder girdle of a clavicle (either side) has glided with its arm from where the hanging arm holds
    /// it, in the frame of the clavicle's father; none for another joint. See ShoulderRhythm.h.
    ZYRMathVector GetShoulderGlide(int clavicle) const;
    /// Where it glides to once its arm is level or higher.
    ZYRMathVector GetShoulderRaise(int clavicle) const;
    /// In metres: from the soles to the top of the head as the figure stands in the T-pose, whatever its pose now.
    double ComputeHeight() const;
    ZYRMathTransformation GetRootWMatrix() const { return GetRootJoint()->GetJointWMatrix(); }
    void SetRootWMatrix(const ZYRMathTransformation& world) { GetRootJoint()->SetJointWMatrix(world); }
    void SetRootPosition(const ZYRMathPoint& position);

    /// Sets the joints named in both postures: 0 gives `start`, 1 gives `end`.
    void BlendPosture(const PostureMap& start, const PostureMap& end, double factor);
    /// Moves the named joints from where they are towards `target`. `rootPosition` counts only when the root is named.
    /// On the way to a preset, the body's lowest point keeps its height.
    void BlendPosture(const ZYRMathPoint& rootPosition, const PostureMap& target, double factor);

    SkeletonState GetState() const;
    /// Replaces the constraint objects, and clears the joints' marks.
    void SetState(const SkeletonState& state);

    /// From the usual shares of the body's mass in its segments.
    ZYRMathPoint ComputeCentreOfGravity() const;

    // The gaze.

    ZYRMathTransformation GetHeadMatrix() const { return listJoints[JointId::Head]->GetJointWMatrix(); }
    ZYRMathPoint GetMiddleOfEyes() const;
    /// At the middle of the eyes: to the right, ahead, and up.
    ZYRMathAxis GetAxisWOfEyes(EyeSelector selector) const;
    /// From the middle of the eyes to the look-at target.
    ZYRMathLine GetLineAxisWOfEyeForLookAt() const;
    /// The point that the eyes do look at, the look-at distance ahead of their middle.
    ZYRMathPoint GetLookAtTarget() const;
    double GetLookAtTargetDistance() const { return _lookAtDistance; }
    void SetLookAtTargetDistance(double distance) { _lookAtDistance = distance; }

    /// Turns the line of sight ("SHeLos") with the eyes: its second axis along their mean sight, its first one down
    /// from the head's up direction, as GetAxisWOfEyes(EyeSelector::Gaze) gives them. LookAt does it.
    void AlignLineOfSight();
    /// Turns what `lookAtType` allows. False when limits keep the gaze off the target; those joints are then marked.
    bool LookAt(const ZYRMathPoint& target) { return LookAt(target, lookAtType, nullptr); }
    /// Joints that would move `reference` stay still.
    bool LookAt(const ZYRMathPoint& target, LookAtType type, const ZYRRTHumanSkeletonJoint* reference);
    /// Whether the target is so nearly ahead that LookAt leaves the head alone.
    bool WillUseOnlyEyesForLookAt(const ZYRMathPoint& target) const;
    /// Of `lookAtType`, the lowest first.
    JointList GetJointsUsedByLookAt() const;
    /// Head and spine turn away from this posture, and come back to it. Any other edit of them renews it too.
    void UpdateDefaultLookAtPostureFromCurrent();
    /// Eyes straight ahead, at the default distance.
    void ResetLookAt();

    // Constraints.

    /// Where the human is in the scene, which world constraints need. Moves no joint.
    const ZYRMathTransformation& GetPlacement() const { return _placement; }
    void SetPlacement(const ZYRMathTransformation& placement) { _placement = placement; }
    /// Holds the locked root-motion offset and every constraint in force, going over them again, up to `passes` more
    /// times, while one disturbs another. When a hard one is missed: E_FAIL, and the default posture is back.
    HRESULT ApplyAllConstraints(const ZYRMathTransformation& placement, int passes);
    /// The same, but hard constraints yield too: S_FALSE when one had to.
    HRESULT ApplyAllConstraintsAsSoftConstraints(const ZYRMathTransformation& placement, int passes);
    /// The current pose becomes the default posture.
    void UpdateDefaultPostureIfFailed();
    void RemoveAllConstraints();
    std::vector<ConstraintRecord> GetConstraintRecords() const;
    /// Each takes the place of the constraint on the same thing; the others stay. Moves no joint.
    void AddConstraints(std::span<const ConstraintRecord> records);

    // Root motion. The child's offset is its position; from the floor, the height is that of the body's lowest point.
    // While it is locked, ApplyAllConstraints moves the body to hold it, so a foot stays on the ground as its knee
    // bends; placing the root or dragging the child takes the lock along.

    /// A joint, or RootMotion::CyclopEye.
    int GetRootMotionChildID() const { return _rootMotion.childID; }
    void SetRootMotionChildID(int id);
    bool GetRootMotionComputedFromFloor() const { return _rootMotion.fromFloor; }
    void SetRootMotionComputedFromFloor(bool fromFloor);
    bool GetRootMotionOffsetLocked() const { return _rootMotion.lockedOffset.has_value(); }
    void SetRootMotionOffsetLocked(bool locked);
    ZYRMathVector GetRootMotionChildWOffset() const;
    /// Moves the body so that the child has this offset.
    void ResetRootMotionChildWOffset(const ZYRMathVector& offset);
    /// For a drag: `position` is where the child would be, had the origin been dragged from under it. The origin is not
    /// the skeleton's to move, so the body makes that move instead, and follows the pointer.
    void SetRootMotionChildWOffset(const ZYRMathVector& position);

    /// By identifier.
    JointList listJoints;
    /// The start of `listJoints`.
    JointList listJointsNoEndsite;
    std::vector<ZYRRTHumanCCDIKMember*> listIKMember;
    Ref<ZYRRTHumanSkeletonConstraint> pLookAtConstraint;
    Ref<ZYRRTHumanSkeletonConstraint> pCyclopEyeConstraint;
    LookAtType lookAtType = LookAtType::Head;

    bool female;
    int rootJointID = JointId::Hips;
    /// The left eye, then the right one.
    JointList eyesJointsForLookAt;
    ZYRRTHumanSkeletonJoint* lowestBone = nullptr;
    ZYRRTHumanSkeletonJoint* highestBone = nullptr;
    SkeletonLandmarks landmarks;
    SkeletonAnimation animation;
    /// Null for a skeleton on its own.
    ZYRRTHuman* pHuman = nullptr;

    /// What the posing tools note of the edit under way: 0 a solver, 1 a direct turn or a pronation, 2 an abduction,
    /// 3 a flexion; and that the user has aimed the gaze. The solvers work alike whatever they say.
    int manipulationMode = 0;
    bool lookAtSet = false;

private:
    friend class ZYRRTHumanSkeletonJoint;
    friend class ZYRRTHumanCCDIKMember;

    void CreateJoints();
    void CreateMembers();
    /// The shoulder girdle follows its arm, so a turn of the arm's first bones moves it too.
    void Invalidate(int jointID);
    /// Leaves the root-motion lock where it is.
    void PlaceRoot(const ZYRMathPoint& position);
    void HoldRootMotionLock();
    void RenewRootMotionLock();
    ZYRMathPoint GetRootMotionChildPosition() const;
    std::optional<double> ComputeLowestHeight() const;
    /// In the order in which they are applied.
    std::vector<ZYRRTHumanSkeletonConstraint*> GetConstraints() const;
    void TurnHeadTowards(const ZYRMathPoint& target, const JointList& joints);

    std::string _id;
    std::deque<ZYRRTHumanSkeletonJoint> _joints;
    std::deque<ZYRRTHumanCCDIKMember> _members;
    SkeletonBody* _body = nullptr;
    std::vector<ZYRMathTransformation> _rest;
    /// The left one's, from the rest positions.
    ZYRMathVector _shoulderRaise;
    /// Computed on demand, from `_firstStale` on.
    mutable std::vector<ZYRMathTransformation> _world;
    mutable int _firstStale = 0;

    ZYRMathTransformation _placement;
    RootMotion _rootMotion;
    std::vector<double> _defaultAngles;
    ZYRMathPoint _defaultRootPosition;

    /// The angles of the joints from the pelvis to the head.
    using TrunkPose = std::array<ZYRMathVector, JointId::Head + 1>;
    TrunkPose GetTrunkPose() const;

    double _lookAtDistance = kDefaultLookAtDistance;
    TrunkPose _lookAtDefault{};
    /// As the last look-at left the trunk.
    TrunkPose _lookAtResult{};
};
