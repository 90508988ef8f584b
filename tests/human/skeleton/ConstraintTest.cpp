/*
 * Checks how ApplyAllConstraints holds hands, feet, gaze and head while the hips, the joints or
 * the placement of the human change. A typical test pins a member where it is, disturbs the
 * skeleton, applies the constraints and measures how far the pinned part has drifted. A failed
 * application goes back to a stored default posture, so that posture has to be recorded while the
 * pose is good. The last test copies the complete state between two skeletons of the same build.
 */
#include "SkeletonFixture.h"

using namespace JointId;

// Starts with the left arm bent, so the hand has room to move both towards the shoulder and away
// from it when the solver has to compensate.
class Constraints : public SkeletonFixture {
protected:
    Constraints() {
        Turn(UpperArm, 50, -50);
        Turn(Forearm, 80);
        hand = At(Hand);
    }

    // Pins the member at its present target, so that pinning by itself moves nothing. The member
    // holds the constraint, and the returned reference is good only while it stays set there.
    ZYRRTHumanSkeletonConstraint& Pin(int id, bool hard, bool positionOnly = false) {
        ZYRRTHumanCCDIKMember& member = *skeleton.GetMemberIK(id);
        member.setConstraint(
            MakeRef<ZYRRTHumanSkeletonIKWorldConstraint>(skeleton, id, hard, positionOnly, member.GetTargetWMatrix()));
        return *member.getConstraint();
    }

    // Relative to where the hips are now, so repeated calls add up.
    void MoveHip(const ZYRMathVector& by) { skeleton.GetMemberIK(MemberId::Hip)->SetTargetWMatrix(At(Hips) + by); }
    HRESULT Apply() { return skeleton.ApplyAllConstraints(placement, 1); }

    ZYRMathPoint hand;
    ZYRMathTransformation placement;
};

TEST_F(Constraints, AWorldConstraintStaysInTheSceneAndALocalOneFollowsItsJoint) {
    placement = ZYRMathTransformation::Rotation({500, 0, 0}, ZYRMathK, 1);
    skeleton.SetPlacement(placement);
    const ZYRMathTransformation inScene = placement * Joint(Hand).GetJointWMatrix();
    // Position and orientation are both held, which is why whole matrices are compared below.
    Pin(MemberId::LeftArm, true);
    placement = placement * ZYRMathTransformation::Rotation({300, 0, 0}, ZYRMathK, 0.2);
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_TRUE(IsNear(placement * Joint(Hand).GetJointWMatrix(), inScene, 0.1));

    ZYRRTHumanCCDIKMember& arm = *skeleton.GetMemberIK(MemberId::LeftArm);
    arm.setConstraint(
        MakeRef<ZYRRTHumanSkeletonIKLocalConstraint>(skeleton, arm.IKID, true, true, Hips, arm.GetTargetWMatrix()));
    // Changing the reference from the hips to the head has to keep the hand where it is and from
    // then on tie it to the head: when the neck turns, the hand keeps its place in the head's
    // frame.
    arm.getConstraint()->SetReferenceJointID(Head);
    const ZYRMathPoint inHead = skeleton.GetHeadMatrix().Inverse() * At(Hand);
    Turn(Neck, 0, 0, 25);
    placement = {};
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(skeleton.GetHeadMatrix() * inHead, At(Hand)), 0.1);
}

TEST_F(Constraints, PinnedFeetMakeALoweredHipCrouch) {
    const ZYRMathTransformation foot = Joint(Foot).GetJointWMatrix();
    Pin(MemberId::LeftLeg, true);
    Pin(MemberId::RightLeg, true);
    // Sixty small steps lower the hips by 300 and take them back by 180 in all, each solved from
    // the pose that the one before left.
    for (int i = 0; i < 60; ++i) {
        MoveHip({-3, 0, -5});
        ASSERT_EQ(Apply(), S_OK) << i;
    }
    EXPECT_TRUE(IsNear(Joint(Foot).GetJointWMatrix(), foot, 0.1));
    // The knee has to come forward and stay roughly in line with the foot. Pinned feet alone would
    // also allow a knee that swings out sideways.
    EXPECT_GT(At(Calf).x, 100);
    EXPECT_NEAR(At(Calf).y, foot.GetOrigin().y, 60);
}

TEST_F(Constraints, OutOfReachAHardOneRestoresTheDefaultPostureAndASoftOneYields) {
    ZYRRTHumanSkeletonConstraint& pin = Pin(MemberId::LeftArm, true, true);
    MoveHip({-40, 0, 0});
    ASSERT_EQ(Apply(), S_OK);
    // Makes the present pose the one that a failed application falls back to.
    skeleton.UpdateDefaultPostureIfFailed();
    const SkeletonState good = skeleton.GetState();

    MoveHip({-900, 0, 0});
    EXPECT_EQ(Apply(), E_FAIL);
    EXPECT_EQ(skeleton.GetState(), good);

    pin.SetHardConstraintType(false);
    // The same move again, not a further one: the failure above put the hips back.
    MoveHip({-900, 0, 0});
    EXPECT_EQ(Apply(), S_OK);
    // The hand cannot get there, so the arm points from the shoulder at the pinned place instead.
    EXPECT_LT(AngleBetween(At(Hand) - At(UpperArm), hand - At(UpperArm)), 0.01);
    // Once the hips are back in range the soft constraint reaches its old target, so yielding has
    // not changed what it holds.
    MoveHip({900, 0, 0});
    EXPECT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(At(Hand), hand), 0.1);
}

