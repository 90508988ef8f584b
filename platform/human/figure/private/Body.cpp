#include "human/figure/private/Body.h"

#include <span>

#include "human/figure/FigureRecipe.h"
#include "human/figure/Mass.h"
#include "human/figure/private/Curves.h"

namespace {

using Ring = std::vector<int>;
using Row = BodyShape::Row;

constexpr int kTrunkColumns = 12;
constexpr int kLimbColumns = 8;
/// The leg's rings after the hip's; the foot's first, round the ankle, follows them.
constexpr std::size_t kLegRings = 8;
/// Of the trunk's rings, counted from the hips: the arm leaves from this one and the two above it.
constexpr int kArmpitRing = 5;
constexpr int kNeckBaseRing = 8;
/// Of the head's rings: the ear leaves from this one and the two above it.
constexpr int kEarLobeRing = 3;

/// A rectangle of the atlas, given in 1024ths, less a margin for the filtering of the texture.
constexpr Chart AtlasChart(double u, double v, double width, double height) {
    constexpr double kMargin = 4;
    return {(u + kMargin) / 1024, (v + kMargin) / 1024, (width - 2 * kMargin) / 1024, (height - 2 * kMargin) / 1024};
}

/// The same rectangle for rings that climb, so that the picture is upright.
constexpr Chart Upright(const Chart& chart) {
    return {chart.u, chart.v + chart.height, chart.width, -chart.height};
}

struct LimbCharts {
    Chart ear, earBowl, arm, palm, leg, toes;
    std::array<Chart, 5> fingers, fingerTips;
};

constexpr Chart kHeadChart = Upright(AtlasChart(0, 0, 704, 576));
constexpr Chart kCrownChart = AtlasChart(704, 0, 96, 96);
constexpr Chart kTrunkChart = Upright(AtlasChart(0, 576, 448, 448));

constexpr LimbCharts ChartsOfSide(bool left) {
    const double half = left ? 160 : 0;
    LimbCharts charts{.ear = AtlasChart(704 + half, 96, 112, 64),
                      .earBowl = AtlasChart(816 + half, 96, 48, 48),
                      .arm = AtlasChart(left ? 576 : 448, 576, 128, 448),
                      .palm = AtlasChart(704 + half, 160, 160, 96),
                      .leg = AtlasChart(704 + half, 480, 160, 544),
                      .toes = AtlasChart(left ? 896 : 800, 0, 96, 96),
                      .fingers = {},
                      .fingerTips = {}};
    for (int finger = 0; finger < 5; ++finger) {
        charts.fingers[finger] = AtlasChart(704 + half + 32 * finger, 256, 32, 192);
        charts.fingerTips[finger] = AtlasChart(704 + half + 32 * finger, 448, 32, 32);
    }
    return charts;
}

/// The face gets the larger share of the head's chart.
constexpr double kHeadColumnStops[] = {0, 0.04, 0.08, 0.13, 0.22, 0.35, 0.5, 0.65, 0.78, 0.87, 0.92, 0.96, 1};
constexpr double kHeadRowStops[] = {0, 0.05, 0.12, 0.20, 0.40, 0.60, 0.80, 0.92, 1};

/// Subdivision shrinks a ring; one this much larger gives a surface of the wanted size.
double Allowance(int columns) {
    return 3 / (2 + std::cos(ZYR2PI / columns));
}

/// A cross-section of a limb: two axes, and its reach along +first, -first, +second and -second.
struct Section {
    ZYRMathVector centre, first, second;
    std::array<double, 4> reach;

    ZYRMathVector At(double angle, double allowance, double squareness = 2) const {
        const auto rounded = [&](double x) { return std::copysign(std::pow(std::abs(x), 2 / squareness), x); };
        const double c = rounded(std::cos(angle)), s = rounded(std::sin(angle));
        // The allowance grows the section about its own middle, not about the bone.
        const ZYRMathVector middle = (first * (reach[0] - reach[1]) + second * (reach[2] - reach[3])) / 2;
        const ZYRMathVector offset = first * (c * reach[c > 0 ? 0 : 1]) + second * (s * reach[s > 0 ? 2 : 3]);
        return centre + middle + (offset - middle) * allowance;
    }
};

Regions In(std::initializer_list<std::pair<int, double>> shares) {
    Regions regions;
    for (const auto& [region, share] : shares) regions[region] = float(share);
    return regions;
}

class CageBuilder {
public:
    explicit CageBuilder(const BodyShape& shape) : _shape(shape) {
        AddTrunkAndHead();
        const int crotch = AddCrotch();
        for (const bool left : {true, false}) {
            _left = left;
            _charts = ChartsOfSide(left);
            AddEar();
            AddHand(AddArm());
            AddLeg(crotch);
        }
    }

