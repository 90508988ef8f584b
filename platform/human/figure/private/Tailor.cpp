/*
 * Turns a named style of clothing into a mesh of its own, with a texture, a layer and a test of
 * which skin it covers. A row of the garment table gives the proportions, a Pattern turns them
 * into signed distances on one body, and both the cutting of the cloth and its painting read those
 * distances. A Tailor prepares a draped copy of the body once; Make then blends skin and drape
 * point by point, clips, scales the texture, paints, and adds collar and hem, in that order.
 * Places are judged by a point's anchor, not by where the cloth has moved it, and are mirrored to
 * the left side.
 */
#include <map>

#include "human/figure/private/Body.h"
#include "human/figure/private/Bricks.h"
#include "human/figure/private/Paint.h"

namespace {

// The first three values index kSetNames, so their order has to match it; Gloves stays last
// because it has no entry there.
enum class Cut { Top, Bottom, Shoes, Gloves };
constexpr std::string_view kSetNames[] = {"Top", "Bottom", "Shoes"};
/// Each hand has a set of its own, so that a glove can be changed on one hand alone.
constexpr std::string_view kLeftGloves = "LeftGloves", kRightGloves = "RightGloves";

// Gloves are tested first, since their index of 3 would read past the end of kSetNames.
bool IsOfSet(Cut cut, std::string_view set) {
    return cut == Cut::Gloves ? set == kLeftGloves || set == kRightGloves : kSetNames[int(cut)] == set;
}

enum class Neck { Crew, Scoop, Vee, Collar };

// Bits that a garment combines with |. The enum is unscoped so that the combination fits `details`
// without a cast.
enum Detail : unsigned {
    /// Bands of the trim colour along the edges.
    Edging = 1 << 0,
    Buttons = 1 << 1,
    Zip = 1 << 2,
    Pockets = 1 << 3,
    Stripes = 1 << 4,
    Reflectors = 1 << 5,
    /// Overalls of the trim colour, worn over the top.
    Bib = 1 << 6,
    Splashes = 1 << 7,
    /// Shoulders, or knees, of the trim colour.
    Patches = 1 << 8,
    Belt = 1 << 9,
    Laces = 1 << 10,
};

// One row of the table. A style's name may occur under several cuts, as "painter" does for Top and
// Bottom, so a row is found by set and style together.
struct Garment {
    Cut cut;
    std::string_view style;
    /// Where the sleeve, the leg or the shaft ends: 1 is the elbow or the knee, 2 the wrist or the ankle.
    double length;
    /// 0 follows the skin, 1 the drape.
    double looseness;
    // Millimetres from the blend of skin and drape out to the cloth. Ten times this, as a whole
    // number, is the layer in Make: 1.2 gives 12 and 7 gives 70.
    double thickness;
    unsigned details = 0;
    Neck neck = Neck::Crew;
    double gloss = 0;
};

// The thicker of two garments is worn over the other.
// clang-format off
constexpr Garment kGarments[] = {
    {Cut::Top,    "tshirt",      0.58, 1.0,  7},
    {Cut::Top,    "ringer",      0.52, 1.0,  7, Edging},
    {Cut::Top,    "scoop",       0.42, 0.6,  7, 0,                          Neck::Scoop},
    {Cut::Top,    "polo",        0.60, 1.0,  7, Edging,                     Neck::Collar},
    {Cut::Top,    "shirt",       1.92, 1.0,  7, Buttons,                    Neck::Collar},
    {Cut::Top,    "blouse",      1.40, 0.8,  7, Buttons,                    Neck::Vee},
    {Cut::Top,    "sweater",     1.92, 0.8,  8, Edging},
    {Cut::Top,    "striped",     1.55, 0.6,  7, Stripes,                    Neck::Scoop},
    {Cut::Top,    "scrubs",      0.66, 1.3,  8, Edging | Pockets,           Neck::Vee},
    {Cut::Top,    "jacket",      1.92, 1.1,  9, Zip | Pockets,              Neck::Collar},
    {Cut::Top,    "workjacket",  1.92, 1.1,  9, Zip | Pockets | Patches,    Neck::Collar},
    {Cut::Top,    "highvis",     1.92, 1.1,  9, Zip | Reflectors,           Neck::Collar},
    {Cut::Top,    "boiler",      1.92, 1.2,  7, Zip | Pockets | Belt,       Neck::Collar},
    {Cut::Top,    "overalls",    1.25, 1.0,  7, Bib},
    {Cut::Top,    "oilskins",    1.92, 1.1,  8, Bib},
    {Cut::Top,    "painter",     0.60, 1.0,  7, Bib | Splashes},
    {Cut::Top,    "protective",  1.92, 1.4,  7, Zip | Belt,                 Neck::Crew, 0.35},
    {Cut::Top,    "hazmat",      2.60, 1.2,  9, Zip | Belt,                 Neck::Collar, 0.35},

    {Cut::Bottom, "trousers",    1.99, 1.0,  4},
    {Cut::Bottom, "jeans",       1.98, 0.8,  4, Pockets},
    {Cut::Bottom, "cropped",     1.62, 0.4,  4},
    {Cut::Bottom, "leggings",    1.84, 0.0,  3},
    {Cut::Bottom, "shorts",      0.84, 1.0,  4, Pockets},
    {Cut::Bottom, "work",        1.99, 1.0,  4, Pockets | Patches},
    {Cut::Bottom, "highvis",     1.99, 1.0,  4, Reflectors},
    {Cut::Bottom, "painter",     1.99, 1.0,  4, Splashes},
    {Cut::Bottom, "protective",  1.99, 1.0,  4, 0,                          Neck::Crew, 0.35},

    {Cut::Shoes,  "shoes",       1.98, 1.0,  2, Laces,                      Neck::Crew, 0.45},
    {Cut::Shoes,  "trainers",    1.97, 1.0,  2, Laces | Stripes,            Neck::Crew, 0.1},
    {Cut::Shoes,  "flats",       2.04, 0.6,  2, 0,                          Neck::Crew, 0.4},
    {Cut::Shoes,  "boots",       1.80, 1.0,  3, Laces | Patches,            Neck::Crew, 0.25},
    {Cut::Shoes,  "wellingtons", 1.28, 1.0,  8, Edging,                     Neck::Crew, 0.55},

    {Cut::Gloves, "gloves",      1.86, 0.0,  1.2, Edging,                   Neck::Crew, 0.25},
    {Cut::Gloves, "gauntlets",   1.62, 0.3,  2.4, Edging,                   Neck::Crew, 0.35},
    {Cut::Gloves, "mitts",       1.93, 0.0,  1.8, 0,                        Neck::Crew, 0.05},
};
// clang-format on

const Garment* FindGarment(std::string_view set, std::string_view style) {
    // The result points into the constant table, so it stays valid for as long as the program
    // runs; null means that the set has no such style.
    const auto found = std::ranges::find_if(
        kGarments, [&](const Garment& garment) { return IsOfSet(garment.cut, set) && garment.style == style; });
    return found == std::end(kGarments) ? nullptr : found;
}

/// Where a garment lies on a body. Places are on the left side; distances are positive under the cloth.
class Pattern {
public:
    Pattern(const Garment& garment, const BodyShape& shape)
        : _garment(garment),
          _neck(shape.Joint(JointId::Neck)),
          _hem(shape.joints[JointId::Thigh].z + Mix(8, 34, shape.gender)),
          _end(EndOfLimb(garment, shape)) {}

