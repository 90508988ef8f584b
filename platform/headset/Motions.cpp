#include "headset/Motions.h"

#include <cmath>

namespace Headset {
namespace {

constexpr double kSampleSeconds = 1.0 / 30;
constexpr double kSwingAngle = 1.0;  // radians either side of forward, up and down as much

/// A triangle wave in [-1, 1] that turns back sharply every kReversalSeconds.
double Zigzag(double time, double period) {
    const double phase = std::fmod(time / period, 2.0);
    return phase < 1 ? 2 * phase - 1 : 3 - 2 * phase;
}

/// A controller pointing along `direction` in the room, its up as level as it can be.
ZYRMathQuaternion Pointing(const ZYRMathVector& direction) {
    const ZYRMathVector back = -direction.Normalized();
    ZYRMathVector right = Cross(ZYRMathJ, back);
    right = right.SquareNorm() > 1e-12 ? right.Normalized() : ZYRMathI;
    return ZYRMathQuaternion::FromMatrix(ZYRMath3x3Matrix(right, Cross(back, right), back));
}

ReplaySample ControllerSample(double time, Hand hand, const ZYRMathPoint& at, const ZYRMathVector& direction) {
    ReplaySample sample;
    sample.time = time;
    sample.kind = ReplaySample::Kind::Controller;
    sample.index = std::uint32_t(hand);
    sample.pose = Pose{at, Pointing(direction)};
    return sample;
}

}  // namespace

Replay MakeCalibrationMotion(Motion motion, const MotionBody& body, const Pose& head) {
    const ZYRMathVector forward(0, 0, -1);
    const auto shoulder = [&](Hand hand) {
        const double side = hand == Hand::Right ? 1 : -1;
        return ZYRMathPoint(head.position.x + side * body.HalfBreadth(), body.Shoulder(), head.position.z);
    };
    Replay replay;
    if (motion == Motion::ArmsSpread) {
        const double reach = body.Arm() + body.Forearm() + body.Hand() / 2;
        for (const Hand hand : {Hand::Right, Hand::Left}) {
            const ZYRMathVector out(hand == Hand::Right ? 1 : -1, 0, 0);
            replay.samples.push_back(ControllerSample(0, hand, shoulder(hand) + out * reach, out));
        }
        return replay;
    }

    // The still hand hangs before the body, its forearm level.
    const ZYRMathPoint elbowLeft = shoulder(Hand::Left) + ZYRMathVector(0, -body.Arm(), 0);
    const ZYRMathPoint stillLeft = elbowLeft + forward * (body.Forearm() + body.Hand() / 2);
    replay.samples.push_back(ControllerSample(0, Hand::Left, stillLeft, forward));

    // The swinging arm points forward; it turns about the wrist, the elbow or the shoulder.
    const ZYRMathPoint rightShoulder = shoulder(Hand::Right);
    ZYRMathPoint centre = rightShoulder;
    double radius = body.Arm() + body.Forearm() + body.Hand() / 2;
    if (motion == Motion::ForearmSwing) {
        centre = rightShoulder + forward * body.Arm();
        radius = body.Forearm() + body.Hand() / 2;
    } else if (motion == Motion::HandSwing) {
        centre = rightShoulder + forward * (body.Arm() + body.Forearm());
        radius = body.Hand() / 2;
    }
    for (double time = 0; time <= kMotionSeconds + 1e-9; time += kSampleSeconds) {
        // Side to side and up and down, at periods that differ, so that the hand covers its sphere.
        const double yaw = kSwingAngle * Zigzag(time, kReversalSeconds);
        const double pitch = kSwingAngle * Zigzag(time, kReversalSeconds * 2.7);
        const ZYRMathVector direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                      -std::cos(yaw) * std::cos(pitch));
        replay.samples.push_back(ControllerSample(time, Hand::Right, centre + direction * radius, direction));
    }
    return replay;
}

}  // namespace Headset
