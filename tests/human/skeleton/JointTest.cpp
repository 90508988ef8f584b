/*
 * Fixes the conventions of single joints: names, sides, the sign of each angle, limits and
 * mirroring, then posture blending, the centre of gravity and the reading of posture files. Most
 * tests turn a few joints and compare the resulting world positions or angles, so they go through
 * the forward computation of the whole chain. Angles are given in anatomical degrees of freedom,
 * while limits and posture maps use the joint's own axes, whose sign can be the opposite.
 */
#include <set>

#include "SkeletonFixture.h"
#include "human/skeleton/Posture.h"

using namespace JointId;
using Joints = SkeletonFixture;

TEST_F(Joints, KeepTheConventionsThatToolsRelyOn) {
    std::set<std::string> displayNames;
    for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints) {
        SCOPED_TRACE(joint->GetName());
        EXPECT_EQ(skeleton.GetJoint(joint->GetName()), joint);
        EXPECT_TRUE(displayNames.insert(joint->GetDisplayName()).second);
        EXPECT_EQ(joint->GetName()[0] == 'L', joint->isOnLeftSide());
        EXPECT_EQ(joint->GetName()[0] == 'R', joint->isOnRightSide());
        EXPECT_EQ(joint->is_end_site, joint->GetChildren().empty());
        // A father has a smaller ID than its children, so a pass in ID order meets each father
        // first.
        EXPECT_TRUE(!joint->GetFather() || joint->GetFather()->GetJointID() < joint->GetJointID());
        std::set<int> axes;
        for (const Degree degree : kDegrees) {
            // The three degrees have to use three different axes; a repeated axis would leave the
            // set short of {0, 1, 2}.
            axes.insert(IndexOf(joint->GetAxis(degree)));
            // Zero lies within the limits of every degree, so the T pose is allowed for each
            // joint.
            EXPECT_LE(joint->GetJointLimits()->minimum[degree], 0);
            EXPECT_GE(joint->GetJointLimits()->maximum[degree], 0);
        }
        EXPECT_EQ(axes, (std::set{0, 1, 2}));
    }

    const ZYRMath3x3Matrix sight = skeleton.GetJoint("SHeLos")->GetJointWMatrix().GetMatrix();
    EXPECT_EQ(sight.Column(1), ZYRMathI);
    EXPECT_EQ(-sight.Column(0), ZYRMathK);

    const ZYRRTHumanSkeleton parametric("GenHuman", true, ComputeRestPositions(SurveyMeasures(true).value()));
    // The order of children depends on the kind of skeleton: FingerMa1 comes first under the hand
    // here but second on the parametric one.
    EXPECT_EQ(Joint(Right(Hand)).GetChildren().size(), 5u);
    EXPECT_EQ(Joint(Right(Hand)).GetChildren()[0]->GetName(), "R_FingerMa1");
    EXPECT_EQ(parametric.GetJoint("L_Hand")->GetChildren()[1]->GetName(), "L_FingerMa1");
}

TEST_F(Joints, PositiveAnglesMoveBothSidesTheAnatomicalWay) {
    const struct {
        int joint;
        Degree degree;
        int tip;
        ZYRMathVector way;
    } cases[] = {
        {Spine1, Degree::Flexion, Head, ZYRMathI},         {UpperArm, Degree::Flexion, Hand, ZYRMathI},
        {UpperArm, Degree::Abduction, Hand, ZYRMathK},     {Forearm, Degree::Flexion, Hand, ZYRMathI},
        {Forearm, Degree::Pronation, ThumbTip, -ZYRMathK}, {Index1, Degree::Flexion, IndexTip, -ZYRMathK},
        {Thumb2, Degree::Flexion, ThumbTip, -ZYRMathI},    {Thigh, Degree::Flexion, Foot, ZYRMathI},
        {Thigh, Degree::Abduction, Foot, ZYRMathJ},        {Calf, Degree::Flexion, Foot, -ZYRMathI},
    };
    for (const auto& [joint, degree, tip, way] : cases) {
        SCOPED_TRACE(Joint(joint).GetName());
        const ZYRMathPoint before = At(tip);
        // A set, because a joint on the midline is its own twin: a plain list would add the angle
        // to Spine1 twice.
        for (const int id : std::set{joint, Right(joint)}) Joint(id).AddAngle(degree, 0.2);
        // Above 0.5 means within 60 degrees of the expected direction, which is enough to tell a
        // wrong sign or axis.
        EXPECT_GT(Dot((At(tip) - before).Normalized(), way), 0.5);
        // Equal angles on both sides must give a pose mirrored in the plane y = 0.
        EXPECT_LT(Distance(At(Right(tip)), {At(tip).x, -At(tip).y, At(tip).z}), 1e-9);
        for (const int id : {joint, Right(joint)}) Joint(id).SetTPose();
    }
}