    // Distance to the nearest border of the garment. The smallest of several distances is positive
    // only where all of them are, so each cut is the overlap of its half-spaces.
    double Inside(const ZYRMathVector& p) const {
        constexpr double kOverlap = 45;
        switch (_garment.cut) {
            case Cut::Top:
                // Over the hem, short of the sleeve's end and under the neckline, all at once.
                return std::min({AboveHem(p), _end.y - p.y, BelowNeckline(p)});
            case Cut::Bottom:
                // The waist reaches 45 above the hem of a top, so that no skin shows between the
                // two. Legs longer than 1.9 are cut on a slant: 50 further forward the cloth ends
                // 10 higher, which leaves room for the instep.
                return std::min(kOverlap - AboveHem(p), p.z - _end.z - 0.2 * p.x * (_garment.length > 1.9));
            case Cut::Shoes:
                // The opening changes towards the toes. With a length over 2, as for flats, it
                // sinks by up to 22 and bares the instep; otherwise it rises by 10 by the time x
                // reaches 50.
                return _end.z - p.z +
                       (_garment.length > 2 ? -22 : 10) * SmoothStep(-10, _garment.length > 2 ? 110 : 50, p.x);
            case Cut::Gloves:
                // Positive from the cuff out to the fingers. Mirrored places cannot tell the hands
                // apart; the cover in Make does that.
                return p.y - _end.y;
        }
        return 0;
    }

