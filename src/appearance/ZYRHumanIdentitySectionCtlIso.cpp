// The identity section of a parametric body: the body's own section below, and spin boxes for its height and weight.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "appearance/ZYRHumanIdentitySectionCtl.h"
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "core/Catalogues.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/IsoTransactions.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/IsoHuman.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/StatureStandard.h"
#include "scene/HanVisuServices.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"
#include "widgets/Primitives.h"

namespace {

// Bounds of the height percentile, in percent, kept short of 0 and 100. A typed height beyond them
// gives the body at the bound, not the typed height.
constexpr double kLeastPercentile = 0.001, kGreatestPercentile = 99.999;
/// Within this many kilograms, and this share of a typed weight, the body weighs what was typed.
constexpr double kSameMass = 0.5, kMissedShare = 0.01;

/// A shown measure, such as "1755 mm": its number, read with a point whatever the locale, and its unit.
struct ShownMeasure {
    double number = 0;
    std::string unit;
};

// "1755 mm" gives 1755 and "mm": the spaces after the number are skipped, and the unit ends at the
// next space. Text that does not begin with a number, empty text included, gives nothing, and the
// callers then leave their boxes as they are.
std::optional<ShownMeasure> ParseMeasure(const std::string& text) {
    ShownMeasure measure;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, measure.number);
    // from_chars also reads words such as "inf" and "nan", which must not reach a spin box or a
    // factor.
    if (error != std::errc() || !std::isfinite(measure.number)) return std::nullopt;
    std::string_view unit(rest, std::size_t(end - rest));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    measure.unit = unit.substr(0, unit.find(' '));
    return measure;
}

/// Display units per base unit: the shown number over the reference's; 1 when either is not a usable number.
double DisplayFactor(double shown, double base) {
    // 175.5 shown for a base of 1755 millimetres gives 0.1 centimetres per millimetre. The result
    // is positive and finite in every case, which the later divisions by the factor rely on.
    const double factor = base == 0 ? 1.0 : shown / base;
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

/// Enough decimals that a step of `1 / factor` base units shows, with `threshold` the largest step left whole.
int Decimals(double factor, double threshold) {
    int decimals = 0;
    // With a threshold of 10.01, metres have the factor 0.001: 1000 and 100 lie above it and 10
    // does not, which makes two decimals. Centimetres start at 10 and need none. The hundredth in
    // the threshold absorbs rounding errors, and six decimals are the limit.
    for (double x = 1 / factor; x > threshold && decimals < 6; x *= 0.1) ++decimals;
    return decimals;
}

// The range is wide on purpose of any unit: the body's own limits are applied when a value is
// taken over. Decimals, step and suffix depend on the unit and are set when the measure is shown.
ZYRVidCtlDoubleSpinBox* NewMeasureSpinBox(const ZYRString& name) {
    auto* box = new ZYRVidCtlDoubleSpinBox(nullptr, name);
    box->SetMinimumValue(0);
    box->SetMaximumValue(1e6);
    box->SetRequestedMinimumDimension({100, 10});
    return box;
}

/// Hides a label of the identity grid and puts a widget in its cell.
bool ReplaceInGrid(ZYRVidWidget* label, ZYRVidWidget* widget, const ZYRVidLayGridConstraints& constraints) {
    // Works only for a label that stands directly in a grid; otherwise nothing is hidden or added.
    auto* grid = label ? Cast<ZYRVidLayGrid>(label->GetFatherWidget()) : nullptr;
    if (!grid) return false;
    label->SetVisibleFlag(false);
    grid->Append(widget, constraints);
    return true;
}

}  // namespace