TEST_F(Joints, AWorldMatrixGivesItsAnglesBackAtEveryCornerOfTheLimits) {
    // Turns the trunk first, so that the world matrices do not line up with the axes and a mix-up
    // of world and local frames shows.
    Turn(Spine2, 20, -10, 15);
    for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJointsNoEndsite) {
        if (!joint->GetFather()) continue;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of `corner` pick the end of each range: 5 is binary 101 and asks for 9, -9,
            // 9. Nine radians lie beyond the limits, so clamping leaves the joint exactly on them.
            joint->SetFAPAngles(corner & 1 ? 9 : -9, corner & 2 ? 9 : -9, corner & 4 ? 9 : -9, true);
            const ZYRMathVector angles = joint->GetJointLEulerAngles();
            const ZYRMathTransformation world = joint->GetJointWMatrix();
            // Clears the angles, so that those read back can only come from the matrix.
            joint->SetTPose();
            EXPECT_TRUE(joint->GetJointLimits()->CheckLimits(world)) << joint->GetName();
            joint->SetJointWMatrix(world);
            EXPECT_LT((joint->GetJointLEulerAngles() - angles).Norm(), 1e-9) << joint->GetName();
        }
    }
}

TEST_F(Joints, LimitsAreTestedWithoutApplyingAndCanBeSwitchedOff) {
    ZYRRTHumanSkeletonJoint& knee = Joint(Calf);
    knee.AddAngle(Degree::Flexion, -0.5);
    const ZYRMathTransformation backwards = knee.GetJointWMatrix();
    knee.SetTPose();

    PerDegree<bool> within;
    EXPECT_FALSE(knee.GetJointLimits()->CheckLimits(backwards, &within));
    // Only flexion is out of range, and the next line shows that the test left the joint as it
    // was.
    EXPECT_EQ(within, (PerDegree<bool>{false, true, true}));
    EXPECT_EQ(knee.GetJointLEulerAngles(), ZYRMathVector());

    knee.HandleLimits(Degree::Flexion, false);
    knee.SetJointWMatrix(backwards);
    // True means that nothing had to be clamped. With the limit back on, the same call returns
    // false and brings the flexion to 0.
    EXPECT_TRUE(knee.GetJointLimits()->ClampWithLimits());
    knee.HandleLimits(Degree::Flexion, true);
    EXPECT_FALSE(knee.GetJointLimits()->ClampWithLimits());
    EXPECT_EQ(knee.GetFAPAngles().flexion, 0);

    // The knee's axis is "Y", so that a positive angle runs to |minimum|.
    EXPECT_FALSE(knee.SetFAPAngles(9, 0, 0, true));
    EXPECT_EQ(knee.GetAxisName(Degree::Flexion), "Y");
    EXPECT_EQ(knee.GetFAPAngles().flexion, std::abs(knee.GetJointLimits()->minimum.flexion));
}

TEST_F(Joints, APronatedElbowStillBendsAboutItsOwnFlexionAxis) {
    Turn(Forearm, 30, 0, 85);
    ZYRRTHumanSkeletonJoint& elbow = Joint(Forearm);
    // Turns the elbow 10 degrees about its flexion axis in the world. From 30 the flexion must
    // become 40 with the pronation still 85; an axis that turned along with the pronation would
    // mix the two.
    const auto turn = ZYRMathTransformation::Rotation(At(Forearm), elbow.GetWVector(Degree::Flexion), ToRadians(10));
    elbow.SetJointWMatrix(turn * elbow.GetJointWMatrix());
    EXPECT_NEAR(ToDegrees(elbow.GetFAPAngles().flexion), 40, 1e-6);
    EXPECT_NEAR(ToDegrees(elbow.GetFAPAngles().pronation), 85, 1e-6);
}

