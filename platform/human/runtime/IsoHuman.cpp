/*
 * Turns the parameters of a parametric body into a figure recipe and has the human rebuilt from
 * it. The setters go through EditIso, which changes the human's stored parameters and, when asked,
 * calls Regenerate. That writes the parameters over the recipe, rebuilds only when the recipe then
 * differs, and puts the old recipe back when the rebuild fails. IsoCache makes the morph targets
 * of the body types, so that dragging their weights can mix the body from them. The IsoEditRecord
 * gathers what an edit touched, for its caller.
 */
#include "human/runtime/IsoHuman.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "core/Catalogues.h"
#include "human/figure/Figure.h"
#include "human/figure/Mass.h"
#include "human/figure/Proportions.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"

namespace {

constexpr const char* kCatalogue = "IsoHumanDB";
/// The body types that the pad mixes; "standard" is the body without them.
constexpr std::string_view kBodyTypes[] = {"bodybuilded", "obese", "starved"};
/// Whether the recipes differ in the weights of the body types alone.
bool BodyTypesOnly(FigureRecipe a, FigureRecipe b) {
    // Both recipes are copies, so erasing here leaves the caller's untouched. What remains must be
    // equal.
    for (const std::string_view type : kBodyTypes) {
        a.morphs.erase(std::string(type));
        b.morphs.erase(std::string(type));
    }
    return a == b;
}

/// The weights that stand for percentiles of the stature and the mass, and the percentiles that they stand for.
constexpr std::pair<std::string_view, double> kPercentilePresets[] = {{"05th", 5}, {"50th", 50}, {"95th", 95}};
constexpr double kMedian = 50;

// The presence of the name counts, whatever its weight, so a preset stored with weight 0 still
// keeps the recipe's mass from being replaced in ApplyIsoBody.
bool HasPercentilePreset(const IsoParams& params) {
    return std::ranges::any_of(kPercentilePresets,
                               [&](const auto& preset) { return params.weights.contains(std::string(preset.first)); });
}

/// The "aged" morph grows from nothing at the first age to its full weight at the last.
constexpr double kYoung = 25, kOld = 80;

IsoDB MakeIsoDB() {
    IsoDB db;
    db.ages = {18, 25, 30, 40, 50, 60, 70, 80};
    db.weights = {"standard", "bodybuilded", "obese", "starved"};
    // The skin's colours as they show; the hair's are linear, as its material mixes them.
    db.skinColors = {{"skin.color.light", 0.89F, 0.70F, 0.58F},
                     {"skin.color.medium", 0.76F, 0.55F, 0.42F},
                     {"skin.color.tan", 0.60F, 0.40F, 0.27F},
                     {"skin.color.dark", 0.38F, 0.25F, 0.18F}};
    db.hairColors = {{"hair.color.black", 0.01F, 0.01F, 0.01F},
                     {"hair.color.brown", 0.09F, 0.04F, 0.02F},
                     {"hair.color.blond", 0.65F, 0.48F, 0.22F},
                     {"hair.color.red", 0.40F, 0.09F, 0.03F},
                     {"hair.color.grey", 0.45F, 0.45F, 0.45F}};
    db.clothes = {"clothsets.Casual", "clothsets.FactoryWorker", "clothsets.naked"};
    db.features = {{"nose", "face"}, {"chin", "face"}, {"jaw", "face"}, {"cheeks", "face"}};
    // The mask names are the skin slots' names, because ApplyIsoBody looks the masks up by slot
    // name.
    db.masks.assign(kSkinSlotNames.begin(), kSkinSlotNames.end());
    return db;
}

// The sRGB transfer curve: a straight line near black, a power above it. A linear 0.01 becomes
// about 0.10.
float Encoded(float linear) {
    return linear <= 0.0031308F ? 12.92F * linear : 1.055F * std::pow(linear, 1 / 2.4F) - 0.055F;
}

/// The colours mixed by their weights, as sRGB, encoding linear ones; nothing when no weight is above 0.
std::optional<FigureColor> Mix(const std::vector<IsoColor>& colors, const std::map<std::string, double>& weights,
                               bool linear) {
    double sum = 0, red = 0, green = 0, blue = 0;
    for (const IsoColor& color : colors) {
        const auto weight = weights.find(color.name);
        // Written as a negated comparison so that a NaN weight is skipped too, along with zero and
        // negative ones.
        if (weight == weights.end() || !(weight->second > 0)) continue;
        sum += weight->second;
        red += weight->second * color.red;
        green += weight->second * color.green;
        blue += weight->second * color.blue;
    }
    if (sum <= 0) return std::nullopt;
    const auto shown = [&](double component) {
        // Dividing by the sum makes the weights relative: light and dark skin at 1 each, or at 0.5
        // each, both give a red of (0.89 + 0.38) / 2 = 0.635. Linear colours are averaged first
        // and encoded last.
        return linear ? Encoded(float(component / sum)) : float(component / sum);
    };
    return FigureColor{shown(red), shown(green), shown(blue)};
}

/// Writes the body that the parameters describe into the recipe.
void ApplyIsoBody(FigureRecipe& recipe, const IsoParams& params) {
    // Gender comes first, since the mass percentile below is worked out from it.
    recipe.gender = std::clamp(params.gender, 0.0, 1.0);
    for (const std::string_view type : kBodyTypes) {
        const auto weight = params.weights.find(std::string(type));
        const double value = weight == params.weights.end() ? 0 : std::clamp(weight->second, 0.0, 1.0);
        if (value > 0) {
            recipe.morphs[std::string(type)] = value;
        } else {
            // A weight of 0 is erased, not stored, so that a body without the type compares equal
            // to one whose weight went back to 0, and Regenerate sees no change.
            recipe.morphs.erase(std::string(type));
        }
    }
    // Age 25 or less gives 0, age 52.5 gives 27.5 / 55 = 0.5, and 80 or more gives 1.
    const double aged = std::clamp((params.age - kYoung) / (kOld - kYoung), 0.0, 1.0);
    if (aged > 0) {
        recipe.morphs["aged"] = aged;
    } else {
        recipe.morphs.erase("aged");
    }
    // The stature is a thousand times the height, so 1.75 becomes 1750. A height that is not above
    // 0 leaves the recipe's stature as it was.
    if (params.height > 0) recipe.stature = params.height * 1000;
    // A negative level asks for the default one; a level that is too high is cut to the most
    // detailed.
    recipe.detail = params.lod < 0 ? GetIsoDB(nullptr).lodDefault : std::min(params.lod, FigureRecipe::kMostDetail);
    // Percentile presets give the whole body a stature and a build, and it keeps the mass of its percentile; with the
    // runtime's own body types the body keeps its build at whatever stature it is given.
    if (!HasPercentilePreset(params)) {
        // Needs the gender and the stature that were written above, so it must stay after them.
        recipe.massPercentile = MassPercentileOfBuild(recipe.gender, params.buildPercentile, recipe.stature);
        recipe.mass = 0;
    }
    const IsoDB& db = GetIsoDB(nullptr);
    for (const IsoFeature& feature : db.features) {
        const auto weight = params.features.find(feature.name);
        // A missing, zero or non-finite weight removes the feature's morph. Unlike the body types,
        // a feature may have a negative weight here, within the limits of IsoFeature.
        if (weight != params.features.end() && std::isfinite(weight->second) && weight->second != 0) {
            recipe.morphs[feature.name] =
                std::clamp(weight->second, IsoFeature::kLeastWeight, IsoFeature::kGreatestWeight);
        } else {
            recipe.morphs.erase(feature.name);
        }
    }
    // With no weight above 0 there is no mix, and the recipe keeps the skin colour it has.
    if (const auto skin = Mix(db.skinColors, params.skinColors, false)) recipe.skin.color = *skin;
    for (std::size_t slot = 0; slot < kSkinSlotNames.size(); ++slot) {
        const auto weight = params.masks.find(std::string(kSkinSlotNames[slot]));
        // A mask that was never set counts as 1, so its slot gets the common factor alone. A mask
        // of 0.5 with a factor of 0.8 gives 0.4.
        const double strength = (weight == params.masks.end() ? 1 : weight->second) * params.maskFactor;
        recipe.skin.strengths[slot] = std::isfinite(strength) ? std::clamp(strength, 0.0, 1.0) : 1;
    }
    if (const auto hair = Mix(db.hairColors, params.hairColors, true)) {
        recipe.hairColor = *hair;
        // Hair that is already worn carries a colour of its own, so the new colour is written
        // there as well as in the recipe.
        for (FigureBrick& brick : recipe.bricks)
            if (brick.set == "Hair") brick.color = *hair;
    }
}

/// Replaces the clothes of the recipe with those of the parameters; false when their file cannot be read.
bool Dress(FigureRecipe& recipe, const IsoParams& params) {
    std::vector<FigureBrick> bricks;
    if (params.clothes != "clothsets.naked" && !params.clothes.empty()) {
        // The cut is a suffix of the part's name: clothsets.Casual becomes clothsets.Casual.W for
        // a woman and clothsets.Casual.M otherwise.
        const RecipeResult part = ReadIsoPart(params.clothes + (recipe.IsFemale() ? ".W" : ".M"));
        // Leaves before anything is erased, so a part that cannot be read leaves the recipe's
        // clothes as they were.
        if (!part.recipe) return false;
        bricks = part.recipe->bricks;
    }
    // Hair stays, but added meshes of other sets go with the old clothes. That is why DressInCut
    // puts the added meshes on again afterwards.
    std::erase_if(recipe.bricks, [](const FigureBrick& brick) { return brick.set != "Hair"; });
    for (FigureBrick& brick : bricks) recipe.Choose(std::move(brick));
    return true;
}

/// The hair that the gallery adds to a man, and its counterpart for a woman.
constexpr std::pair<std::string_view, std::string_view> kAddedHair{"body.hair.M_hair", "body.hair.W_hair_bun"};

/// Dresses a body whose gender has changed in the cut of its new gender: the clothing set, the added meshes, each
/// added hair of the other gender turned into its counterpart, and without either a hair of the gender's own.
void DressInCut(FigureRecipe& recipe, IsoParams& params) {
    // The recipe must already hold the new gender, so ApplyIsoBody runs before this.
    const bool female = recipe.IsFemale();
    const auto hair = [&] { return std::ranges::find(recipe.bricks, "Hair", &FigureBrick::set); };
    const auto formerHair = hair() == recipe.bricks.end() ? std::nullopt : std::optional(*hair());
    Dress(recipe, params);
    // The clothing set may bring hair of its own. It counts as chosen only if it differs from the
    // hair worn before.
    bool hairChosen = hair() != recipe.bricks.end() && formerHair != *hair();
    for (IsoParams::Mesh& mesh : params.meshes) {
        // The counterpart's name is written back into the parameters, so later dressing starts
        // from the hair of the present gender.
        if (mesh.name == (female ? kAddedHair.first : kAddedHair.second))
            mesh.name = female ? kAddedHair.second : kAddedHair.first;
        const RecipeResult part = WearIsoPart(recipe, mesh.name, mesh.color);
        hairChosen = hairChosen || (part.recipe && std::ranges::find(part.recipe->bricks, "Hair", &FigureBrick::set) !=
                                                       part.recipe->bricks.end());
    }
    // Only a body that had hair gets a replacement. A colour that begins with -1 is also what
    // ReadGalleryParams gives to hair that is worn in its part's own colour.
    if (!hairChosen && formerHair) WearIsoPart(recipe, female ? kAddedHair.second : kAddedHair.first, {-1});
}

/// Settles the new body at the position, when there is one. With a cache, a change of the body types alone mixes
/// the body from their targets.
HRESULT Regenerate(ZYRRTHuman* human, const ZYRMathTransformation* position, IsoEditRecord& record,
                   IsoCache* bodyTypes = nullptr) {
    HumanData& data = human->GetHumanData();
    if (!data.starter || !data.dataRef) return E_FAIL;
    // This is a reference, so the steps below edit the starter's recipe in place; the copy in
    // former serves both the comparison and the way back.
    FigureRecipe& recipe = data.starter->EditRecipe();
    const FigureRecipe former = recipe;
    ApplyIsoBody(recipe, *human->iso);
    // A man's clothes do not suit a woman: the set is worn in the cut of the new gender.
    if (recipe.IsFemale() != former.IsFemale()) {
        DressInCut(recipe, *human->iso);
        // Dressing may have brought in new hair with its own colour, so the parameters are written
        // once more over the new bricks.
        ApplyIsoBody(recipe, *human->iso);
    }
    // The targets are made at the first update of a drag, which need not change the body yet.
    std::shared_ptr<const MorphTargets> targets =
        bodyTypes ? bodyTypes->BodyTypes(WithoutProportions(recipe)) : nullptr;
    // S_FALSE means that nothing was rebuilt and the record was left alone. Clothes changed by the
    // caller beforehand are already in former and do not count as a difference; UpdateIsoHuman
    // handles that case itself.
    if (recipe == former) return S_FALSE;
    if (const HRESULT result = data.dataRef->Regenerate(recipe, std::move(targets)); FAILED(result)) {
        recipe = former;
        return result;
    }
    record.body = true;
    // The skeleton is settled before the skin is updated, since the skin follows the skeleton.
    if (position) data.skeleton->ApplyAllConstraintsAsSoftConstraints(*position, 1);
    human->UpdateSkinningVisu();
    return S_OK;
}

/// Changes one parameter, then the body when asked.
template <class Edit>
HRESULT EditIso(ZYRRTHuman* human, bool update, const ZYRMathTransformation& position, IsoEditRecord& record, Edit edit,
                IsoCache* bodyTypes = nullptr) {
    if (!human || !human->iso) return E_FAIL;
    // S_FALSE is not a failure, so an edit that was given an unknown name still goes on to the
    // update.
    if (const HRESULT result = edit(*human->iso); FAILED(result)) return result;
    // Without an update the new value stays in the parameters only, and the next regeneration
    // applies it together with any others.
    return update ? Regenerate(human, &position, record, bodyTypes) : S_OK;
}

}  // namespace

