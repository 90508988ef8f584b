#include "human/figure/private/BodyShape.h"

#include <optional>

#include "core/Files.h"
#include "core/Text.h"
#include "human/figure/FigureRecipe.h"
#include "human/figure/private/Curves.h"
#include "human/figure/private/Face.h"

namespace {

using Sections = std::map<std::string, BodyShape::Rows, std::less<>>;

constexpr std::string_view kMorphPrefix = "morph.";

struct Library {
    Sections sections;
    BodyMeasures man, woman;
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

std::optional<Library> ReadLibrary() {
    std::optional<Sections> sections = ParseSections(ReadEntireFile(ResourcePath(kBodyShapesFile)).value_or(""));
    const std::optional<BodyMeasures> man = SurveyMeasures(false), woman = SurveyMeasures(true);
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

/// The measures that place joints or scale parts.
BodyMeasures MixMeasures(const BodyMeasures& man, const BodyMeasures& woman, double gender) {
    using M = BodyMeasures;
    BodyMeasures mixed;
    for (double M::*measure :
         {&M::stature, &M::shoulderHeight, &M::waistHeight, &M::hipHeight, &M::kneeHeight, &M::ankleHeight,
          &M::upperArmLength, &M::forearmLength, &M::handLength, &M::handBreadth, &M::footLength, &M::footBreadth,
          &M::headLength, &M::headBreadth, &M::earToTopOfHead, &M::shoulderBreadth, &M::hipBreadth})
        mixed.*measure = Mix(man.*measure, woman.*measure, gender);
    return mixed;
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

    const auto placePair = [&](int left, ZYRMathVector onHead) {
        shape.joints[left] = ZYRMathPoint(shape.head.ToBody(onHead));
        onHead.y = -onHead.y;
        shape.joints[Right(left)] = ZYRMathPoint(shape.head.ToBody(onHead));
    };
    placePair(Eye, kEyeCentre);
    placePair(EyeTip, kEyeCentre + ZYRMathI * kEyeRadius);
    shape.joints[LineOfSight] = Lerp(shape.joints[Eye], shape.joints[Right(Eye)], 0.5);
}

}  // namespace

BodyShape BodyShape::Of(const FigureRecipe& recipe) {
    const Library& library = *TheLibrary();
    BodyShape shape;
    shape.gender = recipe.gender;
    const Rows& man = library.sections.at("man");
    shape.rows = man;
    AddRows(shape.rows, man, -recipe.gender);
    AddRows(shape.rows, library.sections.at("woman"), recipe.gender);
    for (const auto& [name, weight] : recipe.morphs)
        if (IsMorph(name)) AddRows(shape.rows, library.sections.at(std::string(kMorphPrefix) + name), weight);
    shape.measures = MixMeasures(library.man, library.woman, recipe.gender);
    PlaceJointsAndParts(shape, library.man);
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
