/*
 * Builds hair, hats, hoods and glasses as models fitted to one figure's head. The constructor
 * collects skin points of the head, from which Scalp later gives the skin's distance in any
 * direction. Make looks up the style by name, has one of the builders model it in the head's
 * frame, then moves it to the body's frame with PutOn and adds the functions that tell what it
 * covers and how freely it hangs. InsideHairline is shared by the cutting, the thickness and the
 * cover of hair, so these agree on where hair ends.
 */
#include "human/figure/private/Bricks.h"
#include "human/figure/private/Face.h"
#include "human/figure/private/Paint.h"

namespace {

/// Everything here is modelled in the head's frame, about this point in the middle of the skull.
constexpr ZYRMathVector kSkull{-4, 0, 25};

constexpr int kOverAllClothes = 1000;
// Stands in for a distance inside the hairline where an ear is hidden altogether.
constexpr double kWellCovered = 100;

enum class Gathering { None, Bun, Ponytail };

// A negative `fall` selects the hanging shell and the other branch of InsideHairline; below -100
// the hair also follows the shoulders. `whorl` need not have unit length, but must not point along
// ZYRMathJ, or Strands loses its pattern. For a bun or ponytail it is also the direction in which
// the gathering sits.
struct HairStyle {
    std::string_view name;
    /// The thickness on top and at the sides, and what a quiff adds in front.
    double top, sides, quiff;
    /// The direction from the middle of the skull that the strands run from, or to.
    ZYRMathVector whorl;
    /// The height of the hairline on the forehead, and how much lower a side parting sweeps it on the right.
    double forehead, sweep;
    /// The height down to which loose hair hangs; 0 for hair that lies on the scalp.
    double fall = 0;
    bool curly = false;
    Gathering gathering = Gathering::None;
};

// clang-format off
constexpr HairStyle kHairStyles[] = {
    {"cropped",   4,  2.5,  0, {-0.5, 0, 1},      80,  0},
    {"short",    13,  5,    7, {-0.55, 0.1, 1},   80,  0},
    {"parted",   15,  6,   13, {0.2, 0.62, 1},    80,  7},
    {"curly",    24, 15,    0, {0, 0, 1},         78,  0,    0, true},
    {"pixie",    15,  8,    3, {0.1, 0.5, 1},     66, 14},
    {"bob",      12, 13,    0, {0.62, 0.25, 1},   72, 14,  -88},
    {"long",     11, 12,    0, {0.7, 0.12, 1},    78,  7, -150},
    {"bun",       9,  6,    3, {-0.8, 0, 1},     76,  0,    0, false, Gathering::Bun},
    {"ponytail",  9,  6,    4, {-1, 0, 0.22},     76,  5,    0, false, Gathering::Ponytail},
};
// clang-format on

struct HatStyle {
    std::string_view name;
    /// From the rim, which passes just over the ears.
    double height;
    /// From the head.
    double clearance;
    /// 2 gives a round crown; more, a flatter one.
    double squareness;
    /// The width of the brim in front, at the sides and behind, and its slope.
    double peak, sides, back, droop;
    /// The height of a band of the trim colour.
    double band;
    // How far a strip along the middle of the crown, from front to back, is raised.
    double ridge = 0;
    double gloss = 0;
};

// clang-format off
constexpr HatStyle kHatStyles[] = {
    {"hardhat",   118, 15, 2.3, 44,  9, 13, 0.12,  0, 7, 0.7},
    {"cap",       101,  7, 2.4, 78,  0,  0, 0.22,  0},
    {"beanie",    112,  8, 2.2,  0,  0,  0, 0,    38},
    {"scrubcap",   98,  6, 2.9,  0,  0,  0, 0,    16},
    {"strawhat",  104,  8, 3.4, 72, 70, 70, 0.14, 24},
    {"souwester", 104,  8, 2.7, 34, 46, 72, 0.62,  0, 0, 0.5},
};
// clang-format on

template <class Style, std::size_t size>
const Style* Find(const Style (&styles)[size], std::string_view name) {
    // The result points into the constant table, so it can be kept; Make stores one inside a
    // callback.
    const Style* found = std::ranges::find(styles, name, &Style::name);
    return found == std::end(styles) ? nullptr : found;
}

/// Hats sit tilted back: this is the height of their rim.
double HatRim(double x) {
    // At x = 100 the rim is at 62, at x = -100 at 32.
    return 47 + 0.15 * x;
}

/// In degrees from the front, on either side.
double Bearing(const ZYRMathVector& p) {
    return ToDegrees(std::atan2(std::abs(p.y), p.x - kSkull.x));
}

// Both angles are in radians. Azimuth 0 is straight ahead, and the result has unit length.
ZYRMathVector Direction(double azimuth, double fromTop) {
    return {std::sin(fromTop) * std::cos(azimuth), std::sin(fromTop) * std::sin(azimuth), std::cos(fromTop)};
}

/// Finds the skin of the head in any direction from the middle of the skull.
class Scalp {
public:
    // Each point becomes a direction and a distance from the skull's middle, so that At can
    // average distances alone.
    explicit Scalp(const std::vector<ZYRMathVector>& points) {
        for (const ZYRMathVector& p : points) _samples.push_back({(p - kSkull).Normalized(), (p - kSkull).Norm()});
    }

