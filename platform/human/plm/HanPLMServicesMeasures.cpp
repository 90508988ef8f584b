// Height, weight, gender and title of a human, in the units of the settings, and the proportions of its figure.
#include <algorithm>
#include <cmath>

#include "core/Catalogues.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "human/figure/Mass.h"
#include "human/figure/Proportions.h"
#include "human/geometry/HanDynMesh.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/plm/LengthUnits.h"
#include "human/plm/SegmentLengths.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/plm/private/RebuildFigure.h"
#include "human/runtime/HumanGlobal.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/JointTable.h"

namespace {

// Heights and weights are kept in metres and kilograms; a unit matters only where a value is shown
// or typed in.
struct Unit {
    std::string_view name;
    /// Of the unit per metre or per kilogram.
    double factor;
    int decimals;
};

constexpr Unit kLengthUnits[] = {{"mm", 1000, 0}, {"cm", 100, 1}, {"m", 1, 3}, {"in", 1000 / 25.4, 2}};
constexpr Unit kMassUnits[] = {{"kg", 1, 0}, {"lb", 1 / 0.45359237, 0}};

/// The unit of a setting; the first one of the list when it names none of them.
template <std::size_t N>
const Unit& UnitOf(std::string_view setting, const Unit (&units)[N]) {
    const ZYRSysSettingRepository* repository = ZYRSysSettingRepository::GetRepository("cke");
    // A missing repository or an unset value ends in the fallback too. The setting is looked up
    // anew at each call, so no unit is held here that could go stale.
    const std::optional<std::string> name = repository ? repository->ReadAttr<std::string>(setting) : std::nullopt;
    const auto* found = std::ranges::find(units, name.value_or(""), &Unit::name);
    return found == std::end(units) ? units[0] : *found;
}

// Takes metres or kilograms, not the unit shown: a height of 1.755 gives "1755 mm", "175.5 cm" or
// "69.09 in".
ZYRUnicodeString Format(double value, const Unit& unit) {
    return FormatFixed(value * unit.factor, unit.decimals) + ' ' + std::string(unit.name);
}

}  // namespace

ZYRUnicodeString HanIVServices::FormatLength(double millimetres) {
    return Format(millimetres / 1000, UnitOf("LENGTH", kLengthUnits));
}

namespace {

HumanDataRef* RefOf(ZYRIPLMNavReference* reference) {
    return Cast<HumanDataRef>(reference);
}

// Stricter than RefOf: it also gives null while the human's data is not valid. The stored height
// and weight need only RefOf, but whatever reads the run-time human must come through here.
ZYRRTHuman* HumanOf(ZYRIPLMNavReference* reference) {
    HumanDataRef* human = RefOf(reference);
    return human && human->GetHumanData()->valid ? human->GetRTHuman() : nullptr;
}

/// Rebuilds the body of a template figure from its edited recipe, and measures it anew.
HRESULT Rebuild(HumanData* data, const std::function<void(FigureRecipe&)>& edit) {
    // Without a starter there is no recipe to edit, so such a human is refused before anything is
    // touched.
    if (!data || !data->valid || !data->starter) return E_FAIL;
    // This is the engine's own recipe, edited in place. The copy below serves both to notice that
    // nothing changed and to go back after a failure.
    FigureRecipe& recipe = data->starter->EditRecipe();
    const FigureRecipe former = recipe;
    edit(recipe);
    // Callers rely on S_FALSE to tell "nothing to do" from a rebuilt body: they send their event
    // for S_OK alone.
    if (recipe == former) return S_FALSE;
    // The recipe is put back when the rebuild fails, or the next rebuild would bring in the
    // refused edit.
    if (const HRESULT result = data->starter->RebuildRTHuman(); FAILED(result)) {
        recipe = former;
        return result;
    }
    // The run-time human holds its own copy of the scale, which has to follow the recipe.
    data->human->humanScale = float(recipe.scale);
    return HanPLMServices::UpdatePLMHeightWeight(data);
}

ZYRMathTransformation PlacementOf(ZYRIMovable* movable) {
    return movable ? movable->GetAbsPosition() : ZYRMathTransformation();
}

/// The global proportions before and after a change of the grid.
class ProportionsTransaction : public ZYRVivoExpHumanEditionTransaction {
    ZYR_COMPONENT(ProportionsTransaction, ZYRVivoExpHumanEditionTransaction);