// Waits for builds that still run, so that none outlives the cache.
IsoCache::~IsoCache() {
    for (const std::shared_future<Targets>& targets : _retired) targets.wait();
    if (_targets.valid()) _targets.wait();
}

void IsoCache::Start(const FigureRecipe& recipe, std::launch policy) {
    // Only finished builds are let go here. Releasing the last future of a running std::async task
    // would block until it ends, so a running build is parked in the list instead of being
    // dropped.
    std::erase_if(_retired, [](const std::shared_future<Targets>& targets) {
        return targets.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (_targets.valid()) _retired.push_back(std::move(_targets));
    FigureRecipe base = recipe;
    // The base is kept without body type weights, because the targets describe those types and
    // serve any mix of them.
    for (const std::string_view type : kBodyTypes) base.morphs.erase(std::string(type));
    _base = base;
    // The task owns its copy of the base, so a later Start may replace _base while the build still
    // runs. A null result means that no targets could be made.
    _targets =
        std::async(policy, [base = std::move(base)]() -> Targets {
            std::optional<MorphTargets> made = MorphTargets::Make(base, {std::begin(kBodyTypes), std::end(kBodyTypes)});
            return made ? std::make_shared<const MorphTargets>(std::move(*made)) : nullptr;
        }).share();
}

void IsoCache::Prepare(const ZYRRTHuman& human) {
    if (!human.iso) return;
    FigureRecipe recipe = WithoutProportions(human.GetRecipe());
    ApplyIsoBody(recipe, *human.iso);
    if (_base && _targets.valid() && BodyTypesOnly(recipe, *_base)) return;
    // Builds on another thread, so the caller does not wait for it.
    Start(recipe, std::launch::async);
}

IsoCache::Targets IsoCache::BodyTypes(const FigureRecipe& recipe) {
    // The result is needed at once, so a missing build is deferred and get runs it on the calling
    // thread. When a fitting build is still under way, get waits for that one.
    if (!_base || !_targets.valid() || !BodyTypesOnly(recipe, *_base)) Start(recipe, std::launch::deferred);
    return _targets.get();
}

// No human gives the full catalogue, which ApplyIsoBody relies on. A human without parameters gets
// an empty one, in which no name is found.
const IsoDB& GetIsoDB(const ZYRRTHuman* human) {
    static const IsoDB db = MakeIsoDB();
    static const IsoDB none;
    return !human || human->iso ? db : none;
}

ZYRUnicodeString IsoBuildMessage(const IsoDB& /*db*/, std::string_view key, const ZYRUnicodeString& fallback) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key, {}, fallback);
}

