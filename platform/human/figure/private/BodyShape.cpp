#include "human/figure/private/BodyShape.h"

#include <numbers>
#include <optional>

#include "core/Files.h"
#include "core/Text.h"
#include "human/figure/FigureRecipe.h"
#include "human/figure/private/Curves.h"
#include "human/figure/private/Face.h"

namespace {

using Sections = std::map<std::string, BodyShape::Rows, std::less<>>;

constexpr std::string_view kMorphPrefix = "morph.";

using Survey = std::array<BodyMeasures, 3>;

struct Library {
    Sections sections;
    Survey man, woman;
};

std::optional<BodyShape::Row> ParseRow(std::string_view text) {
    BodyShape::Row row{};
    for (double& number : row) number = ConsumeDouble(text).value_or(0);
    return trim(text).empty() ? std::optional(row) : std::nullopt;
}

std::optional<Sections> ParseSections(std::string_view text) {
    Sections sections;
    BodyShape::Rows* section = nullptr;
    for (std::string_view line : SplitLines(text)) {
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            section = &sections[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!section || equals == line.npos) return std::nullopt;
        const std::optional<BodyShape::Row> row = ParseRow(line.substr(equals + 1));
        if (!row) return std::nullopt;
        (*section)[std::string(trim(line.substr(0, equals)))] = *row;
    }
    return sections;
}

/// The cage is stitched for these numbers of rings.
bool HasAllRings(const BodyShape::Rows& rows) {
    constexpr std::pair<std::string_view, std::size_t> kRingCounts[] = {{"trunk.", 10}, {"head.", 9}, {"ear.", 4},
                                                                        {"arm.", 8},    {"palm.", 4}, {"finger.", 5},
                                                                        {"leg.", 8},    {"foot.", 6}};
    BodyShape shape;
    shape.rows = rows;
    return std::ranges::all_of(kRingCounts,
                               [&](auto rings) { return shape.RowsOf(rings.first).size() == rings.second; });
}

std::optional<Survey> ReadSurvey(bool female) {
    Survey survey;
    for (const Percentile percentile : {Percentile::Fifth, Percentile::Median, Percentile::NinetyFifth}) {
        const std::optional<BodyMeasures> measures = SurveyMeasures(female, percentile);
        if (!measures) return std::nullopt;
        survey[std::size_t(percentile)] = *measures;
    }
    return survey;
}

std::optional<Library> ReadLibrary() {
    std::optional<Sections> sections = ParseSections(ReadEntireFile(ResourcePath(kBodyShapesFile)).value_or(""));
    const std::optional<Survey> man = ReadSurvey(false), woman = ReadSurvey(true);
    if (!sections || !man || !woman || !sections->contains("drape") || !sections->contains("drape.woman"))
        return std::nullopt;
    const BodyShape::Rows& common = (*sections)["man"];
    (*sections)["woman"].insert(common.begin(), common.end());
    if (!HasAllRings(common)) return std::nullopt;
    return Library{std::move(*sections), *man, *woman};
}

const std::optional<Library>& TheLibrary() {
    static const std::optional<Library> library = ReadLibrary();
    return library;
}

void AddRows(BodyShape::Rows& rows, const BodyShape::Rows& added, double weight) {
    for (auto& [name, row] : rows)
        if (const auto found = added.find(name); found != added.end())
            for (std::size_t i = 0; i < row.size(); ++i) row[i] += found->second[i] * weight;
}

/// The length round an ellipse of this breadth and depth (Ramanujan's second approximation).
double EllipseLength(double breadth, double depth) {
    const double a = breadth / 2, b = depth / 2, h = Square((a - b) / (a + b));
    return std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

/// The length round a section of the trunk's proportions (1.4 times as broad as deep) of a squareness, 2 being an
/// ellipse, over that of the ellipse.
double SuperellipseLength(double squareness) {
    constexpr int kSteps = 32;
    constexpr double kBreadth = 1.4;
    const auto at = [&](int step) {
        const double angle = std::numbers::pi / 2 * step / kSteps;
        return std::pair(kBreadth * std::pow(std::cos(angle), 2 / squareness),
                         std::pow(std::sin(angle), 2 / squareness));
    };
    double length = 0;
    for (int step = 1; step <= kSteps; ++step) {
        const auto [x0, y0] = at(step - 1);
        const auto [x1, y1] = at(step);
        length += Length(x1 - x0, y1 - y0);
    }
    return 4 * length / EllipseLength(2 * kBreadth, 2);
}

/// The squareness near `squareness` of a section whose length is `length` times its ellipse's, by Newton's method: the
/// length grows smoothly with the squareness.
double SquarenessOfLength(double length, double squareness) {
    constexpr int kSteps = 3;
    constexpr double kStep = 0.01;
    for (int step = 0; step < kSteps; ++step) {
        const double slope =
            (SuperellipseLength(squareness + kStep) - SuperellipseLength(squareness - kStep)) / (2 * kStep);
        squareness += (length - SuperellipseLength(squareness)) / slope;
    }
    return squareness;
}

/// The measures that follow the body's bulk, and so its mass percentile; all others follow its stature's.
constexpr double BodyMeasures::*kBulk[] = {
    &BodyMeasures::mass,          &BodyMeasures::chestBreadth, &BodyMeasures::chestDepth,   &BodyMeasures::waistBreadth,
    &BodyMeasures::waistDepth,    &BodyMeasures::hipBreadth,   &BodyMeasures::buttockDepth, &BodyMeasures::neckGirth,
    &BodyMeasures::upperArmGirth, &BodyMeasures::wristGirth,   &BodyMeasures::thighGirth,   &BodyMeasures::calfGirth,
    &BodyMeasures::ankleGirth,    &BodyMeasures::chestGirth,   &BodyMeasures::waistGirth,   &BodyMeasures::buttockGirth,
};

/// How closely the limbs' girths go with the mass, as the survey's correlations give it (0.7 to 0.9). Someone at the
/// 95th percentile of mass is not at the 95th percentile of every girth: a body that was would weigh some 8 % more.
/// The trunk's breadths and depths go with it as closely as the mass goes with itself.
constexpr double kLimbCorrelation = 0.77;

constexpr double BodyMeasures::*kLimbGirths[] = {&BodyMeasures::neckGirth,  &BodyMeasures::upperArmGirth,
                                                 &BodyMeasures::wristGirth, &BodyMeasures::thighGirth,
                                                 &BodyMeasures::calfGirth,  &BodyMeasures::ankleGirth};

/// The segments of the arm go with the stature less closely than its heights do. Someone at the 95th percentile of
/// stature is not at the 95th percentile of his upper arm's and forearm's lengths, and a figure that was would hold
/// its wrists 3 to 4 % too low and reach further: the survey's lengths of the arm add up to more than its
/// heights of the acromion and the wrist leave between them.
constexpr double kArmCorrelation = 0.9;

constexpr double BodyMeasures::*kArmLengths[] = {&BodyMeasures::upperArmLength, &BodyMeasures::forearmLength};

/// The standard normal score of a percentile in (0, 100).
double ScoreOf(double percentile) {
    constexpr int kBisections = 60;
    double low = -6, high = 6;
    for (int i = 0; i < kBisections; ++i) {
        const double middle = (low + high) / 2;
        (std::erfc(-middle / std::sqrt(2.0)) * 50 < percentile ? low : high) = middle;
    }
    return (low + high) / 2;
}

/// The survey gives the 5th, 50th and 95th percentiles, at these scores.
const double kFifthScore = ScoreOf(5);

/// A measure at a normal score: the parabola through its three percentiles, which keeps the skew of masses and
/// girths (the heavy are further from the median than the light).
double AtScore(const std::array<BodyMeasures, 3>& survey, double BodyMeasures::*measure, double score) {
    const double low = survey[0].*measure, median = survey[1].*measure, high = survey[2].*measure;
    const double t = score / -kFifthScore;
    return median + t * (high - low) / 2 + t * t * (high + low - 2 * median) / 2;
}

struct Scores {
    double stature = 0, mass = 0;
    /// The score of the waist, when it keeps its own while the rest of the bulk gives way to a bound on the mass.
    std::optional<double> waist;
};

constexpr double BodyMeasures::*kWaist[] = {&BodyMeasures::waistBreadth, &BodyMeasures::waistDepth,
                                            &BodyMeasures::waistGirth};

/// The people of one gender: their lengths at the stature's score and their bulk at the mass's.
BodyMeasures PersonAt(const std::array<BodyMeasures, 3>& survey, const Scores& scores) {
    BodyMeasures person;
    for (const BodyMeasure& row : BodyMeasureTable()) person.*row.field = AtScore(survey, row.field, scores.stature);
    for (double BodyMeasures::*measure : kArmLengths)
        person.*measure = AtScore(survey, measure, kArmCorrelation * scores.stature);
    for (double BodyMeasures::*measure : kBulk) {
        const bool limb = std::ranges::find(kLimbGirths, measure) != std::end(kLimbGirths);
        const bool waist = scores.waist && std::ranges::find(kWaist, measure) != std::end(kWaist);
        const double score = waist ? *scores.waist : scores.mass;
        person.*measure = AtScore(survey, measure, limb ? kLimbCorrelation * score : score);
    }
    return person;
}

BodyMeasures MixMeasures(const BodyMeasures& man, const BodyMeasures& woman, double gender) {
    BodyMeasures mixed;
    for (const BodyMeasure& row : BodyMeasureTable()) mixed.*row.field = Mix(man.*row.field, woman.*row.field, gender);
    return mixed;
}

/// The joints of a body, whose shoulders and hips are framed by the shapes' first row.
RestPositions JointsOf(BodyMeasures body, const BodyShape::Row& frame) {
    body.shoulderBreadth += frame[0];
    body.hipBreadth += frame[1];
    return ComputeRestPositions(body);
}

/// Carries the rows, which are modelled on the median body of the gender, over to a body of other measures. Heights
/// move with the landmarks between which they lie; the trunk's sections take the breadths and depths of the chest,
/// the waist and the hips at their levels, and the limbs' sections their girths along them. The head, the hands and
/// the feet are placed and scaled by their frames, and keep their rows.
class RowFitter {
public:
    RowFitter(const BodyMeasures& median, const BodyMeasures& body, const BodyShape::Row& frame)
        : _median(median), _body(body), _from(JointsOf(median, frame)), _to(JointsOf(body, frame)) {}

    void Fit(BodyShape::Rows& rows) const {
        std::vector<double> trunkLevels;
        for (const auto& [name, row] : rows)
            if (name.starts_with("trunk.")) trunkLevels.push_back(row[4]);
        std::size_t ring = 0;
        for (auto& [name, row] : rows) {
            if (name.starts_with("trunk.")) FitTrunk(row, trunkLevels, ring++);
            if (name.starts_with("bump.")) FitBump(name, row);
            if (name.starts_with("arm.")) FitLimb(row, ArmBulk(row[0]));
            if (name.starts_with("leg.")) FitLimb(row, LegBulk(row[0]));
        }
    }

private:
    double Ratio(double BodyMeasures::*measure) const { return _body.*measure / (_median.*measure); }

    /// From a height on the median body to the same place on this one.
    double Height(double z) const {
        const BodyMeasures &a = _median, &b = _body;
        const std::array<Knot, 7> landmarks{{{0, 0},
                                             {a.ankleHeight, b.ankleHeight},
                                             {a.kneeHeight, b.kneeHeight},
                                             {a.hipHeight, b.hipHeight},
                                             {a.waistHeight, b.waistHeight},
                                             {a.shoulderHeight, b.shoulderHeight},
                                             {a.stature, b.stature}}};
        std::size_t i = 1;
        while (i + 1 < landmarks.size() && landmarks[i].x < z) ++i;
        const Knot &low = landmarks[i - 1], &high = landmarks[i];
        return Mix(low.y, high.y, (z - low.x) / (high.x - low.x));
    }
    double Stretch(double z) const { return (Height(z + 1) - Height(z - 1)) / 2; }

    /// The breadth and depth of the trunk at a height of the median body, as shares of the median's.
    std::pair<double, double> TrunkBulk(double z) const {
        const double hips = _median.hipHeight, waist = _median.waistHeight, s = _median.stature;
        const double chest = 0.72 * s, neck = _median.shoulderHeight + 0.05 * s;
        const double neckRatio = Ratio(&BodyMeasures::neckGirth);
        const double shoulders = _median.shoulderHeight;
        const double chestBreadth = Ratio(&BodyMeasures::chestBreadth), chestDepth = Ratio(&BodyMeasures::chestDepth);
        // The seat, whose depth is the buttocks', lies between the hips and the navel; the belly grows as the waist
        // does from the navel to the ribs.
        const double seat = Mix(hips, waist, 0.55), buttocks = Ratio(&BodyMeasures::buttockDepth);
        const double belly = Mix(waist, chest, 0.4);
        const double breadth = Curve({{hips, Ratio(&BodyMeasures::hipBreadth)},
                                      {waist, Ratio(&BodyMeasures::waistBreadth)},
                                      {belly, Ratio(&BodyMeasures::waistBreadth)},
                                      {chest, chestBreadth},
                                      {shoulders, chestBreadth},
                                      {neck, neckRatio}},
                                     z);
        const double depth = Curve({{hips, buttocks},
                                    {seat, buttocks},
                                    {waist, Ratio(&BodyMeasures::waistDepth)},
                                    {belly, Ratio(&BodyMeasures::waistDepth)},
                                    {chest, chestDepth},
                                    {shoulders, chestDepth},
                                    {neck, neckRatio}},
                                   z);
        return {breadth, depth};
    }

    double ArmBulk(double along) const {
        const double upper = Ratio(&BodyMeasures::upperArmGirth), wrist = Ratio(&BodyMeasures::wristGirth);
        return Curve({{0.58, upper}, {1.3, Mix(upper, wrist, 0.5)}, {1.96, wrist}}, along);
    }
    double LegBulk(double along) const {
        return Curve({{0.26, Ratio(&BodyMeasures::thighGirth)},
                      {1.32, Ratio(&BodyMeasures::calfGirth)},
                      {1.86, Ratio(&BodyMeasures::ankleGirth)}},
                     along);
    }

    /// The smooth skin lies within its cage, each ring drawn in by the two beside it. The waist is measured at the
    /// navel's ring, between the seat's and the belly's of other bulks, so that ring is given its own bulk and the
    /// difference, as the skin at the navel comes to have the waist's.
    std::pair<double, double> RingBulk(const std::vector<double>& levels, std::size_t ring) const {
        const auto [breadth, depth] = TrunkBulk(levels[ring]);
        const auto nearest =
            std::ranges::min_element(levels, {}, [&](double level) { return std::abs(level - _median.waistHeight); });
        if (ring == 0 || ring + 1 == levels.size() || ring != std::size_t(nearest - levels.begin()))
            return {breadth, depth};
        const auto [breadthBelow, depthBelow] = TrunkBulk(levels[ring - 1]);
        const auto [breadthAbove, depthAbove] = TrunkBulk(levels[ring + 1]);
        return {breadth + (breadth - (breadthBelow + breadthAbove) / 2) / 2,
                depth + (depth - (depthBelow + depthAbove) / 2) / 2};
    }

    void FitTrunk(BodyShape::Row& row, const std::vector<double>& levels, std::size_t ring) const {
        auto& [frontX, frontZ, sideX, sideY, sideZ, backX, backZ, frontSquareness, backSquareness] = row;
        const auto [breadth, depth] = RingBulk(levels, ring);
        for (double* x : {&frontX, &sideX, &backX}) *x *= depth;
        sideY *= breadth;
        const double rounder = TrunkRoundness(sideZ);
        if (rounder != 1)
            for (double* squareness : {&frontSquareness, &backSquareness})
                *squareness = SquarenessOfLength(SuperellipseLength(*squareness) * rounder, *squareness);
        for (double* z : {&frontZ, &sideZ, &backZ}) *z = Height(*z);
    }

    /// The length round the trunk's section at a height over that of the ellipse of its breadth and depth, as a share
    /// of the median's: the survey's lean have squarer waists and seats than its median, and its heavy rounder ones.
    double TrunkRoundness(double z) const {
        const auto share = [&](double BodyMeasures::*girth, double BodyMeasures::*breadth,
                               double BodyMeasures::*depth) {
            const auto ofEllipse = [&](const BodyMeasures& m) {
                return m.*girth / EllipseLength(m.*breadth, m.*depth);
            };
            return ofEllipse(_body) / ofEllipse(_median);
        };
        const double hips = _median.hipHeight, waist = _median.waistHeight, s = _median.stature;
        const double seat = Mix(hips, waist, 0.55), belly = Mix(waist, 0.72 * s, 0.4), chest = 0.72 * s;
        const double seatShare =
            share(&BodyMeasures::buttockGirth, &BodyMeasures::hipBreadth, &BodyMeasures::buttockDepth);
        const double waistShare =
            share(&BodyMeasures::waistGirth, &BodyMeasures::waistBreadth, &BodyMeasures::waistDepth);
        const double chestShare =
            share(&BodyMeasures::chestGirth, &BodyMeasures::chestBreadth, &BodyMeasures::chestDepth);
        return Curve({{hips, seatShare},
                      {seat, seatShare},
                      {waist, waistShare},
                      {belly, waistShare},
                      {chest, chestShare},
                      {_median.shoulderHeight, chestShare},
                      {_median.shoulderHeight + 0.05 * s, 1}},
                     z);
    }

    void FitBump(std::string_view name, BodyShape::Row& row) const {
        using namespace JointId;
        auto& [x, y, z, reachX, reachY, reachZ, byX, byY, byZ] = row;
        if (name == "bump.acromion") {
            // On the tip of the shoulder, half the shoulders' breadth out.
            y += (_body.shoulderBreadth - _median.shoulderBreadth) / 2;
            z = Height(z);
            return;
        }
        if (name == "bump.trochanter") return FitOnTrunk(row);
        if (name == "bump.malleolus") {
            // On the side of the ankle, as far out of its joint as the ankle is thick.
            y = _to[Foot].y + (y - _from[Foot].y) * Ratio(&BodyMeasures::ankleGirth);
            z = Height(z);
            return;
        }
        if (y > _from[UpperArm].y) {
            // On the arm, which runs along Y.
            const double along = (y - _from[Forearm].y) / (_from[Hand].y - _from[Forearm].y);
            y = Mix(_to[Forearm].y, _to[Hand].y, along);
            z += _to[UpperArm].z - _from[UpperArm].z;
            return;
        }
        if (z < _median.hipHeight) {
            // On the leg, which keeps its place under the hip.
            y += _to[Thigh].y - _from[Thigh].y;
            z = Height(z);
            return;
        }
        FitOnTrunk(row);
    }

    void FitOnTrunk(BodyShape::Row& row) const {
        auto& [x, y, z, reachX, reachY, reachZ, byX, byY, byZ] = row;
        const auto [breadth, depth] = TrunkBulk(z);
        const double stretch = Stretch(z);
        x *= depth, reachX *= depth, byX *= depth;
        y *= breadth, reachY *= breadth, byY *= breadth;
        reachZ *= stretch, byZ *= stretch;
        z = Height(z);
    }

    static void FitLimb(BodyShape::Row& row, double bulk) {
        for (std::size_t reach = 1; reach <= 4; ++reach) row[reach] *= bulk;
    }

    const BodyMeasures &_median, &_body;
    const RestPositions _from, _to;
};

Scores ScoresOf(const FigureRecipe& recipe, const Library& library) {
    const double least = ScoreOf(1), greatest = -least;
    Scores scores{ScoreOf(std::clamp(recipe.staturePercentile, 1.0, 99.0)), 0, std::nullopt};
    if (recipe.stature > 0) {
        const auto statureAt = [&](double score) {
            return Mix(AtScore(library.man, &BodyMeasures::stature, score),
                       AtScore(library.woman, &BodyMeasures::stature, score), recipe.gender);
        };
        double low = least, high = greatest;
        for (int i = 0; i < 40; ++i) (statureAt((low + high) / 2) < recipe.stature ? low : high) = (low + high) / 2;
        scores.stature = (low + high) / 2;
    }
    scores.mass = recipe.massPercentile > 0 ? ScoreOf(std::clamp(recipe.massPercentile, 1.0, 99.0)) : scores.stature;
    return scores;
}

void PlaceJointsAndParts(BodyShape& shape, const BodyMeasures& man) {
    using namespace JointId;
    BodyMeasures& body = shape.measures;
    const BodyShape::Row frame = shape.rows["frame"];
    body.shoulderBreadth += frame[0];
    body.hipBreadth += frame[1];
    shape.joints = ComputeRestPositions(body);

    shape.head = {{frame[2], 0, body.stature - body.earToTopOfHead},
                  {body.headLength / man.headLength, body.headBreadth / man.headBreadth,
                   body.earToTopOfHead / man.earToTopOfHead}};
    const double handBreadth = body.handBreadth / man.handBreadth;
    shape.hand = {shape.Joint(Hand), {handBreadth, body.handLength / man.handLength, handBreadth}};
    shape.foot = {
        {shape.joints[Foot].x, shape.joints[Foot].y, 0},
        {body.footLength / man.footLength, body.footBreadth / man.footBreadth, body.ankleHeight / man.ankleHeight}};

    shape.face = shape.head;
    shape.face.scale.y = body.pupilDistance / (2 * kEyeCentre.y);
    const auto placePair = [&](int left, ZYRMathVector onFace) {
        shape.joints[left] = ZYRMathPoint(shape.face.ToBody(onFace));
        onFace.y = -onFace.y;
        shape.joints[Right(left)] = ZYRMathPoint(shape.face.ToBody(onFace));
    };
    placePair(Eye, kEyeCentre);
    placePair(EyeTip, kEyeCentre + ZYRMathI * kEyeRadius);
    shape.joints[LineOfSight] = Lerp(shape.joints[Eye], shape.joints[Right(Eye)], 0.5);
}

BodyShape MakeShape(const FigureRecipe& recipe, const Scores& scores) {
    const Library& library = *TheLibrary();
    BodyShape shape;
    shape.gender = recipe.gender;
    const BodyShape::Rows& man = library.sections.at("man");
    shape.rows = man;
    AddRows(shape.rows, man, -recipe.gender);
    AddRows(shape.rows, library.sections.at("woman"), recipe.gender);
    for (const auto& [name, weight] : recipe.morphs)
        if (IsMorph(name)) AddRows(shape.rows, library.sections.at(std::string(kMorphPrefix) + name), weight);
    const BodyMeasures median = MixMeasures(library.man[1], library.woman[1], recipe.gender);
    shape.measures = MixMeasures(PersonAt(library.man, scores), PersonAt(library.woman, scores), recipe.gender);
    RowFitter(median, shape.measures, shape.rows["frame"]).Fit(shape.rows);
    PlaceJointsAndParts(shape, library.man[1]);
    return shape;
}

/// The survey's mass at a score of mass, for the recipe's gender.
double SurveyedMass(const Library& library, double gender, double score) {
    return Mix(AtScore(library.man, &BodyMeasures::mass, score), AtScore(library.woman, &BodyMeasures::mass, score),
               gender);
}

/// The masses that a body may weigh, in kilograms, as a coarse skin weighs them.
struct MassRange {
    /// How far the coarse skin's weight may stray from the finer skin's share of it, as a share of the mass.
    static constexpr double kCoarseError = 0.001;

    double least, greatest;
    /// How close to its nearer end a body that weighs more or less is brought, as a share of the range's middle. A
    /// wide range is met just within its end, so that a body keeps as much of its own bulk as it may; a narrow one
    /// round a mass asked for is aimed at its middle.
    double nearEnd = 0.0025;

    double Middle() const { return (least + greatest) / 2; }
    /// Whether a body that the coarse skin weighs at `mass` weighs within the range, whatever the finer skin's error.
    bool Holds(double mass) const {
        const double margin = kCoarseError * Middle();
        return least + margin <= mass && mass <= greatest - margin;
    }
    /// How far within its nearer end a body is brought.
    double Reach() const { return std::min((greatest - least) / 2, nearEnd * Middle()); }
    /// How near its aim a body's mass is found, so that it holds.
    double Tolerance() const { return Reach() - kCoarseError * Middle(); }
    /// Where a body that weighs `mass` is to be brought.
    double Aim(double mass) const { return std::clamp(mass, least + Reach(), greatest - Reach()); }
};

/// The mass itself, within the closeness to which a body's mass is found.
MassRange Around(double mass) {
    constexpr double kClose = 0.005;
    return {mass * (1 - kClose), mass * (1 + kClose), kClose};
}

/// A mass's score at which the body weighs within `range`: the secant method from `scores.mass` towards the nearer
/// end, over which the body's mass grows smoothly and steadily.
double ScoreOfMass(const FigureRecipe& recipe, const MassRange& range, Scores scores, const BodyShape::Scale& weigh) {
    constexpr int kSteps = 6;
    const Library& library = *TheLibrary();
    const auto surveyed = [&](double score) { return SurveyedMass(library, recipe.gender, score); };
    const double least = ScoreOf(1), greatest = -least;
    // The search weighs a skin subdivided once less than the usual detail, a quarter of the work; it encloses a little
    // more, and the finer skin this share of it on every body, within the range's coarse error.
    constexpr double kFineShareOfCoarse = 0.9883;
    const auto weighCoarsely = [&](const Scores& at) {
        BodyShape shape = MakeShape(recipe, at);
        shape.detail = 0;
        return weigh(shape) * kFineShareOfCoarse;
    };
    double weighed = weighCoarsely(scores), previousScore = scores.mass, previousMass = weighed;
    if (range.Holds(weighed)) return scores.mass;
    // The first step follows the survey's mass, which grows faster with the score than the body's: the survey's
    // heavy are also taller, and the body's lengths follow its stature alone. On the bodies of both genders the
    // body's mass grows at some nine tenths of the survey's rate.
    constexpr double kBodyShareOfSurveyRate = 0.9;
    const double mass = range.Aim(weighed);
    scores.mass +=
        (mass - weighed) / (surveyed(scores.mass + 0.05) - surveyed(scores.mass - 0.05)) * 0.1 / kBodyShareOfSurveyRate;
    for (int step = 0; step < kSteps; ++step) {
        scores.mass = std::clamp(scores.mass, least, greatest);
        const double score = scores.mass;
        weighed = weighCoarsely(scores);
        if (weighed == previousMass || std::abs(weighed - mass) <= range.Tolerance()) break;
        scores.mass += (mass - weighed) * (score - previousScore) / (weighed - previousMass);
        previousScore = score, previousMass = weighed;
    }
    return scores.mass;
}

/// The score at which the survey has `mass`, where the search for its bulk starts.
double SurveyedScore(const Library& library, double gender, double mass) {
    const double least = ScoreOf(1), greatest = -least;
    double low = least, high = greatest;
    for (int i = 0; i < 40; ++i)
        (SurveyedMass(library, gender, (low + high) / 2) < mass ? low : high) = (low + high) / 2;
    return (low + high) / 2;
}

/// The recipe without its body types: the standard body, which weighs what the survey has at its mass percentile.
FigureRecipe StandardBody(FigureRecipe recipe) {
    for (const std::string_view type : kBodyTypes) recipe.morphs.erase(std::string(type));
    return recipe;
}

}  // namespace

BodyShape BodyShape::Of(const FigureRecipe& recipe, const Scale& weigh) {
    // The survey's percentiles are each measure's alone, and someone at one percentile of every girth and breadth
    // weighs some 6 % more or less than the survey's mass at it. A standard body at a percentile keeps its girths
    // unless that would put its mass further than this from the survey's, and then takes the bulk at that bound.
    constexpr double kMassLeeway = 0.05;
    const Library& library = *TheLibrary();
    Scores scores = ScoresOf(recipe, library);
    if (weigh && recipe.mass > 0) {
        // Its bulk is the one at which the body, its body types and all, weighs the mass asked for.
        scores.mass = SurveyedScore(library, recipe.gender, recipe.mass);
        scores.mass = ScoreOfMass(recipe, Around(recipe.mass), scores, weigh);
    } else if (weigh) {
        // The body types are added to the standard body's bulk.
        const double surveyed = SurveyedMass(library, recipe.gender, scores.mass);
        const MassRange range{surveyed * (1 - kMassLeeway), surveyed * (1 + kMassLeeway)};
        // The waist's bulk spreads the most, so a heavy body keeps its own waist and the rest of its bulk gives way;
        // a light body's limbs are at their girths' bound already, and all of its bulk gives way.
        if (scores.mass > 0) scores.waist = scores.mass;
        scores.mass = ScoreOfMass(StandardBody(recipe), range, scores, weigh);
    }
    BodyShape shape = MakeShape(recipe, scores);
    shape.detail = std::clamp(recipe.detail, 0, FigureRecipe::kMostDetail);
    return shape;
}

BodyShape BodyShape::Draped() const {
    BodyShape draped = *this;
    AddRows(draped.rows, TheLibrary()->sections.at("drape"), 1);
    AddRows(draped.rows, TheLibrary()->sections.at("drape.woman"), gender);
    return draped;
}

std::vector<BodyShape::Row> BodyShape::RowsOf(std::string_view prefix) const {
    std::vector<Row> found;
    for (auto row = rows.lower_bound(prefix); row != rows.end() && row->first.starts_with(prefix); ++row)
        found.push_back(row->second);
    return found;
}

bool BodyShapesAreReadable() {
    return TheLibrary().has_value();
}

bool IsMorph(std::string_view name) {
    return TheLibrary() && TheLibrary()->sections.contains(std::string(kMorphPrefix).append(name));
}

double SurveyMass(double gender, double percentile) {
    return SurveyedMass(*TheLibrary(), gender, ScoreOf(std::clamp(percentile, 1.0, 99.0)));
}

double SurveyStature(double gender, double percentile) {
    const Library& library = *TheLibrary();
    const double score = ScoreOf(std::clamp(percentile, 1.0, 99.0));
    return Mix(AtScore(library.man, &BodyMeasures::stature, score),
               AtScore(library.woman, &BodyMeasures::stature, score), gender);
}
