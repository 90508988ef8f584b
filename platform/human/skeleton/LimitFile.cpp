#include "human/skeleton/LimitFile.h"

#include "core/Text.h"
#include "human/skeleton/Skeleton.h"

std::string FormatLimitFile(const ZYRRTHumanSkeleton& skeleton) {
    std::string text;
    const auto write = [&](std::string_view keyword, std::string_view rest) {
        text.append(keyword).append(" ").append(rest).append("\n");
    };
    const auto writeJoint = [&](std::string_view keyword, const ZYRRTHumanSkeletonJoint* joint) {
        if (joint) write(keyword, joint->GetName());
    };

    const SkeletonLandmarks& landmarks = skeleton.landmarks;
    write("SKELETON", skeleton.GetID());
    write("GENDER", skeleton.female ? "1" : "0");
    write("LEFT_SIDE_TAG", landmarks.leftSideTag);
    write("RIGHT_SIDE_TAG", landmarks.rightSideTag);
    write("FRONT_DIR", landmarks.frontDirection);
    write("UP_DIR", landmarks.upDirection);
    write("OFFSET", FormatNumber(landmarks.skeletonOffset));
    write("FOOT_OFFSET", FormatNumber(landmarks.footOffset));
    writeJoint("ROOT", skeleton.GetJoint(skeleton.rootJointID));
    writeJoint("LOWEST_BONE", skeleton.lowestBone);
    writeJoint("HIGHEST_BONE", skeleton.highestBone);
    for (const ZYRRTHumanSkeletonJoint* eye : skeleton.eyesJointsForLookAt) writeJoint("EYE", eye);

    for (const ZYRRTHumanSkeletonJoint* joint : skeleton.listJoints) {
        writeJoint("BONE", joint);
        const ZYRRTHumanSkeletonJointLimits& limits = *joint->GetJointLimits();
        for (const Degree degree : kDegrees) {
            if (joint->GetAxis(degree) == JointAxis::None) continue;
            write(kLimitFileKeywords[degree], "axis " + std::string(joint->GetAxisName(degree)) + " min " +
                                                  FormatFixed(limits.minimum[degree], 6) + " max " +
                                                  FormatFixed(limits.maximum[degree], 6));
        }
    }
    return text;
}