void ZYRHumanIdentitySectionCtl::SetIsoHumanEditionVisibleFlag(bool visible) {
    if (visible == _isoHumanVisible) return;
    _isoHumanVisible = visible;
    // The widgets are swapped once. While the section exists, a later call changes only the flag,
    // which ShowIsoHeight and ShowIsoWeight test.
    if (!visible || _isoSection) return;
    auto* section = new ZYRHumanIsoHumanSectionCtl(this);
    _isoSection = section;
    // Initialized before its gender combo and label are asked for below.
    section->Initialize();
    _handlers +=
        section->AddHandler(ZYRHumanIsoHumanSectionCtl::ProportionChanged(), [this] { _OnProportionChanged(); });
    auto* container = RetrieveSypNamedObject<ZYRVidCtl>("IsoHumanContainer");
    ZYRVidWidget* shown = RetrieveSypNamedObject("IsoHumanVisibilityContainer");
    HAN_REQUIRE(container && shown);
    container->SetEmbeddedWidget(section);
    shown->SetVisibleFlag(true);
    if (IsActivated()) section->Activate(this, nullptr);

    // The gender combo stands in the gender row, and the measures become editable.
    if (HanVidCombo* combo = section->GetGenderCombo()) {
        // The combo leaves the section's own layout before the grid takes it, so that two layouts
        // do not hold the same widget.
        if (auto* own = Cast<ZYRVidLayCollection>(combo->GetFatherWidget())) own->RemoveWidget(combo);
        ReplaceInGrid(RetrieveSypNamedObject("GenderVal"), combo, {0, 0, 1, 1, true, false, false, false});
    }
    if (ZYRVidGPLabel* label = section->GetGenderLabel()) label->SetVisibleFlag(false);
    _heightSpinBox = NewMeasureSpinBox("HeightValSpinBox");
    ReplaceInGrid(RetrieveSypNamedObject("HeightVal"), _heightSpinBox, {0, 0, 1, 1, true, true, false, false});
    _handlers +=
        _heightSpinBox->AddHandler(ZYRVidCtlAbstractSpinBox::ValueChanged(), [this] { _OnISOHeightChanged(); });
    _weightSpinBox = NewMeasureSpinBox("WeightValSpinBox");
    _weightSpinBox->SetDecimals(0);
    ReplaceInGrid(RetrieveSypNamedObject("WeightVal"), _weightSpinBox, {0, 0, 1, 1, true, true, false, false});
    _handlers +=
        _weightSpinBox->AddHandler(ZYRVidCtlAbstractSpinBox::ValueChanged(), [this] { _OnISOWeightChanged(); });
    // A parametric body is sized by its stature, not scaled.
    for (const char* scale : {"ScaleLbl", "ScaleEditor"})
        if (ZYRVidWidget* widget = RetrieveSypNamedObject(scale)) widget->SetVisibleFlag(false);
    // Fills the new boxes. Earlier calls by way of SetHeight and SetWeight returned early, as
    // there was no box yet.
    ShowIsoHeight();
    ShowIsoWeight();
}

void ZYRHumanIdentitySectionCtl::ShowIsoHeight() {
    if (!_isoHumanVisible || !_heightSpinBox || !HAN_ASSERT(_humanData && _humanData->dataRef)) return;
    const auto shown = ParseMeasure(HanPLMServices::GetErgoHumanHeight(_humanData->dataRef));
    if (!shown) return;
    // Stored before the box is written, so that a handler running during SetValue compares with
    // the new number and not with the former one.
    _lastHeight = shown->number;
    _heightFactor =
        DisplayFactor(shown->number, HanPLMServices::GetErgoHumanHeightAsDouble(_humanData->dataRef) * 1000);
    _heightSpinBox->SetDecimals(Decimals(_heightFactor, 10.01));
    // One step is ten millimetres in the shown unit: 10 for millimetres, 1 for centimetres, 0.01
    // for metres.
    _heightSpinBox->SetSingleStepValue(_heightFactor * 10);
    _heightSpinBox->SetSuffix(" " + shown->unit);
    _heightSpinBox->SetValue(shown->number);
}

void ZYRHumanIdentitySectionCtl::ShowIsoWeight() {
    if (!_isoHumanVisible || !_weightSpinBox || !HAN_ASSERT(_humanData && _humanData->dataRef)) return;
    const auto shown = ParseMeasure(HanPLMServices::GetErgoHumanWeight(_humanData->dataRef));
    if (!shown) return;
    _lastWeight = shown->number;
    _weightFactor = DisplayFactor(shown->number, HanPLMServices::GetErgoHumanWeightAsDouble(_humanData->dataRef));
    _weightSpinBox->SetDecimals(Decimals(_weightFactor, 1.01));
    _weightSpinBox->SetSingleStepValue(_weightFactor);
    _weightSpinBox->SetSuffix(" " + shown->unit);
    _weightSpinBox->SetValue(shown->number);
    const double mass = HanPLMServices::GetErgoHumanWeightAsDouble(_humanData->dataRef);
    // The note holds for one mass only. If it explains 48 kilograms, a body of 48.3 keeps it and
    // one of 49 takes it away; -1 stands for no note.
    if (_weightNoteMass >= 0 && std::abs(mass - _weightNoteMass) > kSameMass) {
        _weightNoteMass = -1;
        if (ZYRVidWidget* note = RetrieveSypNamedObject("WeightNote")) note->SetVisibleFlag(false);
    }
}

void ZYRHumanIdentitySectionCtl::ExplainReachedWeight(double typed) {
    auto* note = RetrieveSypNamedObject<ZYRVidGPText>("WeightNote");
    const double reached = HanPLMServices::GetErgoHumanWeightAsDouble(_humanData->dataRef);
    const auto shown = ParseMeasure(HanPLMServices::GetErgoHumanWeight(_humanData->dataRef));
    if (!note || !shown) return;
    // At 60 kilograms typed the tolerance is 0.6, the larger of 0.5 and one percent. A body of
    // 60.4 passes without a note; one of 63 gets the text for a weight below the lightest.
    const bool missed = std::abs(reached - typed) > std::max(kSameMass, kMissedShare * typed);
    _weightNoteMass = missed ? reached : -1;
    note->SetVisibleFlag(missed);
    if (!missed) return;
    // The typed weight goes back from kilograms to the shown unit, so that both numbers in the
    // message read alike.
    const ZYRUnicodeString asked = std::to_string(std::lround(typed * _weightFactor)) + " " + shown->unit;
    note->SetText(ZYRMsgCatalog::BuildMessage("ZYRHumanIdentitySectionCtl",
                                              reached > typed ? "Weight.BelowLightest" : "Weight.AboveHeaviest",
                                              {asked, HanPLMServices::GetErgoHumanWeight(_humanData->dataRef)}));
}