    // Holds both pairs as (limbs, girth), so that undo and redo each set absolute values and do
    // not depend on what the recipe holds at that moment.
    ProportionsTransaction(ZYRIHumanInstance* instance, std::pair<double, double> former,
                           std::pair<double, double> present)
        : ZYRVivoExpHumanEditionTransaction(instance), _former(former), _present(present) {}

    HRESULT UndoTransaction() override { return Restore(_former); }
    HRESULT RedoTransaction() override { return Restore(_present); }

private:
    HRESULT Restore(std::pair<double, double> proportions) const {
        HumanData* data = GetHumanData();
        if (!data) return E_FAIL;
        // Only the two global proportions are written; scale and bone lengths in the recipe stay
        // as they are. S_FALSE is no failure here, so the body is settled even when the recipe
        // already had these values.
        const HRESULT result =
            Rebuild(data, [&](FigureRecipe& recipe) { std::tie(recipe.limbs, recipe.girth) = proportions; });
        if (FAILED(result)) return result;
        // The placement is read now and not stored with the step, so an undo settles the human
        // where it stands at that time.
        return HanPLMServices::SettleChangedBody(data, PlacementOf(data->inst_provider->GetErgoHumanOccurrence()));
    }

    std::pair<double, double> _former, _present;
};

}  // namespace

// Opens Rebuild to code outside this unit. It sends no scale event and records no undo step; both
// are left to the caller.
HRESULT RebuildFigure(HumanData* data, const std::function<void(FigureRecipe&)>& edit) {
    return Rebuild(data, edit);
}

ZYRIPLMNavReference* HanPLMServices::GetErgoHumanFromHumanInstance(ZYRIHumanInstance* instance) {
    return Cast<HumanDataRef>(instance);
}

ZYRUnicodeString HanPLMServices::GetTitleFromHumanInstance(ZYRIHumanInstance* instance) {
    const HumanDataRef* human = Cast<HumanDataRef>(instance);
    return human ? human->GetTitle() : ZYRUnicodeString();
}

ZYRUnicodeString HanPLMServices::GetErgoHumanGender(ZYRIPLMNavReference* reference) {
    const ZYRRTHuman* human = HumanOf(reference);
    if (!human) return {};
    return human->GetRecipe().IsFemale() ? "Female" : "Male";
}

ZYRUnicodeString HanPLMServices::GetErgoHumanHeight(ZYRIPLMNavReference* reference) {
    return Format(GetErgoHumanHeightAsDouble(reference), UnitOf("LENGTH", kLengthUnits));
}

ZYRUnicodeString HanPLMServices::GetErgoHumanWeight(ZYRIPLMNavReference* reference) {
    return Format(GetErgoHumanWeightAsDouble(reference), UnitOf("MASS", kMassUnits));
}

// Reads the stored attribute and measures nothing, so it is only as fresh as the last
// UpdatePLMHeightWeight or setter call.
double HanPLMServices::GetErgoHumanHeightAsDouble(ZYRIPLMNavReference* reference) {
    const HumanDataRef* human = RefOf(reference);
    return human ? human->ergoHeight : 0;
}

double HanPLMServices::GetErgoHumanWeightAsDouble(ZYRIPLMNavReference* reference) {
    const HumanDataRef* human = RefOf(reference);
    return human ? human->ergoWeight : 0;
}

// Stores the number without resizing the body, and the next UpdatePLMHeightWeight overwrites it.
// Zero is accepted; negative, infinite and NaN values are not.
HRESULT HanPLMServices::SetErgoHumanHeight(ZYRIPLMNavReference* reference, double metres) {
    HumanDataRef* human = RefOf(reference);
    if (!human || !std::isfinite(metres) || metres < 0) return E_INVALIDARG;
    human->ergoHeight = metres;
    return S_OK;
}

HRESULT HanPLMServices::SetErgoHumanWeight(ZYRIPLMNavReference* reference, double kilograms) {
    HumanDataRef* human = RefOf(reference);
    if (!human || !std::isfinite(kilograms) || kilograms < 0) return E_INVALIDARG;
    human->ergoWeight = kilograms;
    return S_OK;
}

HRESULT HanPLMServices::UpdatePLMHeightWeight(HumanData* data) {
    if (!data || !data->valid || !data->dataRef) return E_FAIL;
    SetErgoHumanHeight(data->dataRef, data->skeleton->ComputeHeight());
    SetErgoHumanWeight(data->dataRef, ComputeWeight(data->human));
    return S_OK;
}