    ZYRMathVector At(const ZYRMathVector& direction) const {
        // Wide enough to reach across the place of an ear.
        constexpr double kCosineOfReach = 0.93;
        // The epsilon avoids 0 / 0. With no sample in reach the distance comes out as 0, and the
        // result is the middle of the skull.
        double sum = 0, total = ZYREpsilon;
        for (const Sample& sample : _samples) {
            // 1 for a sample in the very same direction, 0 at about 21.6 degrees from it.
            const double near = (Dot(sample.direction, direction) - kCosineOfReach) / (1 - kCosineOfReach);
            if (near <= 0) continue;
            // The eighth power keeps the average local: a sample 10 degrees off has near = 0.78
            // and weighs only 0.14.
            const double weight = Square(Square(Square(near)));
            sum += sample.distance * weight;
            total += weight;
        }
        return kSkull + direction * (sum / total);
    }

private:
    struct Sample {
        ZYRMathVector direction;
        double distance;
    };
    std::vector<Sample> _samples;
};

constexpr int kShellColumns = 64, kShellRows = 32;
/// What is left of a texture for the bun or the tail.
constexpr Chart kShellChart{0.01, 0.01, 0.98, 0.72}, kGatheringChart{0.01, 0.76, 0.98, 0.23};

/// A shell that lies on the scalp, down to the nape.
Surface CloseShell(const Scalp& scalp) {
    return Tube(
        kShellColumns, kShellRows,
        [&](double across, double along) {
            // Azimuth starts and ends at -180 and 180 degrees, which puts the seam at the back of
            // the head.
            return scalp.At(Direction(ZYR2PI * across - ZYRPI, along * ToRadians(142)));
        },
        kShellChart);
}

/// A shell that leaves the head at its widest and hangs down to `bottom`, where it has narrowed to `taper`.
Surface HangingShell(const Scalp& scalp, double bottom, double taper) {
    // The first half of the rows goes from the crown to the widest ring, the second half hangs.
    constexpr double kOnHead = 0.5;
    return Tube(
        kShellColumns, kShellRows,
        [&](double across, double along) {
            const ZYRMathVector onHead =
                scalp.At(Direction(ZYR2PI * across - ZYRPI, std::min(along / kOnHead, 1.0) * ZYRPIBY2));
            const double down = std::max(along - kOnHead, 0.0) / (1 - kOnHead);
            // Swells by 5% at first, then narrows late because of the fourth power: halfway down,
            // only a sixteenth of the way to `taper` is done.
            const double width = Mix(1 + 0.05 * SmoothStep(0, 0.4, down), taper, Square(Square(down)));
            // The widest ring lies level with kSkull, so scaling about kSkull leaves its height
            // alone and the last row ends exactly at `bottom`.
            return Lerp(kSkull, onHead, width) + ZYRMathK * (down * (bottom - kSkull.z));
        },
        kShellChart);
}

/// A closed tube round a curve, for `along` in [0, 1]. The curve must never run along `across`.
Surface Sweep(int columns, int rows, const ZYRMathVector& across, const std::function<ZYRMathVector(double)>& curve,
              const std::function<double(double along, double angle)>& radius, const Chart& chart = {}) {
    return Tube(
        columns, rows,
        [&](double round, double along) {
            // The slope is taken from both sides, so `curve` is also called slightly outside [0,
            // 1] and must give sensible points there.
            const ZYRMathVector tangent = (curve(along + 0.001) - curve(along - 0.001)).Normalized();
            const ZYRMathVector first = Reject(across, tangent).Normalized();
            const double angle = ZYR2PI * round;
            // A radius of 0 at both ends closes the tube, whatever `radius` would give there.
            const double reach = along > 0 && along < 1 ? radius(along, angle) : 0;
            return curve(along) + (first * std::cos(angle) + Cross(first, tangent) * std::sin(angle)) * reach;
        },
        chart);
}

/// Noise that changes only across the strands, `count` times or so round the whorl.
double Strands(const HairStyle& style, const ZYRMathVector& p, double count) {
    const ZYRMathVector axis = style.whorl.Normalized();
    // The noise is read on a circle whose circumference is `count`, so about that many cells fit
    // round the whorl, and moving straight away from the whorl changes nothing. With the largest
    // count used here, 230, the circle's radius is 36.6, so the offset of 40 keeps the coordinates
    // positive.
    const ZYRMathVector round = Reject(p - kSkull, axis).Normalized() * (count / ZYR2PI);
    return Noise(40 + round.y, 40 + Dot(round, Cross(axis, ZYRMathJ)));
}

// Averages noise over three planes, so that no side of the head shows it drawn out into stripes.
// HairThickness and the paint both use size 17, which makes the colour follow the lumps.
double Curls(const ZYRMathVector& p, double size) {
    return (Noise(p.x / size + 50, p.y / size + 50) + Noise(p.y / size + 20, p.z / size + 20) +
            Noise(p.z / size + 90, p.x / size + 90)) /
           3;
}

/// How far a place is inside the hairline.
double InsideHairline(const HairStyle& style, const ZYRMathVector& p, double gender) {
    // Positive where hair grows, negative on bare skin. The parts are rough distances that are
    // combined by minimum and maximum.
    const double bearing = Bearing(p);
    const double front = style.forehead + style.sweep * Curve({{-60, -1.6}, {-20, -0.9}, {22, 0.7}, {60, -0.3}}, p.y);
    // From 60 degrees on, the hairline is about 3.5 higher at gender 0 and about 24.6 lower at
    // gender 1.
    const double temples = Mix(1, -7, gender) * Square(std::min(bearing, 60.0) / 32);
    const double forehead =
        p.z - front - temples + 5 * (Strands(style, p, 44) - 0.5) * (style.gathering == Gathering::None);
    if (style.fall < 0) {
        // Hanging hair grows above the forehead line or behind the edge of the face, and ends at
        // `fall`.
        const double besideFace = Curve({{-150, -22}, {-95, 8}, {-40, 36}, {20, 50}, {70, 66}}, p.z) - p.x;
        return std::min(SmoothMax(forehead, besideFace, 22), p.z - style.fall);
    }
    const double temple = Curve({{-10, 22}, {20, 32}, {46, 50}, {75, 60}}, p.z) - p.x;
    // An ellipse round the ear, positive outside it. The factor 26 is close to its mean half axis
    // and turns the ratio into something like a distance.
    const double ear = (Length((p.x + 11) / 21, (p.z - 2) / 33) - 1) * 26;
    const double lowest = p.z - Curve({{-70, -52}, {-35, -38}, {-10, 0}, {10, Mix(2, 14, gender)}}, p.x);
    // Negating inside and outside makes the smooth maximum a smooth minimum: a place must be
    // behind the forehead or temple line, and also clear of the ear and above the lowest line.
    return -SmoothMax(-SmoothMax(forehead, temple, Mix(14, 26, gender)), -std::min(ear, lowest), 6);
}

double HairThickness(const HairStyle& style, const ZYRMathVector& p, double inside, bool underHat) {
    // The quiff is centred on y = -sweep, the side to which a parting sweeps the hair.
    const double quiff = style.quiff * Bell((p.x - 72) / 42, (p.y + style.sweep) / 52) * SmoothStep(50, 90, p.z);
    double thickness = Mix(style.sides, style.top, SmoothStep(25, 115, p.z)) + quiff;
    // Hair on the scalp thins to 0.3 of its thickness low down. The height at which thinning is
    // complete rises from -45 at the back to 25 at x = 50.
    if (style.fall == 0) thickness *= Mix(0.3, 1, SmoothStep(-45 + 0.7 * std::max(p.x + 50, 0.0), 55, p.z));
    // Strands crowd together at the whorl, so their relief fades in between 8 and 45 from its
    // axis.
    const double fromWhorl = SmoothStep(8, 45, Reject(p - kSkull, style.whorl.Normalized()).Norm());
    thickness *= 1 + (style.curly ? 1.1 * (Curls(p, 17) - 0.5) : 0.42 * fromWhorl * (Strands(style, p, 26) - 0.5));
    // From 4 below the rim upwards the hair is pressed to at most 3.8 in all, less than the
    // smallest hat clearance of 6. From 30 below the rim downwards it keeps its thickness.
    if (underHat) thickness = Mix(thickness, 3, SmoothStep(-30, -4, p.z - HatRim(p.x)));
    // It rises steeply from the hairline, then rounds off.
    const double rise = 1 - std::exp(-std::max(inside, 0.0) / (0.6 * thickness + 1.5));
    return 0.8 + thickness * rise;
}

Surface MakeGathering(const HairStyle& style, const Scalp& scalp) {
    const ZYRMathVector out = style.whorl.Normalized(), root = scalp.At(out);
    // Seven lumps that twist along the length. The number must be whole for the surface to meet
    // itself after a full turn.
    const auto locks = [](double angle, double along) { return 1 + 0.06 * std::sin(7 * angle + 5 * along); };
    if (style.gathering == Gathering::Bun) {
        // Cosine and sine together make an ellipsoid, which starts 9 beneath the skin so that no
        // gap shows, and reaches 57 out.
        return Sweep(
            28, 12, ZYRMathJ, [&](double t) { return root + out * (24 - 33 * std::cos(ZYRPI * t)); },
            [&](double t, double angle) { return 42 * std::sin(ZYRPI * t) * locks(angle, 2 * t); }, kGatheringChart);
    }
    // Starts 6 inside the head, swings quickly back and up, then falls: at t = 1 it is about 40
    // behind the root and 195 below it. It stays in the plane y = 0, as Sweep needs with ZYRMathJ
    // for `across`.
    const auto tail = [&](double t) {
        return root + ZYRMathVector(6 - 62 * (1 - std::exp(-7 * t)) + 16 * t * t, 0,
                                    20 * (1 - std::exp(-12 * t)) - 215 * t * Mix(0.6, 1, t));
    };
    return Sweep(
        21, 22, ZYRMathJ, tail,
        [&](double t, double angle) {
            // The narrow place at 0.07 is where the hair is tied.
            return Curve({{0, 20}, {0.07, 12}, {0.3, 24}, {0.6, 20}, {0.9, 8}, {1, 1}}, t) * locks(angle, t);
        },
        kGatheringChart);
}

BrickModel MakeHair(const HairStyle& style, const FigureColor& color, const Scalp& scalp, double gender,
                    bool underHat) {
    BrickModel model;
    // The shell reaches 4 below `fall`, so that clipping to the hairline makes the lower edge.
    Surface& hair = model.surface = style.fall < 0 ? HangingShell(scalp, style.fall - 4, 0.86) : CloseShell(scalp);
    const auto inside = [&](const ZYRMathVector& p) { return InsideHairline(style, p, gender); };
    Clip(hair, [&](const SurfacePoint& point) { return inside(point.anchor); });
    // An extra line of edges 3 inside the hairline gives the steep rise there points to bend at.
    CutAlong(hair, [&](const SurfacePoint& point) { return inside(point.anchor) - 3; });
    Deform(hair, [&](const ZYRMathVector& p, const SurfacePoint& point) {
        return p + point.normal * HairThickness(style, p, inside(p), underHat);
    });
    const Surface gathering = style.gathering == Gathering::None ? Surface() : MakeGathering(style, scalp);
    // Hair and gathering share one texture through separate charts, so they are painted as one. A
    // copy is used because `hair` must still be hemmed without the gathering. Painting also comes
    // before the anchors are moved below, since PaintSurface hands the anchors to the brush.
    Surface painted = hair;
    painted.Append(gathering);
    model.material.gloss = style.curly ? 0.05F : 0.3F;
    model.material.texture = PaintSurface(512, 160, color, painted, [&](const ZYRMathVector& p) {
        if (style.curly) return color * Mix(0.62, 1.36, Curls(p, 17) + 2 * Curls(p, 4) - 0.9);
        // The weights add up to 1, so the mix keeps to the range of Strands itself.
        const double straight =
            0.45 * Strands(style, p, 26) + 0.3 * Strands(style, p, 90) + 0.25 * Strands(style, p, 230);
        return color * Mix(0.62, 1.36, straight);
    });

    // Hanging hair turns in as far as the head and the neck.
    for (SurfacePoint& point : hair.points) {
        const double inwards = 0.05 + (style.fall < 0 ? 0.4 * SmoothStep(kSkull.z, -70, point.anchor.z) : 0);
        point.anchor = Lerp(point.anchor, {-10, 0, point.anchor.z + 12}, inwards);
    }
    AddHem(hair);
    hair.Append(gathering);
    return model;
}

BrickModel MakeHat(const HatStyle& style, const FigureBrick& brick) {
    // Rows 0 to 14 form the crown and the six after them the brim; kOut and kDown need one entry
    // for each of those six.
    constexpr int kCrownRows = 14, kRows = kCrownRows + 6;
    const auto place = [&](double across, double along) {
        const double azimuth = ZYR2PI * across - ZYRPI, bearing = ToDegrees(std::abs(azimuth));
        const ZYRMathVector out = Direction(azimuth, ZYRPIBY2);
        // Squares off the oval a little: no change straight ahead or sideways, about 4% wider at
        // 45 degrees.
        const double squaring = std::pow(std::pow(std::abs(out.x), 2.25) + std::pow(std::abs(out.y), 2.25), -1 / 2.25);
        const ZYRMathVector rim =
            ZYRMathVector(out.x * (99 + style.clearance), out.y * (77 + style.clearance), 0) * squaring;
        // Rounding recovers the whole row number, which picks the branch and the table entry, from
        // a fraction that may be slightly off.
        const int row = int(std::lround(along * kRows));
        ZYRMathVector p;
        if (row <= kCrownRows) {
            const double angle = ZYRPIBY2 * row / kCrownRows;
            // Sine and cosine raised to 2 / squareness trace the profile from the top down to the
            // rim. The floor at 0 below guards against a cosine that rounds to just under zero.
            p = rim * std::pow(std::sin(angle), 2 / style.squareness);
            p.z = style.height * std::pow(std::max(std::cos(angle), 0.0), 2 / style.squareness);
            p += p.Normalized() * (style.ridge * Bell(Square(p.y / 20)) * SmoothStep(10, 50, p.z));
            // On hats without a peak the band stands out by 3, like a turned-up edge.
            p += out * (3 * (p.z < style.band && style.peak == 0));
        } else {
            // A hat with sides has a brim all round, blended by bearing. Without them only a visor
            // is left, which vanishes at 62 degrees: the cap's is 78 wide in front and about 58 at
            // 31 degrees.
            const double width = Mix(Mix(style.sides, style.back, SmoothStep(90, 170, bearing)), style.peak,
                                     style.sides > 0 ? SmoothStep(75, 15, bearing)
                                                     : std::sqrt(std::max(1 - Square(bearing / 62), 0.0)) * out.x);
            const ZYRMathVector reach = (style.sides > 0 ? out : Lerp(out, ZYRMathI, 0.6)) * width;
            const ZYRMathVector brim =
                reach - ZYRMathK * (width * style.droop + (style.sides > 0 ? 0 : 0.3 * width * Square(out.y) * 2));
            // The steps go out along the brim, round its edge and back beneath it to the rim. The
            // last row lies inside, at 0.75 of the rim and 4 above it.
            constexpr double kOut[] = {0.12, 0.9, 1, 0.95, 0, 0}, kDown[] = {1, 1, 3, 5, 5, -4};
            const int step = row - kCrownRows - 1;
            p = rim * (row == kRows ? 0.75 : 1) + brim * kOut[step] - ZYRMathK * kDown[step];
        }
        return ZYRMathVector(p.x + kSkull.x, p.y, p.z + HatRim(p.x));
    };
    BrickModel model;
    model.surface = Tube(64, kRows, place, {0.01, 0.01, 0.98, 0.98});
    model.material = {PaintSurface(256, 128, brick.color, model.surface,
                                   [&](const ZYRMathVector& p) {
                                       // Undoes the shift and the tilt that `place` applied, so
                                       // the height is again measured from the rim.
                                       const double height = p.z - HatRim(p.x - kSkull.x);
                                       // On a hat with a peak the band starts above the rim,
                                       // leaving the brim in the main colour. Without a band, what
                                       // lies below the rim takes the trim colour if there are no
                                       // sides, which is the cap's visor.
                                       const bool banded = style.band > 0
                                                               ? height < style.band && (height > 0 || style.peak == 0)
                                                               : height < -0.5 && style.sides == 0;
                                       return banded ? brick.trim : brick.color;
                                   }),
                      float(style.gloss)};
    return model;
}

BrickModel MakeHood(const FigureBrick& brick, const Scalp& scalp) {
    // Negative inside an oval opening for the face, and a constant 60 behind x = 0. It decides the
    // clipping, the padding, the trim and the turned-in edge.
    const auto outsideFace = [](const ZYRMathVector& p) {
        return p.x < 0 ? 60 : (Length(p.y / 64, (p.z + 20) / 84) - 1) * 70;
    };
    BrickModel model;
    Surface& hood = model.surface = HangingShell(scalp, -185, 0.74);
    Clip(hood, [&](const SurfacePoint& point) { return outsideFace(point.anchor); });
    Deform(hood, [&](const ZYRMathVector& p, const SurfacePoint& point) {
        // The padding grows from 3 at the opening to 14 at 22 from it, and fades away towards the
        // shoulders.
        return p + point.normal * (Mix(3, 14, SmoothStep(0, 22, outsideFace(p))) * SmoothStep(-190, -90, p.z));
    });
    model.material = {PaintSurface(256, 256, brick.color, hood,
                                   [&](const ZYRMathVector& p) {
                                       return Mix(brick.color, brick.trim, Coverage(outsideFace(p) - 7, 1.5));
                                   }),
                      0.35F};
    // Only points within 1 of the opening are drawn in, as the comparison gives 0 for the rest.
    // This waits until after painting, which reads the anchors.
    for (SurfacePoint& point : hood.points)
        point.anchor = Lerp(point.anchor, {10, 0, -20}, 0.3 * (outsideFace(point.anchor) < 1));
    AddHem(hood);
    return model;
}

/// The lenses' half width and half height, and the frame's thickness, in millimetres.
struct GlassesStyle {
    std::string_view name;
    double halfWidth, halfHeight, wire;
};
constexpr GlassesStyle kGlassesStyles[] = {
    {"glasses", 25, 17, 1.5},
    {"safety", 29, 22, 2.6},
    {"readers", 23, 11, 1.1},
};

const GlassesStyle* FindGlasses(std::string_view name) {
    const auto found = std::ranges::find(kGlassesStyles, name, &GlassesStyle::name);
    return found == std::end(kGlassesStyles) ? nullptr : found;
}

// The style must be a known one, as the pointer is not tested here; Make checks with Offers first.
BrickModel MakeGlasses(const FigureBrick& brick) {
    const GlassesStyle& style = *FindGlasses(brick.style);
    const auto wire = [&](double, double) { return style.wire; };
    const double z = kEyeCentre.z;
    BrickModel model;
    for (const double side : {1.0, -1.0}) {
        model.surface.Append(Sweep(
            6, 34, ZYRMathI,
            [&](double t) {
                // Going 7% past a full turn makes the ring overlap itself, which hides the tapered
                // ends that Sweep leaves.
                const double angle = ZYR2PI * 1.07 * t;
                // The third powers turn the oval into a rounded rectangle, about 12% further out
                // at 45 degrees.
                const double round =
                    std::pow(std::pow(std::abs(std::cos(angle)), 3) + std::pow(std::abs(std::sin(angle)), 3), -1.0 / 3);
                const double y = 34 + style.halfWidth * round * std::cos(angle);
                return ZYRMathVector(103 - Square(y) / 300, side * y,
                                     z - 2 + style.halfHeight * round * std::sin(angle));
            },
            wire));
        model.surface.Append(Sweep(
            6, 16, ZYRMathK,
            [&](double t) {
                // The table runs from -0.2 to 1.1 because Sweep asks for points just beyond both
                // ends.
                return ZYRMathVector(Mix(94, -22, t * Mix(0.4, 1, t)),
                                     side * Curve({{-0.2, 50}, {0.3, 70}, {0.7, 78}, {1.1, 78}}, t), z + 7 + 6 * t);
            },
            wire));
    }
    // The bridge reaches 13 to each side, past the inner edges of all the lenses, which lie
    // between 5 and 11.
    model.surface.Append(Sweep(
        6, 8, ZYRMathI, [&](double t) { return ZYRMathVector(103, Mix(-13, 13, t), z + 3 + 4 * std::sin(ZYRPI * t)); },
        wire));
    model.material = {PaintPicture(4, 4, [&](double, double) { return brick.color; }), 0.6F};
    return model;
}

/// Moves a model from the head's frame to the body's. What reaches the shoulders follows them more than the head.
void PutOn(Surface& surface, const PartFrame& head, bool reachesShoulders) {
    for (SurfacePoint& point : surface.points) {
        // Read before the position is converted, because the limits below are heights in the
        // head's frame. At -110 a point that reaches the shoulders follows the head by half and
        // the neck fully.
        const double z = point.position.z;
        point.regions[Regions::Head] = reachesShoulders ? float(SmoothStep(-160, -60, z)) : 1;
        point.regions[Regions::Neck] = reachesShoulders ? float(SmoothStep(-190, -110, z)) : 1;
        point.anchor = point.position = head.ToBody(point.position);
    }
}

}  // namespace

