/*
 * Gives statures from the survey, and rebuilds a figure to a wanted stature or back to its kept
 * one. Both rebuilds hand RebuildFigure a small change of the recipe and update the skin after a
 * success.
 */
#include "human/plm/HumanAnthro.h"

#include <algorithm>
#include <cmath>

#include "human/figure/FigureRecipe.h"
#include "human/plm/private/RebuildFigure.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"

double HumanAnthro::ComputeWHOHeight(double percentile, double /*age*/, double gender) {
    // Adults only: the survey's statures are those of people from 18 on, and a stature does not change after.
    return SurveyStature(std::clamp(gender, 0.0, 1.0), std::clamp(percentile, 1.0, 99.0));
}

HRESULT HumanAnthro::BoneVariationwithHeight(HumanData* data, double height, double /*age*/, double /*gender*/) {
    if (!data || !data->human) return E_FAIL;
    if (!std::isfinite(height) || height <= 0) return E_INVALIDARG;
    // Has to come before the rebuild, which replaces the lengths that InitHumanBoneConfig is to
    // give back.
    data->human->ComputeInitBoneLengths(true);
    const HRESULT result = RebuildFigure(data, [&](FigureRecipe& recipe) { recipe.stature = height; });
    if (SUCCEEDED(result)) data->human->UpdateSkinningVisu();
    return result;
}

HRESULT HumanAnthro::InitHumanBoneConfig(HumanData* data) {
    if (!data || !data->human) return E_FAIL;
    const std::optional<ZYRRTHuman::BoneLengths> kept = data->human->GetInitBoneLengths();
    if (!kept) return S_FALSE;
    const HRESULT result = RebuildFigure(data, [&](FigureRecipe& recipe) {
        recipe.stature = kept->stature;
        recipe.staturePercentile = kept->staturePercentile;
    });
    if (SUCCEEDED(result)) data->human->UpdateSkinningVisu();
    return result;
}
