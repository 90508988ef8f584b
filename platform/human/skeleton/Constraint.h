// Constraints hold a limb's end, the gaze or the head on a target while the rest of the body is posed. Targets are
// given and read in the human's own frame; a world constraint keeps its target fixed in the scene, a local one keeps it
// fixed to a reference joint. Make one with MakeRef and hand it to its IK member or to the skeleton.
#pragma once

#include "core/Component.h"
#include "human/skeleton/Joint.h"

enum class ConstraintKind { LookAtLocal, LookAtWorld, IKLocal, IKWorld, CyclopEyeLocal, CyclopEyeWorld };

constexpr bool IsLocal(ConstraintKind kind) {
    return int(kind) % 2 == 0;
}

/// The lowest part of the body that turns towards the look-at target.
enum class LookAtType { Eyes, Head, Spine };

/// All that a constraint is, as a value: for undo and for stored postures.
struct ConstraintRecord {
    ConstraintKind kind = ConstraintKind::IKWorld;
    /// Of the IK kinds.
    int memberID = -1;
    /// Of the look-at kinds.
    LookAtType lookAtType = LookAtType::Eyes;
    bool hard = false;
    bool positionOnly = false;
    /// Of the local kinds.
    int referenceJointID = JointId::None;
    /// In the reference joint's frame, or in the scene.
    ZYRMathTransformation target;

    bool operator==(const ConstraintRecord&) const = default;
};

class ZYRRTHumanSkeletonConstraint : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRRTHumanSkeletonConstraint, ZYRBaseUnknown);

    /// Null when the record names a member or a joint that the skeleton lacks.
    static Ref<ZYRRTHumanSkeletonConstraint> FromRecord(ZYRRTHumanSkeleton& skeleton, const ConstraintRecord& record);
    const ConstraintRecord& GetRecord() const { return _record; }

    ConstraintKind GetKind() const { return _record.kind; }
    /// A hard constraint that cannot be held undoes the edit; a soft one yields.
    bool IsHard() const { return _record.hard; }
    void SetHardConstraintType(bool hard);
    bool IsPositionOnly() const { return _record.positionOnly; }
    /// When the orientation starts to count, it is held as it is now.
    void SetPositionOnly(bool positionOnly);
    /// For the look-at kinds.
    void SetLookAtType(LookAtType type) { _record.lookAtType = type; }

    /// Of a local kind; JointId::None for a world one.
    int GetReferenceJointID() const { return _record.referenceJointID; }
    /// The target stays where it is.
    void SetReferenceJointID(int id);
    /// The joints that a local constraint may follow; none for a world one.
    JointList GetReferenceJoints() const;

    ZYRMathTransformation GetTargetWMatrix() const;
    ZYRMathPoint GetTargetWPosition() const { return GetTargetWMatrix().GetOrigin(); }
    ZYRMath3x3Matrix GetTargetWOrientation() const { return GetTargetWMatrix().GetMatrix(); }
    void SetTargetWPosition(const ZYRMathPoint& position);
    void SetTargetWOrientation(const ZYRMath3x3Matrix& orientation);
    /// Takes as target, position and orientation, what the constraint holds as it stands now.
    void UpdateConstraintFromPosture();

    /// Frees the position, and with `orientationToo` the orientation, until Activate.
    void Desactivate(bool orientationToo);
    void Activate() { _positionActive = _orientationActive = true; }
    bool IsInForce() const { return _positionActive || HoldsOrientation(); }

    /// Poses the skeleton for this constraint alone. False when the target is missed.
    virtual bool ApplyConstraint() = 0;

protected:
    ZYRRTHumanSkeletonConstraint(ZYRRTHumanSkeleton& skeleton, const ConstraintRecord& record,
                                 const ZYRMathTransformation& target);

    /// Where the thing that is held stands now.
    virtual ZYRMathTransformation GetHeldFrame() const = 0;
    bool HoldsPosition() const { return _positionActive; }
    bool HoldsOrientation() const { return !_record.positionOnly && _orientationActive; }

    ZYRRTHumanSkeleton& _skeleton;

private:
    /// From the frame of the record's target to the human's.
    ZYRMathTransformation GetAnchor() const;

    ConstraintRecord _record;
    bool _positionActive = true;
    bool _orientationActive = true;
};

/// Holds the end of an IK member. The cyclop eye is held by the head, the end of the spine.
class ZYRRTHumanSkeletonMemberConstraint : public ZYRRTHumanSkeletonConstraint {
public:
    bool ApplyConstraint() override;

protected:
    using ZYRRTHumanSkeletonConstraint::ZYRRTHumanSkeletonConstraint;
    ZYRMathTransformation GetHeldFrame() const override;
};

class ZYRRTHumanSkeletonLookAtConstraint : public ZYRRTHumanSkeletonConstraint {
public:
    bool ApplyConstraint() override;

protected:
    using ZYRRTHumanSkeletonConstraint::ZYRRTHumanSkeletonConstraint;
    ZYRMathTransformation GetHeldFrame() const override;
};

class ZYRRTHumanSkeletonIKWorldConstraint : public ZYRRTHumanSkeletonMemberConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonIKWorldConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonIKWorldConstraint(ZYRRTHumanSkeleton& skeleton, int memberID, bool hard, bool positionOnly,
                                        const ZYRMathTransformation& target);
};

class ZYRRTHumanSkeletonIKLocalConstraint : public ZYRRTHumanSkeletonMemberConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonIKLocalConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonIKLocalConstraint(ZYRRTHumanSkeleton& skeleton, int memberID, bool hard, bool positionOnly,
                                        int referenceJointID, const ZYRMathTransformation& target);
};

/// Its target is the head's frame of the moment.
class ZYRRTHumanSkeletonCyclopEyeWorldConstraint : public ZYRRTHumanSkeletonMemberConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonCyclopEyeWorldConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonCyclopEyeWorldConstraint(ZYRRTHumanSkeleton& skeleton, bool hard, bool positionOnly);
};

class ZYRRTHumanSkeletonCyclopEyeLocalConstraint : public ZYRRTHumanSkeletonMemberConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonCyclopEyeLocalConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonCyclopEyeLocalConstraint(ZYRRTHumanSkeleton& skeleton, bool hard, int referenceJointID,
                                               bool positionOnly, const ZYRMathTransformation& head);
};

/// Soft; its target is the look-at target of the moment.
class ZYRRTHumanSkeletonLookAtWorldConstraint : public ZYRRTHumanSkeletonLookAtConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonLookAtWorldConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonLookAtWorldConstraint(ZYRRTHumanSkeleton& skeleton, LookAtType type);
};

class ZYRRTHumanSkeletonLookAtLocalConstraint : public ZYRRTHumanSkeletonLookAtConstraint {
    ZYR_COMPONENT(ZYRRTHumanSkeletonLookAtLocalConstraint, ZYRRTHumanSkeletonConstraint);

    ZYRRTHumanSkeletonLookAtLocalConstraint(ZYRRTHumanSkeleton& skeleton, LookAtType type, bool hard,
                                            int referenceJointID, const ZYRMathPoint& target);
};