HRESULT SetIsoGender(ZYRRTHuman* human, double gender, bool update, const ZYRMathTransformation& position,
                     IsoEditRecord& record, IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        // An out-of-range gender is refused, whereas the weights further down are clamped.
        if (!std::isfinite(gender) || gender < 0 || gender > 1) return E_INVALIDARG;
        params.gender = gender;
        // A man and a woman of the same percentile differ in stature.
        params.height = HumanAnthro::ComputeWHOHeight(params.heightPercentile, params.age, 1 - gender) * 0.001;
        return S_OK;
    });
}

HRESULT SetIsoAge(ZYRRTHuman* human, double age, bool update, const ZYRMathTransformation& position,
                  IsoEditRecord& record, IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        if (!std::isfinite(age) || age <= 0) return E_INVALIDARG;
        params.age = age;
        // The percentile stays and the height follows the age, so a height set by hand does not
        // survive a change of age.
        params.height = HumanAnthro::ComputeWHOHeight(params.heightPercentile, age, 1 - params.gender) * 0.001;
        return S_OK;
    });
}

HRESULT SetIsoWeight(ZYRRTHuman* human, const std::string& name, double weight, bool update,
                     const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* cache) {
    return EditIso(
        human, update, position, record,
        [&](IsoParams& params) {
            if (!std::isfinite(weight)) return E_INVALIDARG;
            const auto& names = GetIsoDB(human).weights;
            // The names of the percentile presets are not in this list, so they are answered with
            // S_FALSE and not stored.
            if (std::ranges::find(names, name) == names.end()) return S_FALSE;
            params.weights[name] = std::clamp(weight, 0.0, 1.0);
            return S_OK;
        },
        cache);
}

