/*
 * Poses a skeleton through its joints, hands a target to one of its IK members, and then measures
 * where the joints ended up. Solver fetches the members by id, and its Drag moves a target in
 * small steps, so that a test can judge the motion between two poses as well as the last pose. The
 * members' calls answer with a number: below zero the target was missed, otherwise it was met. The
 * joint limits have to hold in both cases. The later tests do the same for the spine, the hip and
 * the gaze.
 */
#include <random>

#include "SkeletonFixture.h"

using namespace JointId;

class Solver : public SkeletonFixture {
protected:
    ZYRRTHumanCCDIKMember& Member(int id) { return *skeleton.GetMemberIK(id); }

    /// Drags the member's end along `path(t)`, and gives the longest step of its middle joint.
    template <class Path>
    double Drag(ZYRRTHumanCCDIKMember& member, int steps, Path path, std::optional<ZYRMath3x3Matrix> orientation = {}) {
        // The solver's default pose is taken from the posture that the test has just set, before
        // the first target is asked.
        member.UpdateDefaultPoseFromCurrentPosture();
        double longest = 0;
        for (int i = 1; i <= steps; ++i) {
            // The middle joint is read before the solve, to compare with after it. The path is
            // sampled from 1/steps to exactly 1, so the last target is the path's end.
            const ZYRMathPoint middle = At(member.pMiddleJoint->GetJointID()), target = path(double(i) / steps);
            orientation ? member.SetTargetWMatrix(target, *orientation) : member.SetTargetWMatrix(target);
            // The middle joint is watched because the end can follow its target closely while the
            // elbow or knee flips from one solution to another.
            longest = std::max(longest, Distance(middle, At(member.pMiddleJoint->GetJointID())));
            EXPECT_TRUE(IsWithinLimits());
        }
        return longest;
    }

    ZYRRTHumanCCDIKMember& arm = Member(MemberId::LeftArm);
};

TEST_F(Solver, EveryLimbReachesAnyPoseWithinItsLimitsAtOnce) {
    // A default-seeded mt19937 yields the same numbers on each run, so a missed pose can be
    // reproduced.
    std::mt19937 random;
    // The loop counts through the ids, so the limbs between LeftArm and RightLeg have to keep
    // consecutive ones.
    for (int id = MemberId::LeftArm; id <= MemberId::RightLeg; ++id) {
        ZYRRTHumanCCDIKMember& member = Member(id);
        int missed = 0;
        for (int trial = 0; trial < 200; ++trial) {
            for (ZYRRTHumanSkeletonJoint* joint : member.GetJoints()) {
                PerDegree<double> angles;
                for (const Degree degree : kDegrees) {
                    const auto [low, high] = joint->GetRange(degree);
                    // Angles drawn from the joint's own range make the target reachable by
                    // construction: a miss is then the solver's, not the target's.
                    angles[degree] = std::uniform_real_distribution(low, high)(random);
                }
                joint->SetFAPAngles(angles.flexion, angles.abduction, angles.pronation, true);
            }
            // The target has to be read while the random pose still stands, because the next line
            // puts the joints back into the T pose.
            const ZYRMathTransformation target = member.GetTargetWMatrix();
            for (ZYRRTHumanSkeletonJoint* joint : member.GetJoints()) joint->SetTPose();
            member.UpdateDefaultPoseFromCurrentPosture();

            // Odd trials ask for the position alone and even ones for the orientation too, which
            // makes 100 of each per limb.
            const int result = trial % 2 ? member.SetTargetWMatrix(target.GetOrigin())
                                         : member.SetTargetWMatrix(target.GetOrigin(), target.GetMatrix());
            // Checked before the result is looked at, so that a missed target may not break the
            // limits either.
            ASSERT_TRUE(IsWithinLimits());
            if (result < 0) {
                ++missed;
                continue;
            }
            ASSERT_LT(Distance(member.GetTargetWMatrix().GetOrigin(), target.GetOrigin()), 0.1);
            ASSERT_TRUE(trial % 2 || Angle(member.GetTargetWMatrix().GetMatrix(), target.GetMatrix()) < 1e-3);
        }
        EXPECT_LE(missed, 1) << member.GetName();
    }
}

TEST_F(Solver, AStraightArmBendsWithItsElbowHanging) {
    // The end lies sqrt(350² + 50² + 50²), about 357, from the shoulder. The hand comes closer
    // than a straight arm allows, so the elbow has to bend, and a straight arm gives no hint of
    // the direction.
    const ZYRMathPoint start = At(Hand), end = At(UpperArm) + ZYRMathVector(350, 50, -50);
    Drag(arm, 200, [&](double t) { return Lerp(start, end, t); });
    EXPECT_LT(Distance(At(Hand), end), 0.1);
    // Z points up, so the elbow has to hang at least 150 below the shoulder.
    EXPECT_LT(At(Forearm).z, At(UpperArm).z - 150);
}

