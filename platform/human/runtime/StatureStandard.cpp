/*
 * Turns a stature into a percentile and back through a normal distribution whose median and spread
 * depend on sex, and applies a stature to a human. Both methods that change a human branch alike:
 * a body with `iso` takes a height in metres and is regenerated, another is rebuilt from an edited
 * recipe and then skinned again.
 */
#include "human/runtime/StatureStandard.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "human/figure/HumanTemplate.h"
#include "human/plm/private/RebuildFigure.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/RTHuman.h"

namespace {

/// Adult stature by sex, in centimetres: the survey's median and the spread of its normal fit.
struct Stature {
    double median, deviation;
};
constexpr Stature kMen{175.5, 7.1}, kWomen{162.9, 6.4};
/// The survey holds adults of 18 and over, whose stature it does not tell apart by age: a younger age counts as 18.
Stature StatureAt(double sex) {
    // A sex between 0 and 1 mixes the two linearly: 0.5 gives a median of 169.2 and a deviation of
    // 6.75.
    const double share = std::clamp(sex, 0.0, 1.0);
    return {kWomen.median + (kMen.median - kWomen.median) * share,
            kWomen.deviation + (kMen.deviation - kWomen.deviation) * share};
}

double NormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// Bisection, which works because NormalCdf only rises. The range of 24 is halved about 48 times
// before it is narrower than 1e-13.
double InverseNormalCdf(double p) {
    double low = -12, high = 12;
    for (int round = 0; round < 200 && high - low > 1e-13; ++round) {
        const double middle = 0.5 * (low + high);
        (NormalCdf(middle) < p ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace

double HumanAnthro::ComputeWHOPercentile(double heightCm, double /*age*/, double sex) {
    const Stature stature = StatureAt(sex);
    // For a man of 182.6 cm, z is 1 and the result about 84.1.
    return 100 * NormalCdf((heightCm - stature.median) / stature.deviation);
}

double HumanAnthro::ComputeWHOHeight(double percentile, double /*age*/, double sex) {
    const Stature stature = StatureAt(sex);
    // At 0 or 100 the normal distribution has no finite stature, so the ends are moved in a
    // little.
    const double p = std::clamp(percentile, 1e-9, 100 - 1e-9) / 100;
    // From centimetres to millimetres: percentile 50 for a man gives 1755, whereas
    // ComputeWHOPercentile takes 175.5.
    return 10 * (stature.median + InverseNormalCdf(p) * stature.deviation);
}

HRESULT HumanAnthro::BoneVariationwithHeight(HumanData* data, double heightMm, double /*age*/, double /*sex*/) {
    if (!data || !data->valid || !data->human || !std::isfinite(heightMm) || heightMm <= 0) return E_FAIL;
    // Has to come before the change, while the body still has its former lengths.
    data->human->KeepBoneLengths(true);
    if (!data->human->iso) {
        const HRESULT result = RebuildFigure(data, [&](FigureRecipe& recipe) { recipe.stature = heightMm; });
        if (SUCCEEDED(result)) data->human->UpdateSkinningVisu();
        return result;
    }
    data->human->iso->height = heightMm * 0.001;
    return RegenerateIsoFigure(data->human);
}

HRESULT HumanAnthro::InitHumanBoneConfig(HumanData* data) {
    if (!data || !data->valid || !data->human) return E_FAIL;
    const std::optional<ZYRRTHuman::BoneLengths> kept = data->human->GetKeptBoneLengths();
    // S_FALSE passes SUCCEEDED, so a caller that must know whether bones were given back has to
    // compare for it.
    if (!kept) return S_FALSE;
    if (data->human->iso) {
        data->human->iso->height = kept->isoHeight;
        return RegenerateIsoFigure(data->human);
    }
    const HRESULT result = RebuildFigure(data, [&](FigureRecipe& recipe) {
        recipe.stature = kept->stature;
        recipe.staturePercentile = kept->staturePercentile;
    });
    if (SUCCEEDED(result)) data->human->UpdateSkinningVisu();
    return result;
}