HRESULT SetIsoLOD(ZYRRTHuman* human, int lod, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                  IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        const IsoDB& db = GetIsoDB(human);
        if (lod > db.lodMax) return E_INVALIDARG;
        // A level below the least is stored as -1, which ApplyIsoBody reads as the default; one
        // above the greatest is refused before this.
        params.lod = lod < db.lodMin ? -1 : lod;
        return S_OK;
    });
}

HRESULT UpdateIsoMorph(ZYRRTHuman* human, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                       IsoCache* cache) {
    // Edits nothing itself: it applies values that earlier calls stored without an update.
    return EditIso(
        human, update, position, record, [](IsoParams&) { return S_OK; }, cache);
}

HRESULT SetIsoSkinColor(ZYRRTHuman* human, const std::string& name, double weight, bool update,
                        const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        if (!std::isfinite(weight)) return E_INVALIDARG;
        const auto& colors = GetIsoDB(human).skinColors;
        if (std::ranges::find(colors, name, &IsoColor::name) == colors.end()) return S_FALSE;
        // The weights need not add up to 1, because Mix divides by their sum. Setting the last one
        // to 0 leaves the recipe's colour as it is.
        params.skinColors[name] = std::clamp(weight, 0.0, 1.0);
        return S_OK;
    });
}