// Only the first mesh counts, and its figure mesh is measured, not the skinned positions that
// ComputeSP reads. A human without meshes weighs 0.
int HanPLMServices::ComputeWeight(ZYRRTHuman* human) {
    if (!human || human->GetSkinnedMeshes().empty()) return 0;
    return int(std::lround(EnclosedVolume(human->GetSkinnedMeshes().front()->GetFigureMesh()) * kBodyDensity));
}

HRESULT HanPLMServices::SetHumanScale(HumanData* data, float scale) {
    // Both limits are themselves allowed. NaN needs the test of its own, as it would pass the two
    // comparisons.
    if (!std::isfinite(scale) || scale < kLeastScale || scale > kGreatestScale) return E_INVALIDARG;
    const HRESULT result = Rebuild(data, [&](FigureRecipe& recipe) { recipe.scale = scale; });
    // S_OK also proves that `data` is not null, since Rebuild has checked it; this function does
    // not.
    if (result == S_OK) data->events->DispatchScaleUpdated();
    return result;
}

// Fits the arms to measured lengths in millimetres: entry 1 is the hand, 2 the forearm, 3 the
// whole arm without the hand's share, and 4 the breadth of the shoulders. An entry that is zero,
// negative or not finite leaves its measure alone.
HRESULT HanIVServices::ApplyLengths(HumanData* data, const std::array<double, 5>& lengths) {
    using namespace JointId;
    if (!data || !data->valid || !data->starter) return E_FAIL;
    const auto wanted = [&](int index) { return std::isfinite(lengths[index]) && lengths[index] > 0; };
    // Each length moves the joints below its bone, and the shoulders' breadth lies only mostly across the clavicles,
    // so a few rounds bring every measure to its value.
    constexpr int kRounds = 4;
    // In millimetres. The rounds end early once no measure is off by this much.
    constexpr double kTolerance = 0.01;
    HRESULT result = S_FALSE;
    for (int round = 0; round < kRounds; ++round) {
        const ZYRRTHuman& human = *data->human;
        // The forearm as it will be after this round. The upper arm gets what the arm leaves
        // beside it: with an arm of 560 and a forearm of 260, asking for 600 and 280 gives the
        // forearm 20 and the upper arm (600 - 280) - (560 - 260) = 20, which adds up to the 40
        // wanted.
        const double forearm = wanted(2) ? lengths[2] : HanIVServices::ComputeHumanBoneLength_ForeArm(human);
        const std::pair<int, double> changes[] = {
            {Hand, wanted(1) ? lengths[1] - HanIVServices::ComputeHumanBoneLength_Hand(human) : 0},
            {Forearm, forearm - HanIVServices::ComputeHumanBoneLength_ForeArm(human)},
            {UpperArm, wanted(3) ? lengths[3] - forearm -
                                       (HanIVServices::ComputeHumanBoneLength_Arm(human) -
                                        HanIVServices::ComputeHumanBoneLength_ForeArm(human))
                                 : 0},
            {Clavicle, wanted(4) ? (lengths[4] - HanIVServices::ComputeHumanBoneLength_Shoulder(human)) / 2 : 0},
        };
        // Measured on the body as the former round left it. If this holds in the first round,
        // nothing is rebuilt and the result stays S_FALSE.
        if (std::ranges::all_of(changes, [](const auto& change) { return std::abs(change.second) < kTolerance; }))
            break;
        const HRESULT rebuilt = Rebuild(data, [&](FigureRecipe& recipe) {
            for (const auto& [joint, change] : changes) {
                // Both sides get the same change, which keeps the arms symmetric. Recipe lengths
                // are before scaling: at a scale of 1.1, a missing 22 mm is written as 20. For the
                // shoulders, the change was halved above because each clavicle adds its part.
                if (change == 0) continue;
                for (const int side : {joint, Right(joint)})
                    recipe.bones[JointTable()[side].name].length += change / recipe.scale;
            }
        });
        if (FAILED(rebuilt)) return rebuilt;
        if (rebuilt == S_OK) result = S_OK;
    }
    // Sent once after the last round, so listeners do not see the steps in between.
    if (result == S_OK) data->events->DispatchScaleUpdated();
    return result;
}

