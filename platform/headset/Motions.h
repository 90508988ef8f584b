// Calibration motions, generated as replays: a person of a given height swings one hand about the wrist, the elbow or
// the shoulder while the other hand stays still, or holds both arms spread. The Headset window plays them.
#pragma once

#include "headset/Replay.h"

namespace Headset {

enum class Motion { HandSwing, ForearmSwing, ArmSwing, ArmsSpread };

/// Body lengths in millimetres, in proportion to the height as the survey's median adult has them.
struct MotionBody {
    double height = 1750;
    double Shoulder() const { return 0.818 * height; }     ///< height of the shoulder joint
    double HalfBreadth() const { return 0.129 * height; }  ///< from the body's middle to a shoulder joint
    double Arm() const { return 0.186 * height; }          ///< shoulder to elbow
    double Forearm() const { return 0.146 * height; }      ///< elbow to wrist
    double Hand() const { return 0.108 * height; }         ///< wrist to fingertip
};

/// Seconds that a swing lasts; the swinging hand turns back sharply every kReversalSeconds.
constexpr double kMotionSeconds = 8.0;
constexpr double kReversalSeconds = 0.5;

/// Samples of both controllers for a user who stands where `head` is, facing the room's -z; the right hand swings,
/// the left holds still before the body. The radius of a swing is the distance from its centre to the middle of the
/// hand, where a controller is held.
Replay MakeCalibrationMotion(Motion motion, const MotionBody& body, const Pose& head);

}  // namespace Headset