HRESULT SetIsoMaskFactor(ZYRRTHuman* human, const std::string& name, double factor, bool update,
                         const ZYRMathTransformation& position, IsoEditRecord& record, IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        if (!std::isfinite(factor)) return E_INVALIDARG;
        const auto& masks = GetIsoDB(human).masks;
        if (std::ranges::find(masks, name) == masks.end()) return S_FALSE;
        // Sets the weight of the named mask only. The common params.maskFactor, by which
        // ApplyIsoBody multiplies it, is not changed here.
        params.masks[name] = std::clamp(factor, 0.0, 1.0);
        return S_OK;
    });
}

HRESULT SetIsoMaskWeight(ZYRRTHuman* human, const std::string& first, const std::string& second, double weight,
                         bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                         IsoCache* /*cache*/) {
    return EditIso(human, update, position, record, [&](IsoParams& params) {
        if (!std::isfinite(weight)) return E_INVALIDARG;
        const auto& masks = GetIsoDB(human).masks;
        if (std::ranges::find(masks, first) == masks.end() || std::ranges::find(masks, second) == masks.end())
            return S_FALSE;
        // Splits one weight between two masks: 0.3 gives the first 0.7 and the second 0.3. If both
        // names are the same, the second assignment stands.
        const double share = std::clamp(weight, 0.0, 1.0);
        params.masks[first] = 1 - share;
        params.masks[second] = share;
        return S_OK;
    });
}

HRESULT UpdateIsoMaterials(ZYRRTHuman* human, IsoEditRecord& record, IsoCache* /*cache*/) {
    if (!human || !human->iso) return E_FAIL;
    record.materials = true;
    // With no position the constraints are not applied again; a changed recipe still rebuilds the
    // body and updates the skin.
    return Regenerate(human, nullptr, record);
}