    const Cage& Result() const { return _cage; }

private:
    /// A face of a tube that is left out, for a limb to be joined there.
    using Hole = std::function<bool(int ring, int column)>;

    /// `position` is on the left side, and is mirrored while the right side is built.
    int AddPoint(ZYRMathVector position, const Regions& regions) {
        if (!_left) position.y = -position.y;
        _cage.points.push_back({position, {}, {}, regions});
        return int(_cage.points.size()) - 1;
    }

    /// Where two rings of different sizes meet, a point is repeated and the quad becomes a triangle.
    void AddFace(std::vector<Corner> corners, bool reversed) {
        corners.erase(std::ranges::unique(corners, {}, &Corner::point).begin(), corners.end());
        if (reversed) std::ranges::reverse(corners);
        _cage.faces.push_back(std::move(corners));
    }

    /// Rings run counter-clockwise about the way that the tube grows, unless `reversed`.
    void Stitch(std::span<const Ring> rings, const Chart& chart, bool reversed, const Hole& hole = {},
                std::span<const double> columnStops = {}, std::span<const double> rowStops = {}) {
        const int columns = int(rings[0].size()), rows = int(rings.size()) - 1;
        const auto corner = [&](int ring, int column) {
            return Corner{rings[ring][column % columns],
                          chart.At(columnStops.empty() ? double(column) / columns : columnStops[column],
                                   rowStops.empty() ? double(ring) / rows : rowStops[ring])};
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (!hole || !hole(r, c))
                    AddFace({corner(r, c), corner(r, c + 1), corner(r + 1, c + 1), corner(r + 1, c)}, reversed);
    }

    /// Closes a tube with quads round `tip`, or with one face when there is no tip.
    void Close(const Ring& ring, std::optional<int> tip, const Chart& chart, bool reversed) {
        std::vector<Corner> rim;
        for (const int point : ring) {
            const double angle = ZYR2PI * double(rim.size()) / double(ring.size());
            rim.push_back({point, chart.At(0.5 + std::cos(angle) / 2, 0.5 + std::sin(angle) / 2)});
        }
        if (!tip) return AddFace(rim, reversed);
        for (std::size_t i = 0; i < rim.size(); i += 2)
            AddFace({rim[i], rim[i + 1], rim[(i + 2) % rim.size()], {*tip, chart.At(0.5, 0.5)}}, reversed);
    }

    /// A point of a ring of the trunk or the head, on the side being built: from 0 in front to 6 behind.
    int OnSide(const Ring& ring, int step) const { return ring[(6 + (_left ? step : -step)) % kTrunkColumns]; }

    /// It starts behind, so that the seam of the texture runs down the back.
    Ring AddTrunkRing(const Row& row, const PartFrame& frame, const Regions& regions) {
        const auto [frontX, frontZ, sideX, sideY, sideZ, backX, backZ, frontSquareness, backSquareness] = row;
        const Section section{{sideX, 0, 0}, ZYRMathI, ZYRMathJ, {frontX - sideX, sideX - backX, sideY, sideY}};
        Ring ring;
        for (int column = 0; column < kTrunkColumns; ++column) {
            const double angle = ZYR2PI * column / kTrunkColumns - ZYRPI;
            const double c = std::cos(angle);
            ZYRMathVector p = section.At(angle, Allowance(kTrunkColumns), c > 0 ? frontSquareness : backSquareness);
            p.z = sideZ + c * (frontZ - backZ) / 2 + c * c * ((frontZ + backZ) / 2 - sideZ);
            if (column % 6 == 0) p.y = 0;
            ring.push_back(AddPoint(frame.ToBody(p), regions));
        }
        return ring;
    }

    Ring AddLimbRing(const Section& section, double firstAngle, const Regions& regions, const PartFrame& frame = {},
                     double squareness = 2, int columns = kLimbColumns) {
        Ring ring;
        for (int column = 0; column < columns; ++column) {
            const ZYRMathVector p = section.At(firstAngle + ZYR2PI * column / columns, Allowance(columns), squareness);
            ring.push_back(AddPoint(frame.ToBody(p), regions));
        }
        return ring;
    }

    void AddTrunkAndHead() {
        for (const Row& row : _shape.RowsOf("trunk.")) {
            const int aboveNeckBase = int(_trunk.size()) - kNeckBaseRing;
            _trunk.push_back(
                AddTrunkRing(row, {}, In({{Regions::Neck, std::clamp(0.3 + 0.7 * aboveNeckBase, 0.0, 1.0)}})));
        }
        std::vector<Row> headRows = _shape.RowsOf("head.");
        const Row crown = headRows.back();
        headRows.pop_back();
        for (const Row& row : headRows)
            _head.push_back(
                AddTrunkRing(row, _shape.head, In({{Regions::Neck, 1}, {Regions::Head, _head.empty() ? 0.45 : 1}})));

        Stitch(_trunk, kTrunkChart, false, [](int ring, int column) {
            return (ring == kArmpitRing || ring == kArmpitRing + 1) && (column % 6 == 2 || column % 6 == 3);
        });
        std::vector<Ring> neckAndHead{_trunk.back()};
        neckAndHead.insert(neckAndHead.end(), _head.begin(), _head.end());
        const Hole ears = [](int ring, int column) {
            return (ring == kEarLobeRing + 1 || ring == kEarLobeRing + 2) && (column == 2 || column == 9);
        };
        Stitch(neckAndHead, kHeadChart, false, ears, kHeadColumnStops, kHeadRowStops);
        const int top =
            AddPoint(_shape.head.ToBody({crown[0], 0, crown[1]}), In({{Regions::Neck, 1}, {Regions::Head, 1}}));
        Close(_head.back(), top, kCrownChart, false);
    }

    int AddCrotch() {
        const auto at = [&](int step) { return _cage.points[OnSide(_trunk[0], step)].position; };
        return AddPoint(Lerp(at(0), at(6), 0.5) - ZYRMathK * (0.022 * _shape.measures.stature), {});
    }

    void AddEar() {
        const Ring &low = _head[kEarLobeRing], &middle = _head[kEarLobeRing + 1], &high = _head[kEarLobeRing + 2];
        std::vector<Ring> rings{
            {OnSide(middle, 3), OnSide(high, 3), OnSide(high, 4), OnSide(middle, 4), OnSide(low, 4), OnSide(low, 3)}};
        const Regions ear = In({{Regions::Neck, 1}, {Regions::Head, 1}, {Regions::Ear, 1}});
        ZYRMathVector centre;
        for (const Row& row : _shape.RowsOf("ear.")) {
            const auto [x, y, z, front, back, up, down, flare, lean] = row;
            centre = {x, y, z};
            const Section section{centre, {1, -flare, 0}, {-0.2, lean, 1}, {front, back, up, down}};
            rings.push_back(AddLimbRing(
                section, 0, rings.size() > 1 ? ear : In({{Regions::Neck, 1}, {Regions::Head, 1}}), _shape.head, 2, 6));
        }
        Stitch(rings, _charts.ear, _left);
        Close(rings.back(), AddPoint(_shape.head.ToBody(centre - ZYRMathJ * 8), ear), _charts.earBowl, _left);
    }

    /// Gives the ring of the wrist.
    Ring AddArm() {
        const Ring &low = _trunk[kArmpitRing], &middle = _trunk[kArmpitRing + 1], &high = _trunk[kArmpitRing + 2];
        std::vector<Ring> rings{{OnSide(middle, 2), OnSide(high, 2), OnSide(high, 3), OnSide(high, 4),
                                 OnSide(middle, 4), OnSide(low, 4), OnSide(low, 3), OnSide(low, 2)}};
        // The armpit's skin stays with the chest, so that a lowered arm folds under it instead of dragging it in.
        constexpr float kArmShares[kLimbColumns] = {0.22F, 0.12F, 0.15F, 0.12F, 0.22F, 0, 0, 0};
        for (int i = 0; i < kLimbColumns; ++i) _cage.points[rings[0][i]].regions[Regions::Arm] = kArmShares[i];

        for (const Row& row : _shape.RowsOf("arm.")) {
            const Section section{_shape.AlongLimb(JointId::UpperArm, row[0]),
                                  ZYRMathI,
                                  {0, row[5], 1},
                                  {row[1], row[2], row[3], row[4]}};
            // The flesh of the shoulder is shared evenly by the arm and the trunk, and keeps its volume as the arm
            // is lowered.
            rings.push_back(AddLimbRing(section, 0, In({{Regions::Arm, rings.size() > 1 ? 1 : 0.5}})));
        }
        Stitch(rings, _charts.arm, _left);
        return rings.back();
    }

    /// Five points over the back of the hand from the thumb's side, then five back across the palm.
    Ring AddPalmRing(const Row& row) {
        constexpr double kKnuckleLine[] = {92, 96, 94, 88, 81};
        constexpr double kArch[] = {0, 0.8, 1, 0.8, 0};
        constexpr double kAcross[] = {0, 0.285, 0.525, 0.75, 1};
        const auto [backReach, palmReach, thumbSide, littleSide, back, palm, backArch, palmArch, unused] = row;
        Ring ring;
        for (int column = 0; column < 10; ++column) {
            const bool onBack = column < 5;
            const int i = onBack ? column : 9 - column;
            const ZYRMathVector p{Mix(thumbSide, littleSide, kAcross[i]),
                                  kKnuckleLine[i] * (onBack ? backReach : palmReach),
                                  onBack ? back + backArch * kArch[i] : palm + palmArch * kArch[i]};
            ring.push_back(AddPoint(_shape.hand.ToBody(p), In({{Regions::Arm, 1}})));
        }
        return ring;
    }

    void AddHand(const Ring& w) {
        std::vector<Ring> rings{{w[0], w[1], w[2], w[3], w[4], w[4], w[5], w[6], w[7], w[0]}};
        for (const Row& row : _shape.RowsOf("palm.")) rings.push_back(AddPalmRing(row));
        Stitch(rings, _charts.palm, _left, [](int ring, int column) { return ring == 1 && column == 9; });

        const Ring thumbRoot{rings[1][0], rings[2][0], rings[2][9], rings[1][9]};
        for (const int point : thumbRoot) _cage.points[point].regions[Regions::FirstFinger] = 0.3F;
        AddFinger(0, thumbRoot);
        const Ring& web = rings.back();
        for (int i = 0; i < 4; ++i) {
            const Ring root{web[i], web[i + 1], web[8 - i], web[9 - i]};
            for (const int point : root)
                _cage.points[point].regions[Regions::FirstFinger + 1 + i] =
                    point == web[0] || point == web[4] || point == web[5] || point == web[9] ? 1.F : 0.5F;
            AddFinger(i + 1, root);
        }
    }

    void AddFinger(int finger, const Ring& root) {
        const Row row = _shape.RowsOf("finger.")[finger];
        const int first = JointId::Thumb1 + 3 * finger;
        const ZYRMathVector knuckle = _shape.Joint(first), middle = _shape.Joint(first + 1);
        const ZYRMathVector last = _shape.Joint(first + 2), tip = _shape.Joint(JointId::ThumbTip + finger);
        const ZYRMathVector along = (tip - knuckle).Normalized();
        const ZYRMathVector across = Cross(along, ZYRMathK).Normalized(), up = Cross(across, along);
        const ZYRMathVector centres[] = {Lerp(knuckle, middle, row[5]), middle + along * row[6], last, tip - along * 11,
                                         tip + along * 0.6};

        std::vector<Ring> rings{root};
        for (int i = 0; i < 5; ++i) {
            const double radius = row[i] * _shape.hand.scale.x;
            const Section section{centres[i], across, up, {radius, radius, radius * 0.9, radius * 0.95}};
            rings.push_back(
                AddLimbRing(section, ZYRPI / 4, In({{Regions::Arm, 1}, {Regions::FirstFinger + finger, 1}}), {}, 2, 4));
        }
        Stitch(rings, _charts.fingers[finger], _left);
        Close(rings.back(), std::nullopt, _charts.fingerTips[finger], _left);
    }

    void AddLeg(int crotch) {
        constexpr double kFrontInnerAngle = -ZYRPI / 4;
        const Regions leg = In({{Regions::LegSide, _left ? 1 : -1}, {Regions::AnkleRing, 2}});
        std::vector<Ring> rings(1);
        for (int step = 0; step <= 6; ++step) {
            rings[0].push_back(OnSide(_trunk[0], step));
            if (step % 6 != 0) _cage.points[rings[0].back()].regions = leg;
        }
        rings[0].push_back(crotch);

        for (const Row& row : _shape.RowsOf("leg.")) {
            const Section section{
                _shape.AlongLimb(JointId::Thigh, row[0]), ZYRMathI, ZYRMathJ, {row[1], row[2], row[3], row[4]}};
            rings.push_back(AddLimbRing(section, kFrontInnerAngle, leg));
        }
        ZYRMathVector centre;
        Regions foot = leg;
        for (const Row& row : _shape.RowsOf("foot.")) {
            const auto [x, y, z, tilt, top, bottom, outer, inner, squareness] = row;
            centre = {x, y, z};
            const Section section{centre,
                                  {std::cos(ToRadians(tilt)), 0, std::sin(ToRadians(tilt))},
                                  ZYRMathJ,
                                  {top, bottom, outer, inner}};
            foot[Regions::AnkleRing] = rings.size() == kLegRings + 1 ? 1 : 0;
            rings.push_back(AddLimbRing(section, kFrontInnerAngle, foot, _shape.foot, squareness));
        }
        Stitch(rings, _charts.leg, _left);
        Close(rings.back(), AddPoint(_shape.foot.ToBody(centre + ZYRMathI * 16), leg), _charts.toes, _left);
    }

    const BodyShape& _shape;
    Cage _cage;
    std::vector<Ring> _trunk, _head;
    bool _left = true;
    LimbCharts _charts{};
};

/// The sum of the rows' swellings at a place. A row is a centre, three radii and a displacement, and is mirrored.
ZYRMathVector Swelling(const std::vector<Row>& rows, const ZYRMathVector& p) {
    ZYRMathVector sum;
    for (const auto& [x, y, z, reachX, reachY, reachZ, byX, byY, byZ] : rows) {
        if (std::abs(p.z - z) >= reachZ) continue;
        const double rest = 1 - Square((p.x - x) / reachX) - Square((p.z - z) / reachZ);
        for (const double side : {1.0, -1.0}) {
            const double inside = std::max(rest - Square((p.y - side * y) / reachY), 0.0);
            sum += ZYRMathVector(byX, side * byY, byZ) * (inside * inside * inside * (y == 0 ? 0.5 : 1));
        }
    }
    return sum;
}

}  // namespace

Surface SmoothBody(const BodyShape& shape) {
    return Subdivide(CageBuilder(shape).Result(), shape.detail + 1);
}

void MarkLandmarks(Surface& body, const BodyShape& shape) {
    // The outer ankle bone is small for the rows of the skin about it: a ring of edges round the ankle along its crest
    // keeps its tip where the bone is. The ring is laid between the foot's rings, where it cuts the same edges on
    // every body; smoothed with the leg above, the rings about it stand this much higher, in the foot's millimetres.
    constexpr double kRaisedBySmoothing = 2;
    const double ankle = shape.foot.FromBody({0, 0, shape.measures.ankleHeight}).z - kRaisedBySmoothing;
    const Row heel = shape.RowsOf("foot.")[1], round = shape.RowsOf("foot.")[0];
    const double level = (ankle - heel[2]) / (round[2] - heel[2]);
    const double below = 0.3 * shape.measures.stature;
    CutAlong(
        body, [&](const SurfacePoint& point) { return point.regions[Regions::AnkleRing] - level; },
        [&](const SurfacePoint& point) {
            return point.regions[Regions::LegSide] != 0 && point.position.z < below &&
                   std::abs(point.regions[Regions::AnkleRing] - 1) < 0.7;
        });
}

void Sculpt(Surface& body, const BodyShape& shape) {
    constexpr double kSoleRounding = 7;
    const std::vector<Row> onBody = shape.RowsOf("bump."), onHead = shape.RowsOf("face.");
    Deform(body, [&](const ZYRMathVector& p, const SurfacePoint& point) {
        ZYRMathVector moved = p + Swelling(onBody, p);
        if (point.regions[Regions::Neck] > 0) moved += Swelling(onHead, shape.head.FromBody(p));
        moved.z = SmoothMax(moved.z, 0, kSoleRounding);
        return moved;
    });
}

double ScaleOf(const FigureRecipe& recipe, const BodyShape& shape) {
    return recipe.stature > 0 ? recipe.stature / shape.measures.stature : 1;
}

BodyShape ShapeOf(const FigureRecipe& recipe) {
    return BodyShape::Of(recipe, [&](const BodyShape& shape) {
        Surface skin = SmoothBody(shape);
        Sculpt(skin, shape);
        FigureMesh mesh;
        for (const SurfacePoint& point : skin.points) mesh.vertices.push_back({ZYRMathPoint(point.position), {}, {}});
        for (const Triangle& triangle : skin.triangles)
            for (const Corner& corner : triangle) mesh.indices.push_back(std::uint32_t(corner.point));
        return EnclosedVolume(mesh) * kBodyDensity * std::pow(ScaleOf(recipe, shape), 3);
    });
}
