#include "human/figure/Measure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "human/figure/Mass.h"
#include "human/figure/Skinning.h"
#include "human/skeleton/Skeleton.h"
#include "math/Geometry.h"

using namespace JointId;

namespace {

/// Of the way from the navel to the acromia.
constexpr double kNippleLevel = 0.56;
/// Below the knuckles, in millimetres.
constexpr double kPalmSide = 6;
/// Of the ear's height, from its lobe.
constexpr double kTragusLevel = 0.42;
/// How far above and below the kneecap and the navel the line of the skin about them is taken, and how far from the
/// knee and the lowest joint of the spine they are looked for, in millimetres. The navel is small, and the belly
/// about it round.
constexpr double kKneecapSpan = 50, kKneecapSearch = 60, kNavelSpan = 25, kNavelSearch = 50;
/// The same for the greater trochanter about the hip's joint and the outer malleolus about the ankle's.
constexpr double kTrochanterSpan = 35, kTrochanterSearch = 35, kMalleolusSpan = 30, kMalleolusSearch = 20;
/// Across the top of the shoulder, about the arm's joint.
constexpr double kAcromionSpan = 20, kAcromionSearch = 45;

using Points = std::vector<ZYRMathPoint>;
using Parts = std::initializer_list<BodyPart>;
enum Axis { X, Y, Z };
/// The whole of a section, or only its part on the body's left.
enum class Side { Both, Left };

/// The skin in one pose, cut and bounded part by part.
class Skin {
public:
    Skin(const FigureMesh& mesh, Points at) : _mesh(mesh), _at(std::move(at)) {
        for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3)
            _triangles[std::size_t(mesh.parts[first / 3])].push_back(first);
    }

    /// Where the plane across `axis` at `level` meets the triangles of the given parts.
    Points Slice(Axis axis, double level, Parts parts, Side side = Side::Both) const {
        Points slice;
        for (const std::size_t first : TrianglesOf(parts)) {
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const ZYRMathPoint a = _at[_mesh.indices[first + corner]];
                const ZYRMathPoint b = _at[_mesh.indices[first + (corner + 1) % 3]];
                if (a[axis] > level || b[axis] <= level) continue;
                const ZYRMathPoint cut = Lerp(a, b, (level - a[axis]) / (b[axis] - a[axis]));
                if (side == Side::Both || cut.y > 0) slice.push_back(cut);
            }
        }
        return slice;
    }

    /// The corners of the given parts' triangles.
    Points Corners(Parts parts) const {
        Points corners;
        for (const std::size_t first : TrianglesOf(parts))
            for (std::size_t corner = 0; corner < 3; ++corner) corners.push_back(_at[_mesh.indices[first + corner]]);
        return corners;
    }

    ZYRMathBox Bounds(Parts parts) const {
        ZYRMathBox box;
        for (const ZYRMathPoint& p : Corners(parts)) box.Extend(p);
        return box;
    }

    /// What a tape gives round the section across `axis` at `level`.
    double Girth(Axis axis, double level, Parts parts, Side side = Side::Both) const {
        std::vector<std::array<double, 2>> flat;
        for (const ZYRMathPoint& p : Slice(axis, level, parts, side))
            flat.push_back({p[(axis + 1) % 3], p[(axis + 2) % 3]});
        return HullLength(std::move(flat));
    }

    /// The least and the greatest girth between two levels, where the tape is slid to find them.
    std::pair<double, double> Girths(Axis axis, double from, double to, Parts parts, Side side = Side::Both) const {
        constexpr int kSteps = 16;
        std::vector<double> girths;
        for (int i = 0; i <= kSteps; ++i)
            girths.push_back(Girth(axis, std::lerp(from, to, double(i) / kSteps), parts, side));
        return {std::ranges::min(girths), std::ranges::max(girths)};
    }

private:
    static constexpr std::size_t kPartCount = std::size_t(BodyPart::RightFoot) + 1;

    /// The first indices of the parts' triangles, in the order of the mesh.
    std::vector<std::size_t> TrianglesOf(Parts parts) const {
        std::vector<std::size_t> triangles;
        for (const BodyPart part : parts) {
            const std::vector<std::size_t>& ofPart = _triangles[std::size_t(part)];
            const std::size_t before = triangles.size();
            triangles.insert(triangles.end(), ofPart.begin(), ofPart.end());
            std::ranges::inplace_merge(triangles, triangles.begin() + std::ptrdiff_t(before));
        }
        return triangles;
    }

    const FigureMesh& _mesh;
    Points _at;
    std::array<std::vector<std::size_t>, kPartCount> _triangles;
};