    // The hem hangs a little lower in front: at x = 100 it lies 5 under its height at x = 0.
    double AboveHem(const ZYRMathVector& p) const { return p.z - _hem + 0.05 * p.x; }

    // Works out the height of the neckline above this place, then how far the place lies under it.
    // The line falls by 0.36 for each millimetre forwards and climbs again beyond 70 to the side.
    double BelowNeckline(const ZYRMathVector& p) const {
        const double forwards = p.x - _neck.x;
        const double front = SmoothStep(0, 60, forwards);
        double line = _neck.z + 4 - 0.36 * forwards + 0.5 * std::max(p.y - 70, 0.0);
        // In the middle of the front a crew neck dips by 9; at 55 to the side it is 5 higher than
        // the plain line, and the limit of 1.5 stops the rise at 12.
        if (_garment.neck == Neck::Crew) line += front * (14 * std::min(Square(p.y / 55), 1.5) - 9);
        if (_garment.neck == Neck::Scoop) line -= 12 + 34 * front * SmoothStep(105, 0, p.y);
        // In front the V is 67 deep in the middle and narrows in a straight line, until only the
        // even drop of 5 is left about 65 to the side.
        if (_garment.neck == Neck::Vee) line -= 5 + front * std::max(62 - 0.95 * p.y, 0.0);
        if (_garment.neck == Neck::Collar) line -= front * std::max(26 - 0.8 * p.y, 0.0);
        return line - p.z;
    }

private:
    // Tops and gloves measure their length along the arm, trousers and shoes along the leg, which
    // is why one number serves both.
    static ZYRMathVector EndOfLimb(const Garment& garment, const BodyShape& shape) {
        const bool arm = garment.cut == Cut::Top || garment.cut == Cut::Gloves;
        return shape.AlongLimb(arm ? JointId::UpperArm : JointId::Thigh, garment.length);
    }

