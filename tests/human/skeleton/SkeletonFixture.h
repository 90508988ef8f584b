// The median man's skeleton, and the comparisons that its tests share.
#pragma once

#include <gtest/gtest.h>

#include "human/skeleton/BodyMeasures.h"
#include "human/skeleton/Skeleton.h"

// GoogleTest constructs the fixture anew for each test, so a pose, limit or constraint left behind
// by one test does not reach the next.
class SkeletonFixture : public testing::Test {
protected:
    ZYRRTHumanSkeletonJoint& Joint(int id) { return *skeleton.GetJoint(id); }
    ZYRMathPoint At(int id) { return Joint(id).GetJointWMatrix().GetOrigin(); }
    ZYRMath3x3Matrix OrientationOf(int id) { return Joint(id).GetJointWMatrix().GetMatrix(); }

    /// In degrees.
    void Turn(int id, double flexion, double abduction = 0, double pronation = 0) {
        // Fails when the limits clamp an angle, so a test cannot go on unnoticed with another pose
        // than it asked for.
        ASSERT_TRUE(Joint(id).SetFAPAngles(ToRadians(flexion), ToRadians(abduction), ToRadians(pronation), true));
    }

    bool IsWithinLimits() {
        for (ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints)
            if (!joint->GetJointLimits()->CheckLimits(joint->GetJointWMatrix())) return false;
        return true;
    }

    static double Angle(const ZYRMath3x3Matrix& a, const ZYRMath3x3Matrix& b) {
        // The length of the rotation vector that leads from one to the other: the angle in
        // radians, 0 for equal orientations.
        return (a.Transposed() * b).ToRotationVector().Norm();
    }

    ZYRRTHumanSkeleton skeleton{"055", false, ComputeRestPositions(SurveyMeasures(false).value())};
};
