#include "human/skeleton/BodyMeasures.h"

#include <algorithm>
#include <array>

#include "core/Files.h"
#include "core/Text.h"

namespace {

struct Measure {
    std::string_view title;
    double BodyMeasures::*field;
};

constexpr Measure kMeasures[] = {
    {"stature", &BodyMeasures::stature},
    {"mass", &BodyMeasures::mass},
    {"shoulder height (acromion)", &BodyMeasures::shoulderHeight},
    {"waist height (navel)", &BodyMeasures::waistHeight},
    {"hip height (trochanter)", &BodyMeasures::hipHeight},
    {"knee height (epicondyle)", &BodyMeasures::kneeHeight},
    {"ankle height (malleolus)", &BodyMeasures::ankleHeight},
    {"upper arm length", &BodyMeasures::upperArmLength},
    {"forearm length", &BodyMeasures::forearmLength},
    {"hand length", &BodyMeasures::handLength},
    {"palm length", &BodyMeasures::palmLength},
    {"hand breadth", &BodyMeasures::handBreadth},
    {"foot length", &BodyMeasures::footLength},
    {"foot breadth", &BodyMeasures::footBreadth},
    {"head length", &BodyMeasures::headLength},
    {"head breadth", &BodyMeasures::headBreadth},
    {"ear to top of head", &BodyMeasures::earToTopOfHead},
    {"pupil distance", &BodyMeasures::pupilDistance},
    {"shoulder breadth (acromia)", &BodyMeasures::shoulderBreadth},
    {"chest breadth", &BodyMeasures::chestBreadth},
    {"chest depth", &BodyMeasures::chestDepth},
    {"waist breadth", &BodyMeasures::waistBreadth},
    {"waist depth", &BodyMeasures::waistDepth},
    {"hip breadth", &BodyMeasures::hipBreadth},
    {"buttock depth", &BodyMeasures::buttockDepth},
    {"neck girth", &BodyMeasures::neckGirth},
    {"upper arm girth (flexed)", &BodyMeasures::upperArmGirth},
    {"wrist girth", &BodyMeasures::wristGirth},
    {"thigh girth", &BodyMeasures::thighGirth},
    {"calf girth", &BodyMeasures::calfGirth},
    {"ankle girth", &BodyMeasures::ankleGirth},
};

// A row holds the title, the unit, three percentiles of the men and three of the women.
constexpr size_t kFirstFigure = 2, kPercentiles = 3;
using Survey = std::array<BodyMeasures, 2 * kPercentiles>;

bool IsWhole(const BodyMeasures& body) {
    return std::ranges::all_of(kMeasures, [&](const Measure& measure) { return body.*measure.field > 0; });
}

std::optional<Survey> ReadSurvey() {
    const std::string text = ReadEntireFile(ResourcePath("anthropometry.csv")).value_or("");
    Survey survey;
    for (const std::string_view line : SplitLines(text)) {
        const auto cells = splitAtAnyChar(line, ",", true);
        if (cells.size() != kFirstFigure + survey.size()) continue;
        const auto measure = std::ranges::find(kMeasures, cells.front(), &Measure::title);
        if (measure == std::end(kMeasures)) continue;
        for (size_t i = 0; i < survey.size(); ++i)
            survey[i].*measure->field = ParseDouble(cells[kFirstFigure + i]).value_or(0);
    }
    if (!std::ranges::all_of(survey, IsWhole)) return std::nullopt;
    return survey;
}

}  // namespace

std::optional<BodyMeasures> SurveyMeasures(bool female, Percentile percentile) {
    static const std::optional<Survey> survey = ReadSurvey();
    if (!survey) return std::nullopt;
    return (*survey)[(female ? kPercentiles : 0) + size_t(percentile)];
}
