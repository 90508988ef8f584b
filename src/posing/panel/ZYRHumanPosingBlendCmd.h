// Every change of the posture as a whole goes through this command: a preparation notes where the joints concerned are
// and where they are to go, a short animation takes them there, and its last step records one undo step.
#pragma once

#include <functional>
#include <optional>

#include "framework/ZYRHumanBaseCmd.h"
#include "human/skeleton/Skeleton.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "posing/manipulators/PostureEdit.h"
#include "skeleton/MoveType.h"

class ZYRHumanPosingBlendAnimation;

class ZYRSYPHumanBonesMovedEventArgs : public ZYRSYPEventArgs {
    ZYR_COMPONENT(ZYRSYPHumanBonesMovedEventArgs, ZYRSYPEventArgs);

    ZYRSYPHumanBonesMovedEventArgs(MoveType type, bool isPassive, ZYRRTHumanSkeletonJoint* movedJoint)
        : moveType(type), passive(isPassive), joint(movedJoint) {}

    const MoveType moveType;
    /// The motion makes no undo step of its own.
    const bool passive;
    /// May be null.
    ZYRRTHumanSkeletonJoint* const joint;
};

/// One end of a blend.
struct BlendPostureRecord {
    /// Of the joints that take part.
    PostureMap angles;
    ZYRMathPoint rootPosition;
    /// Those that a custom posture brings.
    std::vector<ConstraintRecord> constraints;
    double lookAtDistance = ZYRRTHumanSkeleton::kDefaultLookAtDistance;
    int rootMotionChildID = JointId::Hips;
};

/// Which joints take a posture. With none selected, all do in either case.
enum class BlendScope { SelectedBones, WholeBody };

class ZYRHumanPosingBlendCmd : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanPosingBlendCmd, ZYRHumanBaseCmd);
    ZYR_EVENT(BonesMoved, ZYRSYPHumanBonesMovedEventArgs);

    /// What becomes of the human's constraints as a blend starts.
    enum class Constraints { Keep, Remove };

    /// Takes the human from its father.
    explicit ZYRHumanPosingBlendCmd(ZYRCommand* father, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;

    /// Ends the running blend, calls `prepare` and plays what it has prepared; at once where there is no viewer. When
    /// `prepare` fails, the human stays as it was and there is no undo step.
    bool AnimateToBlendPosture(std::string_view undoTitleKey, const std::function<bool()>& prepare,
                               Constraints constraints = Constraints::Keep);
    /// Leaves the human where the last step has put it, without an undo step.
    void StopAnimation();

    /// The preparations fill both records and answer whether they could. Those without a scope act on the selected
    /// bones, or on all when none is selected.
    bool BlendInitMirrorPose();
    bool BlendInitSwitchPose();
    bool BlendInitResetPose();
    /// Tells the user when the preset's file cannot be read.
    bool BlendInitPresetPose(PostureType type, const ZYRUnicodeString& name, BlendScope scope);
    bool BlendInitCustomPose(ZYRISpecObject* posture, BlendScope scope);

    /// Puts the human between the origin (0) and the target (1). With `applyConstraints` it also gets the target's.
    void BlendHelper(double factor, bool applyConstraints);
    /// Forgets what was prepared.
    void ResetRecords();

    /// Where BlendInitPresetPose finds its files.
    PosturePresets presets;

private:
    friend class ZYRHumanPosingBlendAnimation;

    void OnEnd() override;
    bool HasValidHuman() const;
    ZYRRTHumanSkeleton& GetSkeleton() const;
    double GetDefaultLookAtDistance() const;
    void ClearHints() const;

    void Step(double factor);
    void LastStep(PostureEdit& edit, const ZYRUnicodeString& undoTitle);

    bool BeginPreparation();
    bool PrepareOperation(const std::function<bool(const ZYRRTHumanSkeletonJoint&)>& takesPart,
                          const std::function<void(const JointList&)>& operation);
    JointList GetBonesToOperateOn(bool onePerPair) const;
    JointList GetJointsOnSelectedPaths() const;
    JointList GetHandJoints(const JointList& selected) const;
    JointList WithSymmetry(JointList joints) const;
    void HandleRootMotionForBlend();
    void TakePosture(const BlendPostureRecord& record) const;

    BlendPostureRecord _origin;
    BlendPostureRecord _target;
    /// The root-motion child's offset at the origin, when it is locked: every step keeps it.
    std::optional<ZYRMathVector> _lockedOffset;
    WeakRef<ZYRHumanPosingBlendAnimation> _animation;
};