void ZYRHumanIdentitySectionCtl::_OnISOHeightChanged() {
    if (!_heightSpinBox) return;
    const double value = _heightSpinBox->GetValue();
    // The box also reports when the program writes to it; a number equal to the last one shown is
    // no edit by the user.
    if (value == _lastHeight) return;
    HAN_REQUIRE(_humanData && _humanData->valid && _humanData->human->iso && _humanData->dataRef);
    if (RefusesEdit(*_humanData)) return _heightSpinBox->SetValue(_lastHeight);
    // Without a movable the change could be neither settled nor undone: refuse it before changing anything.
    HAN_REQUIRE(_humanMovable);
    IsoParams& params = *_humanData->human->iso;
    const double sex = 1 - params.gender;
    const ZYRMathVector offset = _humanData->skeleton->GetRootMotionChildWOffset();
    const double former = params.heightPercentile;
    // Scanned before the first parameter changes, since this is the state that an undo has to
    // bring back.
    std::optional<IsoBodyState> before = IsoBodyState::Scan(_humanData);
    _lastHeight = value;
    // The factor is per millimetre, hence the tenth: 1.755 metres with the factor 0.001 is 1755
    // millimetres, or 175.5 centimetres.
    const double centimetres = value / _heightFactor * 0.1;
    params.heightPercentile = std::clamp(HumanAnthro::ComputeWHOPercentile(centimetres, params.age, sex),
                                         kLeastPercentile, kGreatestPercentile);
    // The bones are computed afresh first, so that the variation for the new height is not laid
    // over the former one. The height is then taken from the clamped percentile, not from the
    // typed number.
    _humanData->human->ComputeInitBoneLengths(false);
    const double height = HumanAnthro::ComputeWHOHeight(params.heightPercentile, params.age, sex);
    HumanAnthro::BoneVariationwithHeight(_humanData, height, params.age, sex);
    _humanData->human->height = height;
    // Has to come before the weight is shown, whose text is read from the reference.
    HanPLMServices::UpdatePLMHeightWeight(_humanData);
    // Shows the height that was reached, which differs from the typed one when the percentile was
    // clamped.
    _lastHeight = height * _heightFactor;
    _heightSpinBox->SetValue(_lastHeight);
    SetWeight(HanPLMServices::GetErgoHumanWeight(_humanData->dataRef));

    const ZYRMathTransformation placement = _humanMovable->GetAbsPosition();
    // The offset read before the change is put back on both sides of the constraint pass, so that
    // neither the new bone lengths nor the solving leaves the body displaced from its root.
    _humanData->skeleton->ResetRootMotionChildWOffset(offset);
    _humanData->skeleton->ApplyAllConstraintsAsSoftConstraints(placement, 1);
    _humanData->skeleton->ResetRootMotionChildWOffset(offset);
    _humanData->human->UpdateSkinningVisu();
    HanVisuServices::ViewerDraw();
    // The bones take the body's own lengths again, which is a change of the body even at a bound of the percentile.
    std::optional<IsoBodyState> after = IsoBodyState::Scan(_humanData);
    if (params.heightPercentile != former || (before && after && before->MakesAnotherBody(*after))) {
        const auto change =
            MakeRef<ZYRHumanHeightTransaction>(_humanData->inst_provider, _humanMovable->GetZYRIMovable(), former,
                                               params.heightPercentile, std::move(before), std::move(after));
        ZYRVivoExpHumanUndoRedo::AddTransaction(
            _humanData->inst_provider, ZYRMsgCatalog::BuildMessage("ZYRHumanIdentitySectionCtl", "Height.Undo"),
            change);
    }
    _humanData->events->DispatchIsoMorphUpdated();
}

void ZYRHumanIdentitySectionCtl::_OnISOWeightChanged() {
    ZYRHumanIsoHumanSectionCtl* section = _isoSection;
    if (!section || !_weightSpinBox) return;
    const double value = _weightSpinBox->GetValue();
    if (value == _lastWeight) return;
    HAN_REQUIRE(_humanData && _humanData->valid && _humanData->human->iso && _humanData->dataRef);
    if (RefusesEdit(*_humanData)) return _weightSpinBox->SetValue(_lastWeight);
    _lastWeight = value;
    // The section works in kilograms: 132 pounds at a factor of about 2.2046 go in as roughly
    // 59.9.
    section->ForceWeight(value / _weightFactor);
    _humanData->human->UpdateSkinningVisu();
    HanVisuServices::ViewerDraw();
    // Comes last because it compares the typed weight with the one that the body has now reached.
    ExplainReachedWeight(value / _weightFactor);
}
