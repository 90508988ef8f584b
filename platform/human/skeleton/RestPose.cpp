#include "human/skeleton/RestPose.h"

#include "human/skeleton/BodyMeasures.h"

using namespace JointId;

namespace {

/// The joint at the far end of each bone whose frame follows it.
constexpr std::pair<int, int> kAlignedBones[] = {
    {UpperArm, Forearm}, {Forearm, Hand},    {Thigh, Calf},        {Calf, Foot},         {Thumb1, Thumb2},
    {Thumb2, Thumb3},    {Thumb3, ThumbTip}, {Index1, Index2},     {Index2, Index3},     {Index3, IndexTip},
    {Middle1, Middle2},  {Middle2, Middle3}, {Middle3, MiddleTip}, {Ring1, Ring2},       {Ring2, Ring3},
    {Ring3, RingTip},    {Little1, Little2}, {Little2, Little3},   {Little3, LittleTip},
};

/// How far the thumb is rolled about its length, so that it closes across the palm.
constexpr double kThumbRoll = ToRadians(65);

struct Finger {
    int first, tip;
    /// The first joint: forwards in hand breadths, outwards and upwards in hand lengths, from the wrist.
    ZYRMathVector base;
    ZYRMathVector direction;
    /// In hand lengths.
    std::array<double, 3> phalanges;
};

constexpr Finger kFingers[] = {
    {Thumb1, ThumbTip, {0.22, 0.125, -0.040}, {0.68, 0.69, -0.25}, {0.225, 0.175, 0.150}},
    {Index1, IndexTip, {0.345, 0.485, 0}, {0.12, 1, 0}, {0.225, 0.130, 0.115}},
    {Middle1, MiddleTip, {0.10, 0.490, 0.005}, {0.01, 1, 0}, {0.240, 0.148, 0.122}},
    {Ring1, RingTip, {-0.135, 0.470, 0}, {-0.09, 1, 0}, {0.225, 0.142, 0.120}},
    {Little1, LittleTip, {-0.355, 0.435, -0.010}, {-0.21, 1, 0}, {0.180, 0.105, 0.108}},
};

ZYRMathVector Mirrored(const ZYRMathVector& v) {
    return {v.x, -v.y, v.z};
}

void PlaceTrunk(const BodyMeasures& body, RestPositions& at) {
    const double s = body.stature;
    const double neckHeight = body.shoulderHeight + 0.030 * s;
    const double backHeight = neckHeight - body.waistHeight;
    at[Hips] = {0, 0, body.hipHeight + 0.035 * s};
    at[Spine1] = {-0.008 * s, 0, body.waistHeight - 0.02 * backHeight};
    at[Spine2] = {-0.010 * s, 0, body.waistHeight + 0.24 * backHeight};
    at[Spine3] = {-0.014 * s, 0, body.waistHeight + 0.52 * backHeight};
    at[Neck] = {-0.014 * s, 0, neckHeight};
}

void PlaceHead(const BodyMeasures& body, RestPositions& at) {
    const double eyeRadius = 0.06 * body.headLength;
    at[Head] = {0, 0, body.stature - 1.18 * body.earToTopOfHead};
    at[HeadTop] = {0, 0, body.stature};
    at[Eye] = {0.40 * body.headLength, body.pupilDistance / 2, body.stature - 0.87 * body.earToTopOfHead};
    at[EyeTip] = at[Eye] + ZYRMathI * eyeRadius;
    at[LineOfSight] = {at[Eye].x, 0, at[Eye].z};
}

void PlaceArm(const BodyMeasures& body, RestPositions& at) {
    const double s = body.stature;
    const double belowAcromion = 0.025 * s;
    at[Clavicle] = {0.004 * s, 0.012 * s, body.shoulderHeight - 0.012 * s};
    at[UpperArm] = {-0.010 * s, body.shoulderBreadth / 2 - 0.012 * s, body.shoulderHeight - belowAcromion};
    at[Forearm] = at[UpperArm] + ZYRMathJ * (body.upperArmLength - belowAcromion);
    at[Hand] = at[Forearm] + ZYRMathJ * body.forearmLength;

    for (const Finger& finger : kFingers) {
        const auto [forwards, outwards, upwards] = finger.base;
        ZYRMathPoint point = at[Hand] + ZYRMathVector(forwards * body.handBreadth, outwards * body.handLength,
                                                      upwards * body.handLength);
        for (int i = 0; i < 3; ++i) {
            at[finger.first + i] = point;
            point += finger.direction.Normalized() * (finger.phalanges[i] * body.handLength);
        }
        at[finger.tip] = point;
    }
}

void PlaceLeg(const BodyMeasures& body, RestPositions& at) {
    // The legs are a little apart, so that the thighs do not touch.
    constexpr double kSplay = 0.04;
    at[Thigh] = {0, 0.255 * body.hipBreadth, body.hipHeight + 0.008 * body.stature};
    const auto onLeg = [&](double z) { return ZYRMathPoint(0, at[Thigh].y + kSplay * (at[Thigh].z - z), z); };
    at[Calf] = onLeg(body.kneeHeight);
    at[Foot] = onLeg(body.ankleHeight);
    at[Toe] = {0.50 * body.footLength, at[Foot].y, 0.08 * body.footLength};
    at[ToeTip] = at[Toe] + ZYRMathI * (0.26 * body.footLength);
}

}  // namespace

RestPositions ComputeRestPositions(const BodyMeasures& body) {
    RestPositions at;
    PlaceTrunk(body, at);
    PlaceHead(body, at);
    PlaceArm(body, at);
    PlaceLeg(body, at);
    for (int id = 0; id < Count; ++id)
        if (IsLeft(id)) at[Right(id)] = ZYRMathPoint(Mirrored(at[id].AsVector()));
    return at;
}

std::vector<ZYRMathTransformation> ComputeRestFrames(const RestPositions& positions) {
    std::vector<ZYRMathTransformation> frames(Count);
    for (const auto& [id, end] : kAlignedBones) {
        const ZYRMathVector along = id >= Thigh ? -ZYRMathK : ZYRMathJ;
        ZYRMath3x3Matrix left = ZYRMath3x3Matrix::RotationBetween(along, positions[end] - positions[id]);
        if (id >= Thumb1 && id <= Thumb3) left = left * ZYRMath3x3Matrix::Rotation(ZYRMathJ, kThumbRoll);
        frames[id].SetMatrix(left);
        frames[Right(id)].SetMatrix({Mirrored(left.Column(0)), -Mirrored(left.Column(1)), Mirrored(left.Column(2))});
    }
    // Its second column is the sight, and minus its first the up direction.
    frames[LineOfSight].SetMatrix({-ZYRMathK, ZYRMathI, -ZYRMathJ});
    for (int id = 0; id < Count; ++id) frames[id].SetOrigin(positions[id]);
    return frames;
}
