#include "human/figure/private/Weights.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "human/figure/private/Curves.h"

using namespace JointId;

namespace {

/// Millimetres.
constexpr double kFrontBlend = 200, kFrontDrop = 20;
/// A raised thigh turns the skin in front of the hip by its angle times the slope of its weight along the arc about
/// the joint, and the skin turns over where that passes a right angle. The arc is the longer the further the skin
/// stands out, as over a stout belly, so there the blend is at least as wide as this times that distance, up to the
/// greatest width, beyond which the belly would sink into the thigh.
constexpr double kFrontReach = 1.7, kWidestFrontBlend = 240;
/// The share of the blend in front of the hip that eases in and out at each end; between them its slope is even,
/// and a little less steep than a smooth step's in the middle.
constexpr double kFrontEase = 0.3;
/// How far the fold of the hip lies under its joint, in millimetres, and how much it climbs for each millimetre from
/// the crotch to the side.
constexpr double kFoldUnderJoint = 80, kFoldClimb = 0.1;

/// 0 before `from` and 1 after `to`, straight between two parabolas that each take `ease` of the way.
double EasedStep(double from, double to, double x, double ease) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0), slope = 1 / (1 - ease);
    if (t < ease) return slope * t * t / (2 * ease);
    if (t > 1 - ease) return 1 - slope * (1 - t) * (1 - t) / (2 * ease);
    return slope * (t - ease / 2);
}

/// The weights of one point, worked out on the left side of the body.
class Binder {
public:
    Binder(const SurfacePoint& point, const BodyShape& shape)
        : _shape(shape),
          _regions(point.regions),
          _p(OnLeft(point.anchor)),
          _anchorY(point.anchor.y),
          _leftShare(point.anchor.y > 0 ? 1 : 0) {
        const double arm = _regions[Regions::Arm], neck = _regions[Regions::Neck], head = _regions[Regions::Head];
        const double leg = LegShare();
        Give(Head, head);
        Give(Neck, neck - head);
        BindTrunk(1 - arm - neck - leg);
        if (arm > 0) BindArm(arm);
        if (leg > 0) BindLeg(leg);
    }

    void Store(FigureVertex& vertex) {
        constexpr double kNegligible = 0.004;
        vertex.joints.fill(-1);
        vertex.weights.fill(0);
        for (std::size_t i = 0; i < vertex.joints.size(); ++i) {
            const auto heaviest = std::ranges::max_element(_weights);
            if (*heaviest < kNegligible) break;
            vertex.joints[i] = float(heaviest - _weights.begin());
            vertex.weights[i] = float(std::exchange(*heaviest, 0));
        }
        const float sum = std::accumulate(vertex.weights.begin(), vertex.weights.end(), 0.F);
        for (float& weight : vertex.weights) weight /= sum;
    }

private:
    void Give(int leftJoint, double weight) {
        _weights[leftJoint] += weight * _leftShare;
        _weights[Right(leftJoint)] += weight * (1 - _leftShare);
    }

    /// Leaves `owner` the part of `weight` before `joint`, and gives back the part beyond it.
    double Pass(int owner, double weight, int joint, const ZYRMathVector& onwards, double blend) {
        const double beyond = weight * SmoothStep(-blend, blend, Dot(_p - _shape.Joint(joint), onwards));
        Give(owner, weight - beyond);
        return beyond;
    }

    /// The fold of the hip lies well under its joint, and climbs only a little from the crotch to the side: a steep
    /// one swells the hip of a spread leg. In front it reaches well down the thigh, so that a thigh raised to sitting
    /// bends the groin instead of folding it inside out; behind it is narrower, as a wide one swells the buttock of a
    /// raised thigh.
    double LegShare() const {
        const double behind = SmoothStep(50, -70, _p.x);
        const double fold =
            _shape.joints[Thigh].z - kFoldUnderJoint - kFrontDrop * (1 - behind) + kFoldClimb * _p.y - 30 * behind;
        const double front = std::clamp(kFrontReach * (_p.x - _shape.joints[Thigh].x), kFrontBlend, kWidestFrontBlend);
        const double blend = Mix(front, 70, behind);
        return Mix(EasedStep(fold + blend, fold - blend, _p.z, kFrontEase),
                   SmoothStep(fold + blend, fold - blend, _p.z), behind);
    }