TEST_F(Constraints, WhatIsFreedIsSkipped) {
    const ZYRMath3x3Matrix orientation = OrientationOf(Hand);
    ZYRRTHumanSkeletonConstraint& pin = Pin(MemberId::LeftArm, true);
    Turn(Forearm, 60);
    const ZYRMathPoint moved = At(Hand);

    // With `true` the whole constraint is out of force, and the hand stays exactly where the elbow
    // took it.
    pin.Desactivate(true);
    EXPECT_FALSE(pin.IsInForce());
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_EQ(At(Hand), moved);

    pin.Activate();
    // With `false` only the position is freed: the hand stays at `moved` but turns back to the
    // orientation it was pinned with.
    pin.Desactivate(false);
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(At(Hand), moved), 0.1);
    EXPECT_LT(Angle(OrientationOf(Hand), orientation), 1e-3);
}

TEST_F(Constraints, TheGazeAndTheHeadAreHeldToo) {
    const ZYRMathPoint target = skeleton.GetLookAtTarget();
    skeleton.pLookAtConstraint = MakeRef<ZYRRTHumanSkeletonLookAtWorldConstraint>(skeleton, LookAtType::Head);
    MoveHip({0, 400, 0});
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(skeleton.GetLookAtTarget(), target), 0.1);

    // A spine that turned after its own hand would never catch it.
    skeleton.pLookAtConstraint =
        MakeRef<ZYRRTHumanSkeletonLookAtLocalConstraint>(skeleton, LookAtType::Spine, true, Hand, At(Hand));
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(skeleton.GetLookAtTarget(), At(Hand)), 0.1);
    // The hand hangs from the spine, so the gaze is brought onto it without turning the spine.
    EXPECT_EQ(Joint(Spine2).GetJointLEulerAngles(), ZYRMathVector());

    skeleton.RemoveAllConstraints();
    const ZYRMathPoint head = At(Head);
    // It is given no target, so it has to be created before the hips move in order to hold the
    // present place.
    skeleton.pCyclopEyeConstraint = MakeRef<ZYRRTHumanSkeletonCyclopEyeWorldConstraint>(skeleton, true, true);
    MoveHip({-80, 0, 10});
    ASSERT_EQ(Apply(), S_OK);
    EXPECT_LT(Distance(At(Head), head), 0.1);
}

TEST_F(Constraints, ALockedFootStaysAsItsKneeBendsButFollowsItsOwnDrag) {
    const ZYRMathPoint foot = At(Foot);
    skeleton.SetRootMotionChildID(Foot);
    skeleton.SetRootMotionOffsetLocked(true);
    // With the foot as the locked child of the root motion, bending the leg moves the hips and not
    // the foot.
    Turn(Thigh, 60);
    Turn(Calf, 90);
    Apply();
    EXPECT_LT(Distance(At(Foot), foot), 1e-9);

    const ZYRMathPoint hips = At(Hips);
    // Dragging the foot itself is the exception: the leg gives way and the hips stay.
    skeleton.GetMemberIK(MemberId::LeftLeg)->SetTargetWMatrix(foot + ZYRMathI * 50);
    Apply();
    EXPECT_LT(Distance(At(Hips), hips), 1e-9);

    // An identity offset takes the foot to the origin, and the body along with it.
    skeleton.ResetRootMotionChildWOffset({});
    Apply();
    EXPECT_LT(At(Foot).AsVector().Norm(), 1e-9);
}

TEST_F(Constraints, AStateRestoresEverythingExactly) {
    skeleton.SetPlacement(placement = ZYRMathTransformation::Rotation({100, 0, 0}, ZYRMathK, 0.7));
    Pin(MemberId::RightLeg, true);
    skeleton.LookAt({700, 300, 1200});
    skeleton.pLookAtConstraint =
        MakeRef<ZYRRTHumanSkeletonLookAtLocalConstraint>(skeleton, LookAtType::Head, true, Hand, At(Hand));
    skeleton.pCyclopEyeConstraint = MakeRef<ZYRRTHumanSkeletonCyclopEyeWorldConstraint>(skeleton, false, true);
    Joint(Calf).HandleLimits(Degree::Flexion, false);
    skeleton.SetRootMotionChildID(RootMotion::CyclopEye);
    skeleton.SetRootMotionOffsetLocked(true);
    MoveHip({1, 2, -30});

    // Built from the same name and measures as the fixture's skeleton, so a state of one fits the
    // other and the matrices can be compared without tolerance.
    ZYRRTHumanSkeleton other("055", false, ComputeRestPositions(SurveyMeasures(false).value()));
    const SkeletonState rest = other.GetState();
    other.SetState(skeleton.GetState());
    EXPECT_EQ(other.GetState(), skeleton.GetState());
    EXPECT_EQ(other.GetJointsWMatrix(), skeleton.GetJointsWMatrix());
    EXPECT_EQ(other.GetLookAtTarget(), skeleton.GetLookAtTarget());
    EXPECT_TRUE(other.GetMemberIK(MemberId::RightLeg)->getConstraint()->IsHard());

    // A state taken before any constraint existed also removes those that were added since.
    skeleton.SetState(rest);
    EXPECT_EQ(skeleton.GetState(), rest);
    EXPECT_FALSE(skeleton.pLookAtConstraint);
}
