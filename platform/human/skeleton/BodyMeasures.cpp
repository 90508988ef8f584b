/*
 * Reads a survey of body measures from a resource file into six bodies, one for each sex and
 * percentile, and hands out one of them on request. A single table ties each title in the file to
 * the field it fills, and the same table drives both the reading and the check that nothing is
 * absent. The survey counts as a whole or not at all: one measure without a figure in one body
 * leaves every caller with nothing.
 */
#include "human/skeleton/BodyMeasures.h"

#include <algorithm>
#include <array>

#include "core/Files.h"
#include "core/Text.h"

namespace {

// A title must equal the first cell of its row exactly, and must hold no comma, which would split
// it. A measure added here without a row in the file makes the whole survey unavailable.
constexpr BodyMeasure kMeasures[] = {
    {"stature", &BodyMeasures::stature, MeasureKind::Length},
    {"mass", &BodyMeasures::mass, MeasureKind::Mass},
    {"shoulder height (acromion)", &BodyMeasures::shoulderHeight, MeasureKind::Length},
    {"waist height (navel)", &BodyMeasures::waistHeight, MeasureKind::Length},
    {"hip height (trochanter)", &BodyMeasures::hipHeight, MeasureKind::Length},
    {"knee height (epicondyle)", &BodyMeasures::kneeHeight, MeasureKind::Length},
    {"ankle height (malleolus)", &BodyMeasures::ankleHeight, MeasureKind::Length},
    {"upper arm length", &BodyMeasures::upperArmLength, MeasureKind::Length},
    {"forearm length", &BodyMeasures::forearmLength, MeasureKind::Length},
    {"hand length", &BodyMeasures::handLength, MeasureKind::Length},
    {"palm length", &BodyMeasures::palmLength, MeasureKind::Length},
    {"hand breadth", &BodyMeasures::handBreadth, MeasureKind::Length},
    {"foot length", &BodyMeasures::footLength, MeasureKind::Length},
    {"foot breadth", &BodyMeasures::footBreadth, MeasureKind::Length},
    {"head length", &BodyMeasures::headLength, MeasureKind::Length},
    {"head breadth", &BodyMeasures::headBreadth, MeasureKind::Length},
    {"ear to top of head", &BodyMeasures::earToTopOfHead, MeasureKind::Length},
    {"pupil distance", &BodyMeasures::pupilDistance, MeasureKind::Length},
    {"shoulder breadth (acromia)", &BodyMeasures::shoulderBreadth, MeasureKind::Length},
    {"chest breadth", &BodyMeasures::chestBreadth, MeasureKind::Length},
    {"chest depth", &BodyMeasures::chestDepth, MeasureKind::Length},
    {"waist breadth", &BodyMeasures::waistBreadth, MeasureKind::Length},
    {"waist depth", &BodyMeasures::waistDepth, MeasureKind::Length},
    {"hip breadth", &BodyMeasures::hipBreadth, MeasureKind::Length},
    {"buttock depth", &BodyMeasures::buttockDepth, MeasureKind::Length},
    {"neck girth", &BodyMeasures::neckGirth, MeasureKind::Girth},
    {"upper arm girth (flexed)", &BodyMeasures::upperArmGirth, MeasureKind::Girth},
    {"wrist girth", &BodyMeasures::wristGirth, MeasureKind::Girth},
    {"thigh girth", &BodyMeasures::thighGirth, MeasureKind::Girth},
    {"calf girth", &BodyMeasures::calfGirth, MeasureKind::Girth},
    {"ankle girth", &BodyMeasures::ankleGirth, MeasureKind::Girth},
    {"chest circumference (at the nipples)", &BodyMeasures::chestGirth, MeasureKind::Girth},
    {"waist circumference (at the navel)", &BodyMeasures::waistGirth, MeasureKind::Girth},
    {"buttock circumference", &BodyMeasures::buttockGirth, MeasureKind::Girth},
    {"span (fingertips; arms out sideways)", &BodyMeasures::span, MeasureKind::Length},
    {"wrist height (stylion; standing)", &BodyMeasures::wristHeight, MeasureKind::Length},
};

// A row holds the title, the unit, three percentiles of the men and three of the women.
constexpr size_t kFirstFigure = 2, kPercentiles = 3;
using Survey = std::array<BodyMeasures, 2 * kPercentiles>;

// Zero is both the default of a field and what an unreadable cell is stored as, so a figure above
// zero shows that the measure was read.
bool IsWhole(const BodyMeasures& body) {
    return std::ranges::all_of(kMeasures, [&](const BodyMeasure& measure) { return body.*measure.field > 0; });
}

std::optional<Survey> ReadSurvey() {
    // A file that cannot be read counts as empty text; the bodies then stay at zero and the check
    // at the end turns them down.
    const std::string text = ReadEntireFile(ResourcePath("anthropometry.csv")).value_or("");
    Survey survey;
    for (const std::string_view line : SplitLines(text)) {
        const auto cells = splitAtAnyChar(line, ",", true);
        // Two leading cells and six figures make eight. Lines of another length, such as blank
        // ones, are passed over.
        if (cells.size() != kFirstFigure + survey.size()) continue;
        const auto measure = std::ranges::find(kMeasures, cells.front(), &BodyMeasure::title);
        if (measure == std::end(kMeasures)) continue;
        // Cells 2 to 4 fill bodies 0 to 2, the men, and cells 5 to 7 fill bodies 3 to 5, the
        // women. Should a title occur twice, the later row wins.
        for (size_t i = 0; i < survey.size(); ++i)
            survey[i].*measure->field = ParseDouble(cells[kFirstFigure + i]).value_or(0);
    }
    if (!std::ranges::all_of(survey, IsWhole)) return std::nullopt;
    return survey;
}

}  // namespace

std::span<const BodyMeasure> BodyMeasureTable() {
    return kMeasures;
}

std::optional<BodyMeasures> SurveyMeasures(bool female, Percentile percentile) {
    // Read at the first call, and a failure is remembered too: a file put right later is not seen
    // until the program starts again.
    static const std::optional<Survey> survey = ReadSurvey();
    if (!survey) return std::nullopt;
    // The order of Percentile must match the columns: a woman's NinetyFifth is 3 + 2 = 5, a man's
    // Median is 1.
    return (*survey)[(female ? kPercentiles : 0) + size_t(percentile)];
}
