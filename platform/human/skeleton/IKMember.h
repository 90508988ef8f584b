// A chain of joints that is posed by placing its end. Points, directions and frames are in the human's own frame.
#pragma once

#include <optional>

#include "human/skeleton/Constraint.h"
#include "human/skeleton/IkChain.h"
#include "human/skeleton/Joint.h"

/// Values of `IKID`, and indexes in the skeleton's `listIKMember`.
namespace MemberId {
enum : int { LeftArm, RightArm, LeftLeg, RightLeg, Spine, Hip, Count };
}

class ZYRRTHumanCCDIKMember {
public:
    /// The results of SetTargetWMatrix.
    enum : int { Missed = -1, Reached = 0 };

    ZYRRTHumanCCDIKMember(int id, std::string name, ZYRRTHumanSkeletonJoint* root, ZYRRTHumanSkeletonJoint* middle,
                          ZYRRTHumanSkeletonJoint* end);

    const std::string& GetName() const { return _name; }

    /// Where its effector is: the frame of the end joint, however it got there.
    ZYRMathTransformation GetTargetWMatrix() const { return pEndJoint->GetJointWMatrix(); }
    /// Poses the chain at once, within its limits, from its current pose. When the target is missed the chain comes as
    /// near as it can, the position before the orientation, and the joints that held it back are marked.
    int SetTargetWMatrix(const ZYRMathPoint& position);
    int SetTargetWMatrix(const ZYRMathPoint& position, const ZYRMath3x3Matrix& orientation);

    /// The unit vector from the line between root and end towards the middle joint; for a straight limb, the way that
    /// joint would go as it bends.
    ZYRMathVector GetGlobalOrientation() const;
    /// Swivels the middle joint about that line towards `direction`, as far as the limits allow. The end keeps its
    /// position and, on request, its orientation.
    void SetGlobalOrientation(const ZYRMathVector& direction, bool keepEndOrientation);

    /// To be called as a drag begins. The default pose is the solver's second guess, and an arm that is straight in it
    /// lets its elbow hang naturally as it bends.
    void UpdateDefaultPoseFromCurrentPosture();
    void UpdateEndJointDefaultPoseFromCurrentPosture();

    ZYRRTHumanSkeletonConstraint* getConstraint() const { return _constraint; }
    void setConstraint(Ref<ZYRRTHumanSkeletonConstraint> constraint) { _constraint = std::move(constraint); }
    void removeConstraint() { _constraint.Reset(); }
    /// The solve that a constraint asks for; joints that would move `reference` stay still. True when it reached.
    bool Hold(const IkTarget& target, const ZYRRTHumanSkeletonJoint* reference);

    /// From the root to the end.
    const JointList& GetJoints() const { return _joints; }
    /// Its joints as the solver sees them, hanging from the root's father. Those that would move `still` cannot turn.
    IkChain MakeChain(const ZYRRTHumanSkeletonJoint* still = nullptr) const;

    const int IKID;
    ZYRRTHumanSkeletonJoint* const pRootJoint;
    /// Null for a member of one joint.
    ZYRRTHumanSkeletonJoint* const pMiddleJoint;
    ZYRRTHumanSkeletonJoint* const pEndJoint;
    /// It has no cube of its own: the spine is dragged by the cyclop eye.
    bool noEffector = false;

private:
    bool IsLimb() const { return IKID < MemberId::Spine; }
    IkChain::Pose GetPose() const;
    void SetPose(const IkChain::Pose& pose);
    /// From the human's frame to that of the root's father.
    IkTarget ToChainFrame(const IkTarget& target) const;
    ZYRMathVector GetRootToEnd() const;

    int Drag(const IkTarget& target);
    bool Solve(const IkTarget& target, const ZYRRTHumanSkeletonJoint* still);
    bool IsJump(const IkTarget& target, const ZYRMathTransformation& end) const;
    void MarkJointsAtLimits(bool missed);
    void LetElbowHang(double travel);
    void Swivel(double angle);
    void TurnEndTowards(const ZYRMath3x3Matrix& orientation);

    std::string _name;
    JointList _joints;
    IkChain::Pose _defaultPose{};
    Ref<ZYRRTHumanSkeletonConstraint> _constraint;
    /// In the frame of the root's father. It tells a drag from a jump.
    std::optional<IkTarget> _lastTarget;
};