HRESULT HanPLMServices::getGlobalHumanProportionsFromKDB(ZYRRTHuman* human, double& a, double& b, double& c, double& d,
                                                         int /*mode*/) {
    // On failure the four outputs keep what the caller had in them.
    if (!human || !human->GetHumanData().starter) return E_FAIL;
    const FigureRecipe& recipe = human->GetHumanData().starter->EditRecipe();
    a = recipe.limbs;
    b = recipe.girth;
    c = recipe.scale;
    d = 0;
    return S_OK;
}

HRESULT HanPLMServices::DoHumanProportionsFromKalvoToRT(ZYRIHumanInstance* instance, ZYRIMovable* /*movable*/,
                                                        bool /*pressed*/, float a, float b) {
    if (!instance || !std::isfinite(a) || !std::isfinite(b)) return E_INVALIDARG;
    HumanData* data = instance->GetHumanData();
    if (!data->valid || !data->starter) return E_FAIL;
    const FigureRecipe& recipe = data->starter->EditRecipe();
    // Copies, not references: the recipe is the live one and is about to change, while the undo
    // step needs the former values.
    const std::pair former(recipe.limbs, recipe.girth);
    // Clamped before the comparison, so dragging further past a limit that is already reached
    // gives S_FALSE and no undo step.
    const std::pair present(std::clamp(double(a), 0.0, 1.0), std::clamp(double(b), kLeastGirth, kGreatestGirth));
    // A release where the cursor rests gives back the same proportions, but for the rounding of pixels.
    constexpr double kSame = 1e-5;
    if (std::abs(present.first - former.first) < kSame && std::abs(present.second - former.second) < kSame)
        return S_FALSE;

    const auto change = MakeRef<ProportionsTransaction>(instance, former, present);
    const ZYRUnicodeString title =
        ZYRMsgCatalog::BuildMessage(kPLMCatalogue, "ChangeProportions.UndoTitle", {}, "Change proportions");
    // Redone, the change settles the body where the human stands.
    if (const HRESULT result = change->RedoTransaction(); FAILED(result)) return result;
    // Added only after the change has succeeded, so no undo step stands for a change that failed.
    return ZYRVivoExpHumanUndoRedo::AddTransaction(instance, title, change);
}

// The order counts: the constraints settle the pose first, then the dynamic meshes start from it,
// and the skin is refreshed after the hook has had its turn. The height and weight come last.
HRESULT HanPLMServices::SettleChangedBody(HumanData* data, const ZYRMathTransformation& placement) {
    if (!data || !data->valid) return E_FAIL;
    data->skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1);
    HanDynMesh::InitializeMeshes(*data);
    if (const auto& hook = hotLoadedFunctions().proportionsChanged) hook(*data);
    data->human->UpdateSkinningVisu();
    return UpdatePLMHeightWeight(data);
}

// Leaves the whole update to the engine and, unlike its neighbours, does not ask whether the data
// is valid.
HRESULT HanPLMServices::UpdateHumanProportionsFromKalvoToKDB(HumanData* data) {
    if (!data || !data->starter) return E_FAIL;
    return data->starter->updateInternalThings();
}

ZYRUnicodeString HanIVServices::GetCurrentLengthUnitSymbol() {
    return ZYRUnicodeString(UnitOf("LENGTH", kLengthUnits).name);
}

int HanIVServices::GetCurrentLengthUnitDecimals() {
    return UnitOf("LENGTH", kLengthUnits).decimals;
}

// The plain factor without rounding: 254 mm gives 10 when the unit is the inch.
// GetCurrentLengthUnitDecimals tells how many decimals to show.
double HanIVServices::GetLengthInActiveUnits(double millimetres) {
    return millimetres / 1000 * UnitOf("LENGTH", kLengthUnits).factor;
}

// The inverse of GetLengthInActiveUnits: 10 in inches gives 254 again. Both must see the same
// setting, so a typed value has to be converted before the unit changes.
double HanIVServices::ConvertCurrentLengthUnitToMM(double length) {
    return length / UnitOf("LENGTH", kLengthUnits).factor * 1000;
}

double HanPLMServices::GetLengthInActiveUnits(double millimetres) {
    return HanIVServices::GetLengthInActiveUnits(millimetres);
}

// The same symbol as from HanIVServices, but as a std::string.
std::string HanPLMServices::GetCurrentLengthUnitSymbol() {
    return std::string(UnitOf("LENGTH", kLengthUnits).name);
}