    // A reference into the constant table, so copies of a Pattern may outlive the call that made
    // them, as the one in a model's cover does.
    const Garment& _garment;
    ZYRMathVector _neck;
    double _hem;
    ZYRMathVector _end;
};

/// The distance outside a rectangle with rounded corners about the origin.
double FromRectangle(double x, double y, double halfWidth, double halfHeight, double rounding = 8) {
    // Measures from a rectangle shrunk by the rounding, then takes the rounding off again. With
    // half sizes 42 and 48 and a rounding of 8, the point (50, 0) has dx = 16 and dy = -40 and
    // lies 8 outside; the centre gives -34 - 8 = -42.
    const double dx = std::abs(x) - halfWidth + rounding, dy = std::abs(y) - halfHeight + rounding;
    return Length(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - rounding;
}

/// The colour of a garment at one place, built up detail by detail.
class ClothPainter {
public:
    ClothPainter(const Garment& garment, const Pattern& pattern, const BodyShape& shape, const FigureBrick& brick)
        : _garment(garment), _pattern(pattern), _shape(shape), _cloth(brick.color), _trim(brick.trim) {}

    // Later layers cover earlier ones: the parts of the cut, then the edging and its seam, then
    // the splashes. `_p` and `_color` carry the current place through the Paint methods, so each
    // call has to set both first. Splashes get the anchor as it is, not mirrored, so that the two
    // sides differ.
    FigureColor operator()(const ZYRMathVector& anchor) {
        _p = OnLeft(anchor);
        _color = _cloth;
        if (_garment.cut == Cut::Top) PaintTop(anchor.y > 0);
        if (_garment.cut == Cut::Bottom) PaintBottom();
        if (_garment.cut == Cut::Shoes) PaintShoe();
        const double fromEdge = _pattern.Inside(_p);
        if (Has(Edging)) Fill(fromEdge - 16, _trim);
        if (_garment.cut != Cut::Shoes) Seam(fromEdge - 17, 0.6);
        if (Has(Splashes)) PaintSplashes(anchor);
        return _color;
    }

private:
    /// About the size of a pixel, in millimetres.
    static constexpr double kSoftness = 1.8;

    bool Has(Detail detail) const { return (_garment.details & detail) != 0; }

    // Distances are negative inside a shape. The colour blends over about a pixel at the border,
    // so that edges do not look jagged.
    void Fill(double distance, const FigureColor& color) {
        if (distance < kSoftness) _color = Mix(_color, color, Coverage(distance, kSoftness));
    }
    void Shade(double amount) { _color = _color * (1 - amount); }
    // A thin dark line where the distance is zero, on both sides of it; it takes at most 0.22 of
    // the light at full strength.
    void Seam(double distance, double strength = 1) { Shade(0.22 * strength * Bell(distance / kSoftness)); }

    /// The light and shade of soft folds that run along `along`.
    void Creases(double across, double along, double depth) {
        // The noise is stretched five times as far along the fold as across it. Values under 0.45
        // give a negative shade, which lightens, so folds have a bright side too. A looseness of
        // 0, as for leggings, leaves the cloth smooth.
        if (depth > 0.02) Shade(0.2 * depth * _garment.looseness * (Noise(across / 15, along / 75) - 0.45));
    }

    void Panel(double distance, const FigureColor& color) {
        Fill(distance, color);
        Seam(distance);
    }
    // A band 44 wide, centred where the distance is zero.
    void Reflector(double distance) { Panel(std::abs(distance) - 22, _trim); }

    void Pocket(double across, double up, double halfWidth, double halfHeight) {
        const double outside = FromRectangle(across, up, halfWidth, halfHeight);
        // Slightly darker than the colour already there, not than the cloth, so a pocket on a bib
        // takes the bib's colour.
        Panel(outside, _color * 0.96);
        if (outside < 0) Seam(up - halfHeight + 24);
    }

    // `_p` is mirrored, so `left` is the one sign of which side is being painted; it is needed for
    // a pocket on one breast alone.
    void PaintTop(bool left) {
        const ZYRMathVector shoulder = _shape.Joint(JointId::UpperArm);
        const double belowShoulder = shoulder.z - _p.z, aboveHem = _pattern.AboveHem(_p);
        // Positive on the sleeve, negative on the trunk. The seam moves out by a quarter of the
        // height above the shoulder. From 100 under the shoulder down the fixed -100 counts the
        // place as trunk, whatever its y.
        const double intoSleeve =
            belowShoulder < 100 ? _p.y - shoulder.y - 4 - 0.25 * std::max(-belowShoulder, 0.0) : -100;
        const bool front = _p.x > 0 && intoSleeve < 0;

        // Stripes 14 wide repeat every 44, by height on the trunk and by distance from the
        // shoulder on the sleeve. std::remainder gives the signed distance to the nearest
        // multiple: 45 becomes 1, then -6, and is painted. The gaps in the condition leave the
        // cloth around the shoulder seam plain.
        if (Has(Stripes) && (intoSleeve > 25 || (intoSleeve < 0 && belowShoulder > 22)))
            Fill(std::abs(std::remainder(intoSleeve > 0 ? _p.y - shoulder.y : belowShoulder, 44)) - 7, _trim);
        // The greater of two distances is negative only where both are: on the trunk, and no lower
        // than 30 under the shoulder.
        if (Has(Patches)) Panel(std::max(belowShoulder - 30, intoSleeve), _trim);
        if (Has(Reflectors)) {
            // The upright bands come first, so that the level ones lie over their lower ends.
            if (intoSleeve < 0 && aboveHem > 235) Reflector(_p.y - 92);
            for (const double height : {115, 235}) Reflector(aboveHem - height);
            Reflector(_p.y - _shape.AlongLimb(JointId::UpperArm, 0.62).y);
            Reflector(_p.y - _shape.AlongLimb(JointId::UpperArm, 1.5).y);
        }
        // Without a zip only the left breast has a pocket; with one, both have.
        if (Has(Pockets) && front && (left || Has(Zip))) Pocket(_p.y - 82, belowShoulder - 108, 42, 48);
        // Mirroring turns the single seam at 13 into both edges of a strip 26 wide. Buttons of
        // radius 5 sit on the middle line every 82, counted from 50 above the hem.
        if (Has(Buttons) && front) {
            Seam(_p.y - 13, 0.7);
            Panel(Length(_p.y, std::remainder(aboveHem - 50, 82)) - 5, _trim);
        }
        if (Has(Zip) && front) Panel(_p.y - 4, Mix(_cloth, {0.2F, 0.2F, 0.2F}, 0.6));
        if (Has(Belt)) Panel(std::abs(aboveHem - 125) - 17, _trim);
        // Comes after the other details of the top, so that the bib hides what it is worn over.
        if (Has(Bib)) PaintBib(belowShoulder, aboveHem);
        Seam(intoSleeve, 0.6);
        const double elbow = _shape.joints[JointId::Forearm].y;
        if (intoSleeve > 0)
            Creases(_p.y + 0.4 * _p.z, _p.x, Bell((_p.y - elbow) / 70) + Bell((_p.y - elbow - 210) / 50));
        else
            Creases(_p.z - 0.35 * _p.y, _p.x + _p.y, 0.8 * Bell((aboveHem - 130) / 110) * SmoothStep(30, 130, _p.y));
    }

    // The bib starts 75 under the shoulder in front and 170 behind, and widens downwards: 100
    // under its upper edge in front it is 120 wide to each side instead of 104.
    void PaintBib(double belowShoulder, double aboveHem) {
        const bool front = _p.x > -15;
        const double top = front ? 75 : 170;
        const double bib =
            FromRectangle(_p.y, belowShoulder - top - 300, (front ? 104 : 80) + 0.16 * (belowShoulder - top), 300);
        // Straps are 34 wide. Behind, they draw together on the way down: 140 under the shoulder
        // their middle has moved from 92 to 52.
        const double strap = std::abs(_p.y - (front ? 92 : 92 - 0.2 * std::max(belowShoulder + 60, 0.0))) - 17;
        // The smallest distance joins the shapes: bib, straps, and everything lower than 165 above
        // the hem become one panel without seams between them.
        Panel(std::min({bib, strap, aboveHem - 165}), _trim);
        if (!front) return;
        Pocket(_p.y, belowShoulder - top - 95, 58, 46);
        Panel(Length(_p.y - 90, belowShoulder - top - 16) - 8, {0.72F, 0.70F, 0.64F});
    }

    void PaintBottom() {
        const double belowHem = -_pattern.AboveHem(_p);
        const ZYRMathVector knee = _shape.Joint(JointId::Calf);
        Seam(_p.x + 6, 0.7);
        Creases(_p.z + 0.3 * _p.y, _p.x + _p.y,
                0.7 * Bell((_p.z - knee.z) / 90) + Bell((_p.z - 130) / 90) + Bell((belowHem - 80) / 60));
        // The middle seam stops 95 under the hem of a top, so it does not run on down the legs.
        if (belowHem < 95) Seam(_p.y);
        if (Has(Pockets) && _p.x < -40) Pocket(_p.y - 82, belowHem - 35, 48, 55);
        if (Has(Patches) && _p.x > 0) Panel(FromRectangle(_p.y - knee.y, _p.z - knee.z, 44, 85, 18), _trim);
        if (Has(Reflectors))
            for (const double below : {120, 220}) Reflector(knee.z - _p.z - below);
    }

    void PaintShoe() {
        // Shoes are painted in the foot's own frame, so that toe caps, laces and soles follow the
        // foot however it stands on the body.
        const ZYRMathVector p = _shape.foot.FromBody(_p);
        if (Has(Patches)) Panel(150 - p.x, _cloth * 0.72);
        if (Has(Stripes) && p.z < 52) Fill(std::abs(p.x - 62 + 0.9 * (p.z - 30)) - 9, _trim);
        if (Has(Laces) && p.z > 36 && p.x > 25 && p.x < 118) {
            Panel(std::abs(p.y) - 17, _cloth * 0.85);
            Fill(std::max(std::abs(p.y) - 15, std::abs(std::remainder(p.x, 17)) - 2.5), _trim);
        }
        // The sole comes last and covers the lower ends of the stripes and of the toe cap.
        Panel(p.z - (_garment.length > 2 ? 7 : 14), _trim);
    }

    void PaintSplashes(const ZYRMathVector& anchor) {
        constexpr FigureColor kPaints[] = {{0.85F, 0.25F, 0.2F}, {0.18F, 0.45F, 0.8F}, {0.96F, 0.76F, 0.18F}};
        // Noise bends the places so that the spots get ragged outlines. Height counts for only
        // 0.6, which draws the spots out downwards, like runs of paint.
        const ZYRMathVector smeared(anchor.x, anchor.y + 22 * Noise(anchor.z / 12, anchor.y / 30),
                                    0.6 * anchor.z + 16 * Noise(anchor.y / 8, anchor.x / 8));
        for (int i = 0; i < 3; ++i) _color = Mix(_color, kPaints[i], Spots(smeared / (84 + 11 * i), 0.26, i));
    }

    const Garment& _garment;
    const Pattern& _pattern;
    const BodyShape& _shape;
    const FigureColor _cloth, _trim;
    ZYRMathVector _p;
    FigureColor _color;
};

/// Cloth under tension bridges the hollows of the body, and keeps its swellings.
void Stretch(Surface& cloth, const PointTest& free) {
    constexpr int kPasses = 24;
    // Chosen once, so `free` must not depend on positions, which change with each pass. The
    // pointers hold because only points are altered, not the list of triangles.
    std::vector<const Triangle*> moving;
    for (const Triangle& triangle : cloth.triangles)
        if (std::ranges::any_of(triangle, [&](const Corner& corner) { return free(cloth.points[corner.point]); }))
            moving.push_back(&triangle);
    for (int pass = 0; pass < kPasses; ++pass) {
        // Every lift is measured before any point moves, so the result does not depend on the
        // order of the points.
        std::vector<double> lift(cloth.points.size()), count(cloth.points.size());
        for (const Triangle* triangle : moving) {
            for (int i = 0; i < 3; ++i) {
                const int at = (*triangle)[i].point;
                const SurfacePoint& point = cloth.points[at];
                // How far the next corner stands above this point's tangent plane. In a closed
                // mesh each edge is run once in either direction, so looking only at the next
                // corner still counts every neighbour once.
                lift[at] += Dot(cloth.points[(*triangle)[(i + 1) % 3].point].position - point.position, point.normal);
                ++count[at];
            }
        }
        // Only outward moves are made, which fills hollows and leaves swellings alone. Lifts of 5,
        // -1 and 2 add up to 6 and move the point by 0.8 * 6 / 3 = 1.6. A positive lift also means
        // that the count is not zero. `free` is asked again because a moving triangle may have
        // fixed corners.
        for (std::size_t i = 0; i < lift.size(); ++i)
            if (SurfacePoint& point = cloth.points[i]; lift[i] > 0 && free(point))
                point.position += point.normal * (0.8 * lift[i] / count[i]);
    }
    ComputeNormals(cloth);
}

/// Scales the part of the body's atlas that a garment uses to the whole texture, and gives that texture's size.
std::pair<int, int> FillTexture(Surface& garment) {
    // One scale for all garments keeps their detail equally fine: a piece that takes half the
    // atlas's width gets 550 pixels. The margin of 0.004 on each side comes to about 4 pixels.
    constexpr double kPixelsAcrossAtlas = 1100;
    constexpr float kMargin = 0.004F;
    ZYRMathPoint2Df low(1, 1), high;
    for (const Triangle& triangle : garment.triangles) {
        for (const auto& [point, uv] : triangle) {
            low = {std::min(low.x, uv.x - kMargin), std::min(low.y, uv.y - kMargin)};
            high = {std::max(high.x, uv.x + kMargin), std::max(high.y, uv.y + kMargin)};
        }
    }
    const ZYRMathPoint2Df size = high - low;
    for (Triangle& triangle : garment.triangles)
        for (auto& [point, uv] : triangle) uv = {(uv.x - low.x) / size.x, (uv.y - low.y) / size.y};
    return {int(size.x * kPixelsAcrossAtlas), int(size.y * kPixelsAcrossAtlas)};
}

/// The place `lift` above the garment that is nearest to `p`.
ZYRMathVector LaidOn(const Surface& garment, const ZYRMathVector& p, double lift) {
    ZYRMathVector sum;
    double total = 0;
    for (const SurfacePoint& point : garment.points) {
        const double weight = Bell((point.position - p).Norm() / 16);
        // Moves `p` along this point's normal until it is `lift` above the point's tangent plane;
        // the mean of these, weighted by nearness, is smooth across triangles. A negative lift
        // ends under the cloth. With no point near enough to count, `p` comes back unchanged.
        sum += (p + point.normal * (lift - Dot(p - point.position, point.normal))) * weight;
        total += weight;
    }
    return total > 0 ? sum / total : p;
}

/// A turned-down collar that stands on the neckline, with two points in front.
Surface MakeCollar(const Surface& garment, const Pattern& pattern, const BodyShape& shape) {
    // Needs cloth that is already clipped, so that the neckline is an open edge, and whose texture
    // places are already scaled, since the collar borrows one of them.
    const ZYRMathVector neck = shape.Joint(JointId::Neck);
    std::map<double, Corner> neckline;
    for (const auto& [corner, next] : BoundaryEdges(garment)) {
        const ZYRMathVector& p = garment.points[corner.point].anchor;
        // Hem and cuffs are open edges too; only those on the neckline itself pass.
        if (pattern.BelowNeckline(OnLeft(p)) > 1) continue;
        // Angles run from the front, and each corner is stored a turn earlier and later as well. A
        // corner at 3.0 also stands at about -3.28, so an angle of -3.1 still has a neighbour on
        // both sides to blend between.
        for (const double turn : {-ZYR2PI, 0.0, ZYR2PI}) neckline[std::atan2(p.y, p.x - neck.x) + turn] = corner;
    }
    Surface shoulders;
    // LaidOn visits every point it is given, so it gets just the cloth that a collar can reach.
    std::ranges::copy_if(garment.points, std::back_inserter(shoulders.points),
                         [&](const SurfacePoint& point) { return (point.position - neck).Norm() < 190; });

    const auto onNeckline = [&](double angle) {
        const auto after = neckline.upper_bound(angle), before = std::prev(after);
        return Mix(garment.points[before->second.point], garment.points[after->second.point],
                   (angle - before->first) / (after->first - before->first));
    };
    // The columns crowd towards the front, where the points are.
    const auto angleAt = [](double across) {
        // Three quarters of the way across gives about 65 degrees instead of an even 90.
        return ZYRPI * (2 * across - 1) * Mix(0.45, 1, std::abs(2 * across - 1));
    };
    // The profile below has kRows + 1 places, one for each ring from the neckline to the tucked
    // edge, so the two have to change together.
    constexpr int kColumns = 56, kRows = 5;
    Surface collar = Tube(kColumns, kRows, [&](double across, double along) {
        const double angle = angleAt(across), degrees = ToDegrees(std::abs(angle));
        const SurfacePoint base = onNeckline(angle);
        const ZYRMathVector out{std::cos(angle), std::sin(angle), 0};
        const double stand = Curve({{0, 0}, {30, 11}, {70, 20}, {180, 22}}, degrees);
        // The fall grows from 1 at the middle to 44 at 26 degrees, where the other branch takes
        // over at about 35; that sudden step makes the collar's point.
        const double fall = degrees < 26 ? Mix(1, 44, degrees / 26) : Mix(44, 17, SmoothStep(-10, 85, degrees));
        const ZYRMathVector top = base.position + ZYRMathK * stand - out * (0.12 * stand);
        // Outwards and down, without the part along the normal, so that the fall follows the slope
        // of the shoulder.
        const ZYRMathVector down = Reject(out - ZYRMathK, base.normal).Normalized();
        const ZYRMathVector edge = LaidOn(shoulders, base.position + down * fall, 5);
        // Up inside the neck, over the top, down the outside to the edge, and back underneath,
        // where the last ring sinks 2 into the garment so that no gap shows.
        const ZYRMathVector profile[] = {
            base.anchor - out * 3,           top - out * 3, top + out * 2 + ZYRMathK,
            Lerp(top, edge, 0.85) + out * 3, edge,          LaidOn(shoulders, edge - down * 3, -2)};
        return profile[std::lround(along * kRows)];
    });
    // Points lie ring by ring, so the remainder gives the column. BindToBody weighs a point by its
    // anchor and regions; taking both from the neckline makes the whole column move with the cloth
    // it stands on.
    for (std::size_t i = 0; i < collar.points.size(); ++i) {
        const SurfacePoint base = onNeckline(angleAt(double(i % kColumns) / kColumns));
        collar.points[i].anchor = base.anchor;
        collar.points[i].regions = base.regions;
    }
    // The whole collar shows a single place of the texture, at the back of the neck. The copies a
    // turn later make sure that there is an entry at or beyond that angle.
    for (Triangle& triangle : collar.triangles)
        for (Corner& corner : triangle) corner.uv = neckline.lower_bound(ZYRPI)->second.uv;
    return collar;
}

}  // namespace

// The drape has to keep the body's order of points, as Make pairs the two by index. Only the trunk
// above the crotch is stretched; arms, neck and legs keep the draped shape.
Tailor::Tailor(const BodyShape& shape, const Surface& body) : _shape(shape), _body(body) {
    const BodyShape draped = shape.Draped();
    _drape = SmoothBody(draped);
    Sculpt(_drape, draped);
    const double crotch = shape.joints[JointId::Thigh].z - 70;
    Stretch(_drape, [&](const SurfacePoint& point) {
        return point.anchor.z > crotch && point.regions[Regions::Arm] < 0.9 && point.regions[Regions::Neck] < 0.1;
    });
}

bool Tailor::Offers(std::string_view set, std::string_view style) {
    return FindGarment(set, style) != nullptr;
}

// In the order of the table. Either hand's set gives the same glove styles, and an unknown set
// gives an empty list.
std::vector<std::string> Tailor::Styles(std::string_view set) {
    std::vector<std::string> styles;
    for (const Garment& garment : kGarments)
        if (IsOfSet(garment.cut, set)) styles.emplace_back(garment.style);
    return styles;
}

std::optional<BrickModel> Tailor::Make(const FigureBrick& brick) const {
    const Garment* garment = FindGarment(brick.set, brick.style);
    if (!garment) return std::nullopt;
    const Pattern pattern(*garment, _shape);
    BrickModel model;
    model.layer = int(garment->thickness * 10);
    // A glove dresses its own hand alone; the left side is that of positive y.
    const double side = brick.set == kLeftGloves ? 1 : brick.set == kRightGloves ? -1 : 0;
    // Captures copies, so the test works after Make has returned. For a right glove a point at y =
    // -500 gives +500 and leaves the pattern to decide, while one at +500 gives -500 and is never
    // covered.
    model.cover = [pattern, side](const SurfacePoint& point) {
        const double inside = pattern.Inside(OnLeft(point.anchor));
        return side == 0 ? inside : std::min(inside, side * point.anchor.y);
    };

    Surface& cloth = model.surface = _body;
    for (std::size_t i = 0; i < cloth.points.size(); ++i) {
        SurfacePoint& point = cloth.points[i];
        // A short shoe fits closely round the ankle, and so stays inside a trouser leg.
        const bool shortShoe = garment->cut == Cut::Shoes && garment->length > 1.5;
        // Such a shoe is as loose as its row says up to 40 above the floor, and follows the skin
        // from 75 up. Wellingtons, with a length of 1.28, stay loose to the top.
        const double looseness = garment->looseness * (shortShoe ? SmoothStep(75, 40, point.anchor.z) : 1);
        const SurfacePoint loose = Mix(point, _drape.points[i], looseness);
        // Cloth lies closer at the neck, and soles stay on the floor.
        const double thickness =
            garment->thickness * Mix(0.45, 1, SmoothStep(0, 70, pattern.BelowNeckline(OnLeft(point.anchor))));
        // At the neckline 0.45 of the thickness is left, so 7 becomes 3.15; the full value returns
        // 70 further down.
        point.position = loose.position + loose.normal * thickness;
        point.position.z = std::max(point.position.z, 0.0);
        point.normal = loose.normal;
    }
    // The cover reads anchors, which the loop above left alone, so loose or thick cloth is cut at
    // the same place on the body as tight cloth.
    Clip(cloth, model.cover);

    // Has to follow the clipping, so that only cloth that is left claims texture, and come before
    // the painting, which uses the new places.
    const auto [width, height] = FillTexture(cloth);
    model.material = {PaintSurface(width, height, brick.color, cloth, ClothPainter(*garment, pattern, _shape, brick)),
                      float(garment->gloss)};
    // Made before AddHem, while the neckline is still the edge that Clip left, and appended after
    // it, so that the collar gets no hem.
    const Surface collar = garment->neck == Neck::Collar ? MakeCollar(cloth, pattern, _shape) : Surface();
    AddHem(cloth);
    cloth.Append(collar);
    return model;
}