    void BindTrunk(double weight) {
        const ZYRMathPoint& shoulder = _shape.joints[UpperArm];
        const double girdle =
            weight * SmoothStep(20, 0.8 * shoulder.y, _p.y) * SmoothStep(shoulder.z - 170, shoulder.z + 10, _p.z);
        Give(Clavicle, girdle);
        weight -= girdle;
        for (const int joint : {Spine1, Spine2, Spine3}) weight = Pass(joint - 1, weight, joint, ZYRMathK, 85);
        Give(Spine3, weight);
    }

    void BindArm(double weight) {
        weight = Pass(UpperArm, weight, Forearm, ZYRMathJ,
                      Mix(42, 50, SmoothStep(-20, 30, _p.x - _shape.joints[Forearm].x)));
        weight = Pass(Forearm, weight, Hand, ZYRMathJ, 22);
        double inFingers = 0;
        for (int finger = 0; finger < 5; ++finger) inFingers += _regions[Regions::FirstFinger + finger];
        // A finger's region fades before its knuckle, where the plane of that joint is to decide.
        const double gain = 1 / std::max(inFingers, 0.25);
        double left = weight;
        for (int finger = 0; finger < 5; ++finger) {
            const double region = _regions[Regions::FirstFinger + finger];
            const double share = weight * region * (finger == 0 ? std::min(gain, 1.0) : gain);
            if (share > 0) BindFinger(finger, share);
            left -= share;
        }
        Give(Hand, left);
    }

    void BindFinger(int finger, double weight) {
        const int first = Thumb1 + 3 * finger;
        const ZYRMathVector along = (_shape.Joint(first + 1) - _shape.Joint(first)).Normalized();
        weight = Pass(Hand, weight, first, along, 15);
        weight = Pass(first, weight, first + 1, along, finger == 0 ? 12 : 9);
        Give(first + 2, Pass(first + 1, weight, first + 2, along, 8));
    }

    /// The legs meet in a seam under the crotch, where the sides' regions change within a millimetre; there the share
    /// of the left leg follows the place across the seam, so that a leg that moves alone shears the skin between the
    /// thighs and over the pubis gently instead of turning it over: a thigh raised to sitting turns the middle of the
    /// groin by half its angle, and the skin beside it by more as it nears the leg.
    double LeftLegShare() const {
        constexpr double kSeam = 50;
        const double hip = _shape.joints[Thigh].z;
        const double nearCrotch = SmoothStep(hip - 160, hip - 100, _p.z);
        const double bySide = SmoothStep(-0.5, 0.5, _regions[Regions::LegSide]);
        const double byPlace = SmoothStep(-kSeam, kSeam, _anchorY);
        return Mix(bySide, byPlace, nearCrotch * SmoothStep(kSeam, 0, std::abs(_anchorY)));
    }

    void BindLeg(double weight) {
        _leftShare = LeftLegShare();
        weight = Pass(Thigh, weight, Calf, -ZYRMathK, Mix(75, 66, SmoothStep(-40, 30, _p.x)));
        weight = Pass(Calf, weight, Foot, ZYRMathVector(0.35, 0, -1).Normalized(), 32);
        Give(Toe, Pass(Foot, weight, Toe, ZYRMathI, 22));
    }

    const BodyShape& _shape;
    const Regions& _regions;
    const ZYRMathVector _p;
    const double _anchorY;
    double _leftShare;
    std::array<double, FirstEndSite> _weights{};
};

}  // namespace

void BindToBody(FigureVertex& vertex, const SurfacePoint& point, const BodyShape& shape) {
    Binder(point, shape).Store(vertex);
}

BodyPart PartOfJoint(int joint) {
    const bool right = joint > Toe;
    const int left = right ? joint - SidedCount : joint;
    if (left >= Foot) return right ? BodyPart::RightFoot : BodyPart::LeftFoot;
    if (left >= Thigh) return right ? BodyPart::RightLeg : BodyPart::LeftLeg;
    if (left >= Hand) return right ? BodyPart::RightHand : BodyPart::LeftHand;
    if (left >= UpperArm) return right ? BodyPart::RightArm : BodyPart::LeftArm;
    return left >= Neck && left <= Eye ? BodyPart::Head : BodyPart::Torso;
}