/// The distance between the caliper's jaws, closed on the points along `axis`.
double Caliper(const Points& points, Axis axis) {
    if (points.empty()) return 0;
    const auto [low, high] = std::ranges::minmax(points, {}, [&](const ZYRMathPoint& p) { return p[axis]; });
    return high[axis] - low[axis];
}

Points Positions(const FigureMesh& mesh) {
    Points positions;
    for (const FigureVertex& vertex : mesh.vertices) positions.push_back(vertex.position);
    return positions;
}

/// The figure's skeleton, standing in the T-pose.
class Stance {
public:
    explicit Stance(const Figure& figure) : _figure(figure), _skeleton("measure", false, RestOf(figure)) {}

    /// Both arms hang relaxed at the sides, as a person stands to be measured: clear of the hips, and the elbows a
    /// little bent.
    void LowerArms() {
        constexpr double kDown = ToRadians(-85), kBent = ToRadians(10);
        for (const int arm : {int(UpperArm), Right(UpperArm)}) {
            _skeleton.GetJoint(arm)->SetFAPAngles(0, kDown, 0, true);
            _skeleton.GetJoint(arm + 1)->SetFAPAngles(kBent, 0, 0, true);
        }
    }
    ZYRMathPoint At(int joint) const { return _skeleton.GetJointsWMatrix()[joint].GetOrigin(); }
    /// The skin as the skeleton stands.
    Points Skin() const {
        SkinningPose pose;
        pose.Set(_skeleton.GetRestFrames(), _skeleton.GetJointsWMatrix());
        const std::vector<FigureVertex>& vertices = _figure.meshes.front().vertices;
        std::vector<ZYRMathPointf> positions(vertices.size());
        std::vector<ZYRMathVectorf> normals(vertices.size());
        pose.Skin(vertices, _figure.meshes.front().swell, positions, normals);
        return {positions.begin(), positions.end()};
    }

private:
    static RestPositions RestOf(const Figure& figure) {
        RestPositions rest;
        std::ranges::copy(figure.jointPositions, rest.begin());
        return rest;
    }

    const Figure& _figure;
    ZYRRTHumanSkeleton _skeleton;
};

/// The level of the highest or lowest of `points` along `axis`, for a landmark that is the tip of a bulge.
double Tip(const Points& points, Axis axis, bool highest, Axis level) {
    if (points.empty()) return 0;
    const auto along = [&](const ZYRMathPoint& p) { return highest ? p[axis] : -p[axis]; };
    return std::ranges::max(points, {}, along)[level];
}

/// A swelling of the skin, such as the kneecap, stands out from the line of the skin about it; a hollow, such as the
/// navel, sinks in from it.
enum class Relief { Swelling, Hollow };

/// How a profile of the skin is read off a section: how far it stands out along `out`, at each level along `along`.
struct Profile {
    Axis out, along;
};

/// A place on a profile: its level, and how far the skin stands out there.
struct Mark {
    double level, out;
};

/// Where a section's profile stands out most from, or sinks most into, the line between the profile `span` before
/// and after it: the middle of a swelling or a hollow. Only the points beyond `behind` count.
Mark MostMarked(Points section, Relief relief, Profile axes, double behind, double from, double to, double span) {
    const auto [out, along] = axes;
    std::erase_if(section, [&](const ZYRMathPoint& p) { return p[out] <= behind; });
    std::ranges::sort(section, {}, [&](const ZYRMathPoint& p) { return p[along]; });
    const auto profile = [&](double level) {
        const auto beyond =
            std::ranges::upper_bound(section, level, {}, [&](const ZYRMathPoint& p) { return p[along]; });
        if (beyond == section.begin() || beyond == section.end()) return behind;
        const ZYRMathPoint &low = *(beyond - 1), &high = *beyond;
        return std::lerp(low[out], high[out], (level - low[along]) / (high[along] - low[along]));
    };
    constexpr double kStep = 1;
    const double sign = relief == Relief::Swelling ? 1 : -1;
    const auto standsOut = [&](double level) {
        return sign * (profile(level) - (profile(level - span) + profile(level + span)) / 2);
    };
    double best = from, marked = -ZYRMathBox::Far;
    for (double level = from; level <= to; level += kStep)
        if (const double out = standsOut(level); out > marked) marked = out, best = level;
    // Between the steps, the top of the parabola through the best and its neighbours.
    const double before = standsOut(best - kStep), after = standsOut(best + kStep);
    if (const double bend = before - 2 * marked + after; bend < 0 && best > from && best < to)
        best += std::clamp((before - after) / (2 * bend), -0.5, 0.5) * kStep;
    return {best, profile(best)};
}