Hairdresser::Hairdresser(const BodyShape& shape, const Surface& body, const FigureRecipe& recipe)
    : _shape(shape), _wearsHat(std::ranges::count(recipe.bricks, "Hat", &FigureBrick::set) > 0) {
    // Ears are left out, since they would raise lumps in the averaged scalp. The points are stored
    // in the head's frame, as Scalp expects.
    for (const SurfacePoint& point : body.points)
        if (point.regions[Regions::Neck] > 0.9 && point.regions[Regions::Ear] < 0.01)
            _scalp.push_back(shape.head.FromBody(point.position));
}

// Make relies on this as its only check and treats whatever is neither hair nor hat nor hood as
// glasses, so a new kind must be added in both. The hood has no table entry and is named
// separately.
bool Hairdresser::Offers(std::string_view set, std::string_view style) {
    return (set == "Hair" && Find(kHairStyles, style)) ||
           (set == "Hat" && (style == "hood" || Find(kHatStyles, style))) || (set == "Glasses" && FindGlasses(style));
}

std::vector<std::string> Hairdresser::Styles(std::string_view set) {
    std::vector<std::string> styles;
    if (set == "Hair")
        for (const HairStyle& style : kHairStyles) styles.emplace_back(style.name);
    if (set == "Hat") {
        for (const HatStyle& style : kHatStyles) styles.emplace_back(style.name);
        styles.emplace_back("hood");
    }
    if (set == "Glasses")
        for (const GlassesStyle& style : kGlassesStyles) styles.emplace_back(style.name);
    return styles;
}