HRESULT UpdateIsoHuman(ZYRRTHuman* human, bool update, const ZYRMathTransformation& position, IsoEditRecord& record,
                       IsoCache* /*cache*/) {
    if (!human || !human->iso || !human->GetHumanData().starter) return E_FAIL;
    FigureRecipe& recipe = human->GetHumanData().starter->EditRecipe();
    const FigureRecipe former = recipe;
    if (!Dress(recipe, *human->iso)) return E_FAIL;
    record.meshes = recipe.bricks != former.bricks;
    // The recipe already wears the new clothes at this point, but the drawn human does not until a
    // rebuild.
    if (!update) return S_OK;
    const HRESULT result = Regenerate(human, &position, record);
    // Regenerate compared recipes that both had the new clothes, so it saw no difference. The
    // rebuild is done here, with the same settling and skin update that Regenerate would do.
    if (result == S_FALSE && record.meshes) {
        // The body is the same; only the clothes changed.
        if (const HRESULT rebuilt = human->GetHumanData().starter->RebuildRTHuman(); FAILED(rebuilt)) {
            recipe = former;
            return rebuilt;
        }
        human->GetHumanData().skeleton->ApplyAllConstraintsAsSoftConstraints(position, 1);
        human->UpdateSkinningVisu();
    }
    // Still S_FALSE after a rebuild for clothes alone; record.meshes is what tells of that change.
    return result;
}

HRESULT UpdateIsoHumanPLM(HumanData* data, IsoEditRecord& record) {
    if (!data || !data->valid || !data->human->iso) return E_FAIL;
    record.final = true;
    return HanPLMServices::UpdatePLMHeightWeight(data);
}

double CalculateIsoMorphBody(const IsoParams& params, ZYRRTHuman* human, IsoCache* cache) {
    // The negated comparison refuses NaN as well as 0, which would otherwise divide by zero below.
    if (!human || !human->iso || !(params.height > 0) || !std::isfinite(params.height)) return 0;
    // Works on a copy, so trying out parameters does not change the human. The result is mass over
    // height squared: a mass of 70 at a height of 1.75 gives 70 / 3.0625, about 22.9.
    FigureRecipe recipe = human->GetRecipe();
    ApplyIsoBody(recipe, params);
    // Weighing the mixed targets spares generating a figure. Without a cache, or when it has no
    // targets, the figure is generated below.
    if (cache)
        if (const std::shared_ptr<const MorphTargets> targets = cache->BodyTypes(WithoutProportions(recipe)))
            return targets->Mass(WithoutProportions(recipe)) / (params.height * params.height);
    // The skin alone weighs the body.
    recipe.bricks.clear();
    const double mass = FigureMass(GenerateFigure(recipe));
    return mass / (params.height * params.height);
}

HRESULT RegenerateIsoFigure(ZYRRTHuman* human) {
    if (!human || !human->iso) return E_FAIL;
    // Regenerate needs a record to write to; this one is thrown away, so the caller learns of
    // changes from the result alone.
    IsoEditRecord record;
    return Regenerate(human, nullptr, record);
}

void ReadGalleryParams(const FigureRecipe& recipe, IsoParams& params) {
    // A percentile figure is made at the stature of its percentile with the survey's mass there.
    if (recipe.mass > 0 && recipe.stature <= 0) {
        const double percentile = recipe.staturePercentile;
        const auto& [name, end] = kPercentilePresets[percentile < kMedian ? 0 : percentile > kMedian ? 2 : 1];
        // The weight is the share of the way from the median to the preset: percentile 27.5 gives
        // -22.5 / -45 = 0.5 of 05th, and 95 gives 1 of 95th. The median itself is given 1, as the
        // division would be by zero.
        params.weights[std::string(name)] = end == kMedian ? 1 : (percentile - kMedian) / (end - kMedian);
    }
    for (const std::string_view hair : {kAddedHair.first, kAddedHair.second}) {
        const RecipeResult part = ReadIsoPart(hair);
        if (!part.recipe || part.recipe->bricks.empty()) continue;
        const FigureBrick& added = part.recipe->bricks.front();
        // The hair is recognised by set and style, not by colour, so a recoloured one is still
        // found.
        const auto worn = std::ranges::find_if(recipe.bricks, [&](const FigureBrick& brick) {
            return brick.set == added.set && brick.style == added.style;
        });
        if (worn == recipe.bricks.end()) continue;
        // The -1 marks hair in its part's own colour; otherwise the colour that is worn is kept
        // with the mesh.
        params.AddMesh(std::string(hair), worn->color == added.color
                                              ? IsoParams::V4{-1, 0, 0, 0}
                                              : IsoParams::V4{worn->color.r, worn->color.g, worn->color.b, 0});
    }
}