Points Between(Points points, Axis axis, double low, double high) {
    std::erase_if(points, [&](const ZYRMathPoint& p) { return p[axis] < low || p[axis] > high; });
    return points;
}

}  // namespace

double HullLength(std::vector<std::array<double, 2>> points) {
    if (points.size() < 2) return 0;
    std::ranges::sort(points);
    const auto turnsLeft = [](const auto& o, const auto& a, const auto& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]) > 0;
    };
    // Andrew's monotone chain: the lower hull, then the upper one.
    std::vector<std::array<double, 2>> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const auto& p : points) {
            while (hull.size() >= start + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), p)) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    double length = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % hull.size()];
        length += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    return length;
}

BodyMeasures MeasureFigure(const Figure& figure) {
    using enum BodyPart;
    if (figure.meshes.empty() || figure.meshes.front().parts.empty() || figure.jointPositions.size() != Count)
        return {};
    const FigureMesh& mesh = figure.meshes.front();
    // The skin is bound with the arms held out of the way and the shoulders where hanging arms hold them: most
    // measures are taken on it. The span is taken with the arms held out, which raises the shoulders; the heights of
    // the shoulder and the wrist with the arms hanging.
    Stance stance(figure);
    const Skin skin(mesh, Positions(mesh)), armsOut(mesh, stance.Skin());
    stance.LowerArms();
    const Skin hanging(mesh, stance.Skin());
    const auto at = [&](int joint) { return figure.jointPositions[joint]; };
    const Parts trunk = {Torso, LeftLeg, RightLeg};

    BodyMeasures m;
    const ZYRMathBox body = skin.Bounds({Head, LeftFoot, RightFoot}), head = skin.Bounds({Head});
    const ZYRMathBox hand = skin.Bounds({LeftHand}), foot = skin.Bounds({LeftFoot});
    m.stature = body.high.z - body.low.z;
    m.mass = FigureMass(figure);

    // The bony landmarks are where the skin over them stands out: the kneecap's middle, at the height of the knee's
    // epicondyles, from the front of the knee; the greater trochanter from the side of the hip, and the outer
    // malleolus from the side of the ankle. The navel is a hollow in the middle of the belly.
    const Profile forwards{X, Z}, outwards{Y, Z}, upwards{Z, Y};
    m.waistHeight = MostMarked(skin.Slice(Y, 0, {Torso}), Relief::Hollow, forwards, at(Spine1).x,
                               at(Spine1).z - kNavelSearch, at(Spine1).z + kNavelSearch, kNavelSpan)
                        .level -
                    body.low.z;
    m.kneeHeight = MostMarked(skin.Slice(Y, at(Calf).y, {LeftLeg}), Relief::Swelling, forwards, at(Calf).x,
                              at(Calf).z - kKneecapSearch, at(Calf).z + kKneecapSearch, kKneecapSpan)
                       .level -
                   body.low.z;
    m.hipHeight = MostMarked(skin.Slice(X, at(Thigh).x, trunk), Relief::Swelling, outwards, at(Thigh).y,
                             at(Thigh).z - kTrochanterSearch, at(Thigh).z + kTrochanterSearch, kTrochanterSpan)
                      .level -
                  body.low.z;
    m.ankleHeight = MostMarked(skin.Slice(X, at(Foot).x, {LeftLeg, LeftFoot}), Relief::Swelling, outwards, at(Foot).y,
                               at(Foot).z - kMalleolusSearch, at(Foot).z + kMalleolusSearch, kMalleolusSpan)
                        .level -
                    body.low.z;

    // The acromion, the bony tip of the shoulder, stands out from the top of the shoulder a little outwards of the
    // arm's joint. The skin over it is found as the measurer feels for the bone, where the arm is held out of the way;
    // the caliper closes on the two, and the height is that of the skin over it with the arm hanging.
    const double acromionY =
        MostMarked(skin.Slice(X, at(UpperArm).x, {Torso, LeftArm}), Relief::Swelling, upwards, at(UpperArm).z,
                   at(UpperArm).y - kAcromionSearch, at(UpperArm).y + kAcromionSearch, kAcromionSpan)
            .level;
    const Points shoulder = Between(hanging.Slice(Y, acromionY, {Torso, LeftArm}), Z, at(UpperArm).z, ZYRMathBox::Far);
    m.shoulderHeight = shoulder.empty() ? 0 : std::ranges::max(shoulder, {}, &ZYRMathPoint::z).z;
    m.shoulderBreadth = 2 * acromionY;
    m.upperArmLength = m.shoulderHeight - stance.At(Forearm).z;
    m.forearmLength = Distance(at(Forearm), at(Hand));
    // The stylion, the tip of the radius, lies at the level of the wrist's joint.
    m.wristHeight = stance.At(Hand).z - body.low.z;
    m.span = armsOut.Bounds({LeftHand}).high.y - armsOut.Bounds({RightHand}).low.y;

    m.handLength = hand.high.y - at(Hand).y;
    // The crease at the root of the middle finger, on the palm: the web between it and the ring finger, on the palm's
    // side of the knuckles.
    const Points web = Between(skin.Slice(Z, at(Middle1).z - kPalmSide, {LeftHand}), X, at(Ring1).x, at(Middle1).x);
    m.palmLength = Tip(Between(web, Y, at(Middle1).y, at(MiddleTip).y), Y, false, Y) - at(Hand).y;
    Points knuckles = skin.Slice(Y, at(Little1).y + 6, {LeftHand});
    std::erase_if(knuckles, [&](const ZYRMathPoint& p) { return p.x > at(Index1).x + 22; });
    m.handBreadth = Caliper(knuckles, X);
    m.footLength = foot.high.x - foot.low.x;
    m.footBreadth = foot.high.y - foot.low.y;

    m.headLength = Caliper(skin.Slice(Z, at(Eye).z + 24, {Head}), X);
    m.headBreadth = Caliper(skin.Slice(Z, at(Eye).z + 40, {Head}), Y);
    // The ear canal opens behind the tragus, a little below the middle of the ear, which stands out furthest from the
    // head.
    const Points sides = Between(skin.Corners({Head}), Z, at(Eye).z - 70, at(Eye).z + 20);
    ZYRMathBox sideBounds;
    for (const ZYRMathPoint& p : sides) sideBounds.Extend(p);
    const Points ear = Between(sides, Y, sideBounds.high.y - 12, sideBounds.high.y);
    m.earToTopOfHead = head.high.z - skin.Bounds({}).Center().z;
    if (!ear.empty()) {
        ZYRMathBox box;
        for (const ZYRMathPoint& p : ear) box.Extend(p);
        m.earToTopOfHead = head.high.z - std::lerp(box.low.z, box.high.z, kTragusLevel);
    }
    if (figure.meshes.size() > 1) {
        const Points eyes = Positions(figure.meshes[1]);
        m.pupilDistance = 2 * std::abs(Tip(Between(eyes, Y, 0, ZYRMathBox::Far), X, true, Y));
    }

    // The nipples lie a little above the middle between the navel and the acromia; the buttocks are the hindmost of
    // the seat.
    const double nipples = std::lerp(m.waistHeight, m.shoulderHeight, kNippleLevel);
    const Points chest = skin.Slice(Z, nipples, {Torso});
    m.chestBreadth = Caliper(chest, Y);
    m.chestDepth = Caliper(chest, X);
    m.chestGirth = skin.Girth(Z, nipples, {Torso});
    const Points waist = skin.Slice(Z, m.waistHeight, {Torso});
    m.waistBreadth = Caliper(waist, Y);
    m.waistDepth = Caliper(waist, X);
    m.waistGirth = skin.Girth(Z, m.waistHeight, {Torso});
    m.hipBreadth = Caliper(skin.Slice(Z, m.hipHeight, trunk), Y);
    const double seat = Tip(Between(skin.Corners(trunk), Z, at(Calf).z, at(Spine1).z), X, false, Z);
    m.buttockDepth = Caliper(skin.Slice(Z, seat, trunk), X);
    m.buttockGirth = skin.Girth(Z, seat, trunk);

    // Where a girth is the least or the greatest of a stretch, the tape is slid along it.
    m.neckGirth = skin.Girths(Z, at(Neck).z, at(Neck).z + 50, {Torso, Head}).first;
    m.upperArmGirth = skin.Girths(Y, at(UpperArm).y + 100, at(Forearm).y, {LeftArm}).second;
    m.wristGirth = skin.Girths(Y, at(Hand).y - 40, at(Hand).y, {LeftArm, LeftHand}).first;
    // Below the crotch the left thigh is all the skin on the left, though the trunk moves some of it most.
    m.thighGirth = skin.Girths(Z, at(Calf).z, at(Thigh).z - 115, trunk, Side::Left).second;
    m.calfGirth = skin.Girths(Z, at(Foot).z + 100, at(Calf).z - 70, {LeftLeg}).second;
    m.ankleGirth = skin.Girths(Z, at(Foot).z + 20, at(Foot).z + 120, {LeftLeg, LeftFoot}).first;
    return m;
}