TEST_F(Solver, ADragIsSmoothAndAStillTargetMovesNothingEvenAgainstTheLimits) {
    for (const bool keepOrientation : {false, true}) {
        SCOPED_TRACE(keepOrientation);
        Turn(UpperArm, 45, -45, -20);
        Turn(Forearm, 80);
        const ZYRMathPoint start = At(Hand);
        const auto orientation = keepOrientation ? std::optional(OrientationOf(Hand)) : std::nullopt;
        // A loop across the chest, over the head and out to the side, in steps of about 2 mm.
        const auto loop = [&](double t) {
            // All three terms are zero at t = 0 and t = 1, so the loop closes on its start.
            // Halfway, at t = 0.5, the offset is (-100, 0, 550); at t = 0.25 it is about (-71,
            // -300, 275).
            return start + ZYRMathVector(-100 * std::sin(t * ZYRPI), -300 * std::sin(t * ZYR2PI),
                                         550 * std::pow(std::sin(t * ZYRPI), 2));
        };
        EXPECT_LT(Drag(arm, 1000, loop, orientation), 20);
        EXPECT_LT(Distance(At(Hand), start), 0.1);

        const ZYRMathPoint behind = At(UpperArm) + ZYRMathVector(-250, -350, 100);
        // The way to a point behind the shoulder runs into the limits. The longest step is not
        // judged here, but Drag still checks the limits after each one.
        Drag(
            arm, 300, [&](double t) { return Lerp(start, behind, t); }, orientation);
        const auto hold = [&] {
            return orientation ? arm.SetTargetWMatrix(behind, *orientation) : arm.SetTargetWMatrix(behind);
        };
        const ZYRMathPoint elbow = At(Forearm);
        // The same missed target is asked ten times. The elbow is compared with its place before
        // the loop, so small drifts that add up are caught as well.
        for (int i = 0; i < 10; ++i) EXPECT_LT(hold(), 0);
        EXPECT_LT(Distance(At(Forearm), elbow), 2);
        EXPECT_TRUE(Joint(UpperArm).IsOutOfLimitsOrInContact());
    }
}

TEST_F(Solver, OutOfReachALimbPointsAtTheTarget) {
    const ZYRMathVector way = ZYRMathVector(3, 1, 1).Normalized();
    for (const bool withOrientation : {false, true}) {
        Turn(UpperArm, 0);
        Turn(Forearm, 90);
        const ZYRMathPoint far = At(UpperArm) + way * 2000;
        EXPECT_LT(withOrientation ? arm.SetTargetWMatrix(far, ZYRMath3x3Matrix()) : arm.SetTargetWMatrix(far), 0);
        // The elbow gets more slack than the hand below: a slight remaining bend moves it off the
        // line while the hand can still lie on it.
        EXPECT_LT(AngleBetween(At(Forearm) - At(UpperArm), way), 0.03);
        EXPECT_LT(AngleBetween(At(Hand) - At(UpperArm), way), 0.005);
    }
}

TEST_F(Solver, AnOrientationBeyondTheWristDoesNotCostThePosition) {
    Turn(UpperArm, 45, -45);
    Turn(Forearm, 30);
    const ZYRMathPoint hand = At(Hand);
    const ZYRMath3x3Matrix start = OrientationOf(Hand);
    int result = 0;
    for (double angle = 0; angle < 2.8; angle += 0.05) {
        // The angle is in radians and ends near 2.8, about 160 degrees. Multiplying on the right
        // turns the hand about its own axis, and each target starts from the first orientation,
        // not from the last result.
        result = arm.SetTargetWMatrix(hand, start * ZYRMath3x3Matrix::Rotation(ZYRMathI, angle));
        ASSERT_LT(Distance(At(Hand), hand), 0.5) << angle;
    }
    // Only the last result is tested, since the small angles at the start may well be reached.
    EXPECT_LT(result, 0);
}