TEST_F(Joints, MirrorWritesTheTwinAndSwitchExchangesTheSides) {
    Turn(UpperArm, 40, -30, 20);
    Turn(Spine1, 10, 5, 8);
    const ZYRMathPoint hand = At(Hand);
    Joint(UpperArm).Switch();
    // The hand hangs from the spine, so the trunk has to be switched too before the right hand can
    // land on the mirrored place.
    Joint(Spine1).Switch();
    EXPECT_LT(Distance(At(Right(Hand)), {hand.x, -hand.y, hand.z}), 1e-9);
    EXPECT_EQ(Joint(UpperArm).GetJointLEulerAngles(), ZYRMathVector());

    EXPECT_FALSE(Joint(UpperArm).IsMirrored());
    // Mirror writes from the joint it is called on to its twin, here from right to left.
    Joint(Right(UpperArm)).Mirror();
    EXPECT_EQ(Joint(UpperArm).GetFAPAngles(), Joint(Right(UpperArm)).GetFAPAngles());
    EXPECT_TRUE(Joint(UpperArm).IsMirrored());
}

TEST_F(Joints, BlendsMoveOnlyWhatTheyName) {
    Turn(Forearm, 20);
    Turn(Calf, 30);
    const ZYRMathPoint root = At(Hips), far = root + ZYRMathI * 100;
    // The map names no root and holds one name that the skeleton lacks, which is passed over.
    const PostureMap bent{{"L_Forearm", VectorOf(Joint(Forearm).GetAxis(Degree::Flexion)) * ToRadians(100)},
                          {"Tail", {}}};

    // A quarter of the way from 20 to 100 degrees gives 40. The hips stay despite the far root,
    // because only a posture that names J_Hips moves them.
    skeleton.BlendPosture(far, bent, 0.25);
    EXPECT_NEAR(ToDegrees(Joint(Forearm).GetFAPAngles().flexion), 40, 1e-9);
    EXPECT_EQ(At(Hips), root);
    skeleton.BlendPosture(far, {{"J_Hips", {}}}, 0.5);
    EXPECT_EQ(At(Hips), Lerp(root, far, 0.5));

    // Blends between the two maps and not from the present pose: halfway from 0 to 100 is 50,
    // although the elbow stands at 40. The calf is missing from the second map and keeps its 30
    // degrees.
    skeleton.BlendPosture({{"L_Forearm", {}}, {"L_Calf", {}}}, bent, 0.5);
    EXPECT_NEAR(ToDegrees(Joint(Forearm).GetFAPAngles().flexion), 50, 1e-9);
    EXPECT_NEAR(ToDegrees(Joint(Calf).GetFAPAngles().flexion), 30, 1e-9);
}

TEST_F(Joints, TheCentreOfGravityIsInThePelvisAndFollowsTheTrunk) {
    const ZYRMathPoint standing = skeleton.ComputeCentreOfGravity();
    // Relative to the height of the head's top, so the check does not depend on the stature.
    EXPECT_NEAR(standing.z / At(HeadTop).z, 0.58, 0.03);
    EXPECT_NEAR(standing.y, 0, 1e-9);
    Turn(Spine1, 40);
    EXPECT_GT(skeleton.ComputeCentreOfGravity().x, standing.x + 50);
}

TEST(PostureFile, ReadsRecordsWhateverTheLineEndsAndRefusesDamagedOnes) {
    // The later record for A replaces the earlier one, the ROOT record is skipped, and `End_Site`
    // is read with a space.
    const PostureMap expected{{"A", {4, 5, 6}}, {"B_End Site", {0.5, -1, 0}}};
    EXPECT_EQ(ParsePosture("BONE A 1 2 3 ROOT C 0 0 0\r\nBONE\tB_End_Site 0.5\n-1 0 BONE A 4 5 6"), expected);

    // Too few numbers, a word, a nan, a value out of range and an overlong name. Each follows a
    // good record, so one damaged record is enough to refuse the whole text.
    for (const std::string& damaged :
         {std::string("BONE A 1 2"), std::string("BONE A 1 x 3"), std::string("BONE A 1 nan 3"),
          std::string("BONE A 1e300 0 0"), "BONE " + std::string(128, 'A') + " 1 2 3"})
        EXPECT_FALSE(ParsePosture("BONE B 0 0 0\n" + damaged)) << damaged;
}