std::optional<BrickModel> Hairdresser::Make(const FigureBrick& brick) const {
    if (!Offers(brick.set, brick.style)) return std::nullopt;
    const HairStyle* hair = brick.set == "Hair" ? Find(kHairStyles, brick.style) : nullptr;
    const HatStyle* hat = brick.set == "Hat" ? Find(kHatStyles, brick.style) : nullptr;
    const bool hood = brick.style == "hood";
    BrickModel model = hair   ? MakeHair(*hair, brick.color, Scalp(_scalp), _shape.gender, _wearsHat)
                       : hat  ? MakeHat(*hat, brick)
                       : hood ? MakeHood(brick, Scalp(_scalp))
                              : MakeGlasses(brick);
    // Of the hair, only "long" at -150 passes this limit; "bob" at -88 moves with the head alone.
    PutOn(model.surface, _shape.head, hood || (hair && hair->fall < -100));

    // The functions below keep a reference to this frame, so they may be called only while the
    // shape exists.
    const PartFrame& head = _shape.head;
    model.layer = kOverAllClothes;
    if (hair || hood) {
        model.cover = [&head, hair, gender = _shape.gender](const SurfacePoint& point) {
            if (point.regions[Regions::Head] < 0.9) return 0.0;
            // A hood or hanging hair hides the ears completely; hair that lies on the scalp leaves
            // them uncovered.
            if (point.regions[Regions::Ear] > 0) return !hair || hair->fall < 0 ? kWellCovered : 0;
            return hair && hair->fall == 0 ? InsideHairline(*hair, head.FromBody(point.anchor), gender) : 0;
        };
    }
    // Rises from 0 at height 20 to 1 at -160. The ponytail has a `fall` of 0, so the assignment
    // further down never replaces this one.
    if (hair && hair->fall < 0)
        model.freedom = [&head](const SurfacePoint& point) {
            return SmoothStep(20, -160, head.FromBody(point.position).z);
        };
    if (hair && hair->gathering == Gathering::Ponytail)
        model.freedom = [&head](const SurfacePoint& point) {
            const ZYRMathVector p = head.FromBody(point.position);
            // Limited to what lies behind x = -118, with a fade over the next 8, so that the hair
            // on the scalp stays put.
            return p.x < -118 ? SmoothStep(70, -130, p.z) * SmoothStep(-118, -126, p.x) : 0;
        };
    return model;
}