TEST_F(Solver, ASwivelTurnsTheMiddleJointWhileTheEndStays) {
    // The limbs are bent first: with a straight one the middle joint lies on the line from root to
    // end, and its direction from that line would have no length.
    Turn(UpperArm, 45, -45);
    Turn(Forearm, 70);
    Turn(Thigh, 40);
    Turn(Calf, 30);
    for (const int id : {MemberId::LeftArm, MemberId::LeftLeg}) {
        ZYRRTHumanCCDIKMember& member = Member(id);
        const ZYRMathTransformation end = member.GetTargetWMatrix();
        const ZYRMathLine line{end.GetOrigin(), end.GetOrigin() - At(member.pRootJoint->GetJointID())};
        const auto middleDirection = [&] {
            const ZYRMathPoint middle = At(member.pMiddleJoint->GetJointID());
            // Subtracting the projection leaves the part at right angles to the line, which is
            // what a swivel turns.
            return middle - line.Project(middle);
        };
        EXPECT_LT(AngleBetween(member.GetGlobalOrientation(), middleDirection()), 1e-6);

        const ZYRMathVector wanted = ZYRMath3x3Matrix::Rotation(line.direction, 0.3) * middleDirection();
        member.SetGlobalOrientation(wanted, true);
        EXPECT_LT(AngleBetween(middleDirection(), wanted), 1e-6);
        EXPECT_LT(Angle(member.GetTargetWMatrix().GetMatrix(), end.GetMatrix()), 1e-3);

        // The opposite side may lie beyond the limits, so the test does not ask that it is
        // reached, only that the limits hold and the end stays in place.
        member.SetGlobalOrientation(-wanted, false);
        EXPECT_TRUE(IsWithinLimits());
        EXPECT_LT(Distance(member.GetTargetWMatrix().GetOrigin(), end.GetOrigin()), 1e-6);
    }
}

TEST_F(Solver, TheSpineCarriesTheHeadAndTheHipGoesWhereItIsAsked) {
    const ZYRMathTransformation head = skeleton.GetHeadMatrix();
    const ZYRMathPoint forward = head.GetOrigin() + ZYRMathVector(150, 40, -30);
    EXPECT_GE(skeleton.GetMemberIK("CCD_Spine")->SetTargetWMatrix(forward, head.GetMatrix()), 0);
    EXPECT_LT(Distance(At(Head), forward), 0.1);
    // The angles are in radians: 0.05 is about 3 degrees, enough to show that the spine took part.
    EXPECT_GT(Joint(Spine1).GetFAPAngles().flexion, 0.05);

    EXPECT_GE(skeleton.GetMemberIK("CCD_Hip")->SetTargetWMatrix({10, 20, 700}), 0);
    EXPECT_EQ(At(Hips), ZYRMathPoint(10, 20, 700));
}

TEST_F(Solver, LookAtTurnsNoMoreOfTheBodyThanItsTypeAllows) {
    // The yaw is in degrees. A target at 60 is too far for the eyes alone but not with the head,
    // and one at 140 needs the spine as well.
    const struct {
        LookAtType type;
        double yaw;
        bool reached, headTurns, spineTurns;
    } cases[] = {
        {LookAtType::Eyes, 25, true, false, false},  {LookAtType::Eyes, 60, false, false, false},
        {LookAtType::Head, 5, true, false, false},   {LookAtType::Head, 60, true, true, false},
        {LookAtType::Head, 140, false, true, false}, {LookAtType::Spine, 140, true, true, true},
    };
    const SkeletonState rest = skeleton.GetState();
    for (const auto& [type, yaw, reached, headTurns, spineTurns] : cases) {
        SCOPED_TRACE(yaw);
        // Each case starts from the same rest state, or a turn left by the case before would count
        // as its own.
        skeleton.SetState(rest);
        skeleton.lookAtType = type;
        const ZYRMathPoint target = skeleton.GetMiddleOfEyes() +
                                    ZYRMath3x3Matrix::Rotation(ZYRMathK, ToRadians(yaw)) * ZYRMathVector(900, 0, -60);
        EXPECT_EQ(skeleton.LookAt(target), reached);
        // For a target out of reach the gaze has to end elsewhere, so the comparison must come out
        // false.
        EXPECT_EQ(Distance(skeleton.GetLookAtTarget(), target) < 0.01, reached);
        EXPECT_EQ(Joint(Head).GetFAPAngles().pronation > 0, headTurns);
        EXPECT_EQ(Joint(Spine2).GetFAPAngles().pronation > 0, spineTurns);
        EXPECT_EQ(Joint(Eye).failedForLookAt, !reached);
        EXPECT_TRUE(IsWithinLimits());
    }
}

TEST_F(Solver, TheGazeWandersWithoutJumpsAndComesBackToThePostureThatItFound) {
    Turn(Spine1, 20);
    skeleton.lookAtType = LookAtType::Spine;
    const ZYRMathPoint ahead = skeleton.GetLookAtTarget();
    // Three rounds of a closed path that starts at `ahead`: 400 to either side and up to 400 above
    // it, in about 1885 steps.
    for (double t = 0; t < 3 * ZYR2PI; t += 0.01) {
        const ZYRMath3x3Matrix head = OrientationOf(Head);
        EXPECT_TRUE(skeleton.LookAt(ahead + ZYRMathVector(0, 400 * std::sin(t), 200 * (1 - std::cos(t)))));
        ASSERT_LT(Angle(head, OrientationOf(Head)), 0.03) << t;
    }
    // The spine was bent by 20 degrees at the start, so drift over the three rounds may come to 2
    // degrees at most.
    EXPECT_NEAR(ToDegrees(Joint(Spine1).GetFAPAngles().flexion), 20, 2);
}
