// The parametric section's edits of the body: gender, age, body type and lengths, and the morph transaction that makes
// the changes of one drag one undo step.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "core/Catalogues.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/IsoTransactions.h"
#include "human/runtime/BoneScaling.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "human/skeleton/Skeleton.h"
#include "scene/HanVisuServices.h"

namespace {

constexpr float kTurn = 6.2831855F, kPi = 3.1415927F;
// Two thirds of a turn, twice the 120 degrees between neighbouring centres. Each tent therefore
// falls to 0 just where the next one peaks, and at any angle the tents add up to 1.
constexpr float kTentWidth = 4.1887903F;
/// The centres of the three body types around "standard".
constexpr std::pair<const char*, float> kTents[] = {
    {"bodybuilded", 1.5707964F}, {"obese", -0.5235988F}, {"starved", -2.6179938F}};
/// How close a searched body value must come to its target, in kg/m², and how many samples the search may take.
constexpr double kSearchTolerance = 0.005;
constexpr int kSearchRounds = 24;

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanIsoHumanSectionCtl", key);
}

// Brings the angle into the half-open range from -pi, excluded, to pi, included, so one direction
// has one stored value: 3*pi/2 becomes -pi/2, and -pi becomes pi.
float NormalisedAngle(float angle) {
    while (angle > kPi) angle -= kTurn;
    while (angle <= -kPi) angle += kTurn;
    return angle;
}

}  // namespace

// Turns a pad position into four weights that sum to 1: the radius is shared out among the three
// body types by angle, and "standard" takes the rest. At radius 1 and 30 degrees, "bodybuilded"
// and "obese" are each 60 degrees away and get 0.5, while "starved" and "standard" get 0.
std::map<std::string, double> ZYRHumanIsoHumanSectionCtl::PolarWeights(IsoPolar polar) {
    std::map<std::string, double> weights{{"standard", double(1 - polar.radius)}};
    for (const auto& [name, centre] : kTents) {
        // The tent begins a third of a turn before its centre. The angle is then wrapped into the
        // full turn from that start, so that tents lying across the -pi/pi seam are measured
        // correctly.
        const float start = centre - kTurn / 3;
        float angle = polar.angle;
        while (angle < start) angle += kTurn;
        while (angle >= start + kTurn) angle -= kTurn;
        // The position across the tent runs from 0 at its start through 0.5 at the centre to 1 at
        // its end. The last third of the turn is clamped to 1, which gives a weight of 0.
        const float u = std::clamp((angle - start) / kTentWidth, 0.0F, 1.0F);
        weights[name] = double((1 - 2 * std::abs(u - 0.5F)) * polar.radius);
    }
    return weights;
}

// Writes the polar position and its four weights together so that they agree; other entries of the
// weights map stay as they are.
void ZYRHumanIsoHumanSectionCtl::PlaceOnPad(IsoParams& params, IsoPolar polar) {
    params.polar = {polar.radius, NormalisedAngle(polar.angle)};
    for (const auto& [name, weight] : PolarWeights(params.polar)) params.weights[name] = weight;
}

// With no valid human it answers false, so callers must check for one themselves. On a refusal the
// section is refreshed before the caller gives up, as the control that asked may already show the
// new value.
bool ZYRHumanIsoHumanSectionCtl::Refuses() {
    if (!_humanData || !_humanData->valid || !RefusesEdit(*_humanData)) return false;
    Refresh();
    return true;
}

void ZYRHumanIsoHumanSectionCtl::BeginSliderDrag(HanVidSlider& slider) {
    if (Refuses()) return slider.RefuseDrag();
    MorphTransactionStart();
}

void ZYRHumanIsoHumanSectionCtl::MorphTransactionStart() {
    HAN_REQUIRE(_humanData && _humanData->valid);
    // A transaction still open from an earlier drag is closed first, so its changes keep their own
    // undo step.
    if (!HAN_ASSERT(!weight_transaction)) MorphTransactionEnd();
    ZYRVivoExpHumanUndoRedo::BeginTransaction(Text("MorphChanged.UndoTitle"));
    weight_transaction = MakeRef<ZYRHumanIsoWeightTransaction>(_humanData->inst_provider);
    // The state before must be scanned ahead of the first change, or the undo step would hold an
    // already edited body.
    weight_transaction->ScanBefore();
    if (_humanData->human->iso) iso_cache.Prepare(*_humanData->human);
}

void ZYRHumanIsoHumanSectionCtl::MorphTransactionEnd() {
    HAN_REQUIRE(_humanData && _humanData->valid);
    HAN_REQUIRE(weight_transaction);
    weight_transaction->ScanAfter();
    const Ref<ZYRHumanIsoWeightTransaction> transaction = std::move(weight_transaction);
    // The member is emptied before the undo stack and the event run, so an edit made from a
    // handler finds no open transaction and opens its own.
    weight_transaction.Reset();
    ZYRVivoExpHumanUndoRedo::EndTransaction(_humanData->inst_provider, transaction);
    _humanData->events->DispatchIsoMorphUpdated();
    // The body types of the new body are made while the user looks, for the next drag.
    if (_humanData->human->iso) iso_cache.Prepare(*_humanData->human);
}

// Answers true when it opened the transaction itself; that caller, and no other, must end it.
// Within a drag it answers false, and the step stays open until the drag ends.
bool ZYRHumanIsoHumanSectionCtl::StartTransactionIfNeeded() {
    if (weight_transaction) return false;
    MorphTransactionStart();
    return true;
}

// The common frame of the edits: it asks for permission, opens an undo step if none is open, runs
// the change, hands the filled record to the PLM side, closes its own step and redraws. The change
// runs at most once, and not at all when the human refuses.
void ZYRHumanIsoHumanSectionCtl::Edit(
    const std::function<void(const ZYRMathTransformation& position, IsoEditRecord& record)>& change) {
    HAN_REQUIRE(_humanData && _humanData->valid);
    HAN_REQUIRE(_humanData->human->iso);
    // Within a drag the human was asked as it began; a typed number or a choice is asked here.
    if (!weight_transaction && Refuses()) return;
    const bool opened = StartTransactionIfNeeded();
    const ZYRMathTransformation position = _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
    IsoEditRecord record;
    change(position, record);
    UpdateIsoHumanPLM(_humanData, record);
    if (opened) MorphTransactionEnd();
    HanVisuServices::ViewerDraw();
    UpdateFatherView();
}

void ZYRHumanIsoHumanSectionCtl::GenderComboSelected(HanVidCombo& combo) {
    // A combo with nothing selected gives a negative index, which the clamp turns into 0.
    SetGender(&combo, double(std::clamp(combo.GetSelectedIndex(), 0, 1)));
}

void ZYRHumanIsoHumanSectionCtl::GenderChanged(HanVidSlider& slider) {
    SetGender(&slider, slider.GetValue());
}

void ZYRHumanIsoHumanSectionCtl::SetGender(ZYRBaseUnknown* sender, double gender) {
    // The other control follows first, whatever becomes of the change.
    if (gender_slider && gender_slider != sender) gender_slider->SetValue(gender, false);
    // The combo has just two entries, so a blend is rounded: 0.5 selects index 0 and 0.6 selects
    // index 1. The sender is skipped because it already shows the value.
    if (gender_combo && gender_combo != sender) gender_combo->SetSelectedIndex(gender > 0.5 ? 1 : 0, false);
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoGender(_humanData->human, gender, true, position, record, &iso_cache);
    });
}

void ZYRHumanIsoHumanSectionCtl::AgeChanged(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoAge(_humanData->human, slider.GetValue(), true, position, record, &iso_cache);
    });
}

void ZYRHumanIsoHumanSectionCtl::WeightChanged(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        // The slider's name is the key of the weight it edits, so renaming a slider changes which
        // weight is written.
        SetIsoWeight(_humanData->human, slider.GetName(), slider.GetValue(), true, position, record, &iso_cache);
    });
}

// Opens no transaction and asks no permission: callers must have done both. It fills and applies a
// record of its own, which is why the pad's edits ignore the one that Edit hands them.
void ZYRHumanIsoHumanSectionCtl::SetIsoWeightPolar(IsoPolar polar, const ZYRMathTransformation& position) {
    HAN_REQUIRE(_humanData && _humanData->valid);
    HAN_REQUIRE(_humanData->human->iso);
    PlaceOnPad(*_humanData->human->iso, polar);
    IsoEditRecord record;
    UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    UpdateIsoHumanPLM(_humanData, record);
}

void ZYRHumanIsoHumanSectionCtl::WeightManipChanged(HanVid2DManip& pad) {
    const V2 polar = pad.GetCursorPosPolar();
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord&) {
        SetIsoWeightPolar({polar.x, polar.y}, position);
        RefreshWeightSliders();
    });
}

void ZYRHumanIsoHumanSectionCtl::WeightManipReset() {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord&) {
        // Radius 0 leaves "standard" at 1 and the three body types at 0, whatever the angle.
        SetIsoWeightPolar({0, 0}, position);
        const IsoPolar& polar = _humanData->human->iso->polar;
        if (weight_manip) weight_manip->SetCursorPosPolar({polar.radius, polar.angle});
        RefreshWeightSliders();
    });
}

double ZYRHumanIsoHumanSectionCtl::CaculateSampleWeight(IsoPolar polar) {
    HAN_REQUIRE(_humanData && _humanData->human->iso, 0.0);
    // The position is tried on a copy of the parameters, so a search can take many samples without
    // touching the human or its undo step.
    IsoParams sample = *_humanData->human->iso;
    PlaceOnPad(sample, polar);
    return CalculateIsoMorphBody(sample, _humanData->human, &iso_cache);
}

// Only the radius of the result is written; its angle must already be that of the ray, because the
// samples are taken at it.
double ZYRHumanIsoHumanSectionCtl::SearchWeight(IsoPolar a, double va, IsoPolar b, double vb, double target,
                                                IsoPolar& result, double tolerance) {
    // The value grows along the ray from a to b; interpolating within the bracket keeps the radius on the ray, and the
    // sample nearest the target is kept should the rounds run out.
    IsoPolar best = std::abs(va - target) <= std::abs(vb - target) ? a : b;
    // The two ends are told apart by radius, so a and b must have different ones, as both calls in
    // ForceWeight do.
    double bestValue = best.radius == a.radius ? va : vb;
    for (int round = 0; round < kSearchRounds; ++round) {
        // With a at radius 1 worth 16, b at radius 0 worth 22 and a target of 19, t is 0.5 and so
        // is the radius. If that sample gives 20, it replaces b, and the next radius is 1 - 0.5 *
        // 0.75 = 0.625. Equal ends give t = 0 instead of a division by zero.
        const double t = va == vb ? 0 : std::clamp((target - va) / (vb - va), 0.0, 1.0);
        result.radius = std::clamp(float(a.radius + (b.radius - a.radius) * t), 0.0F, 1.0F);
        const double v = CaculateSampleWeight(result);
        if (std::abs(target - v) < std::abs(target - bestValue)) {
            best = result;
            bestValue = v;
        }
        if (std::abs(target - v) <= tolerance) return v;
        if (v > target) {
            (va <= vb ? b : a) = result;
            (va <= vb ? vb : va) = v;
        } else {
            (va <= vb ? a : b) = result;
            (va <= vb ? va : vb) = v;
        }
    }
    result.radius = best.radius;
    return bestValue;
}

// Finds the pad position whose body value matches the mass at the current height. It walks from
// the starved rim to the centre, out to the mixed rim and along the rim to obese, and picks the
// first stretch whose end reaches the target. Returns 1 when a body was set, also when the target
// lay beyond either end, and 0 when nothing changed.
double ZYRHumanIsoHumanSectionCtl::ForceWeight(double mass) {
    HAN_REQUIRE(_humanData && _humanData->valid, 0.0);
    HAN_REQUIRE(_humanData->human->iso, 0.0);
    const auto h = double(float(_humanData->human->iso->height));
    // A height of nothing, or a mass or height that is no number, has no body value to aim at.
    if (!std::isfinite(mass) || !std::isfinite(h) || h <= 0) return 0.0;
    // For example, 80 kg at a height of 2 m aims at 20.
    const double target = mass / h / h;
    const IsoPolar starved{1, -2.617994F}, obese{1, -0.5235988F}, mixed{1, 0.5235988F}, centre{0, 0};
    const double vS = CaculateSampleWeight(starved), vO = CaculateSampleWeight(obese);
    const double vM = CaculateSampleWeight(mixed), vC = CaculateSampleWeight(centre);
    const auto share = [&](double low, double high) { return low == high ? 0.0 : (target - low) / (high - low); };
    IsoPolar found;
    if (vS >= target) {
        found = starved;
    } else if (vC >= target) {
        // The search overwrites this first radius, but needs the angle set here.
        found = {float(1 - share(vS, vC)), starved.angle};
        SearchWeight({1, starved.angle}, vS, {0, starved.angle}, vC, target, found, kSearchTolerance);
    } else if (vM >= target) {
        found = {float(share(vC, vM)), mixed.angle};
        SearchWeight({0, mixed.angle}, vC, mixed, vM, target, found, kSearchTolerance);
    } else if (vO >= target) {
        // On the rim the angle is interpolated without a search: halfway between the two values it
        // is 0, which gives 0.25 "bodybuilded" and 0.75 "obese".
        found = {1, float(mixed.angle - share(vM, vO) * kPi / 3)};
    } else {
        found = obese;
    }
    // Up to here only copies were sampled, so a refusal leaves the human untouched.
    if (!weight_transaction && Refuses()) return 0.0;

    const bool opened = StartTransactionIfNeeded();
    SetIsoWeightPolar(found, _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation());
    const IsoPolar& polar = _humanData->human->iso->polar;
    if (weight_manip) weight_manip->SetCursorPosPolar({polar.radius, polar.angle});
    RefreshWeightSliders();
    HanVisuServices::ViewerDraw();
    UpdateFatherView();
    if (opened) MorphTransactionEnd();
    return 1.0;
}

void ZYRHumanIsoHumanSectionCtl::LODChanged(HanVidCombo& combo) {
    // The combo counts from the lowest level the database has: with lodMin 2, index 1 means level
    // 3.
    const int lod = combo.GetSelectedIndex() + GetIsoDB(_humanData ? _humanData->human : nullptr).lodMin;
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoLOD(_humanData->human, lod, true, position, record, &iso_cache);
    });
}

std::vector<std::pair<ZYRRTHumanSkeletonJoint*, int>> ZYRHumanIsoHumanSectionCtl::get_proportion_infos(
    const std::string& group) const {
    HAN_REQUIRE(_humanData && _humanData->valid, {});
    const auto found = std::ranges::find(config.proportion_groups, group, &IsoProportion::name);
    HAN_REQUIRE(found != config.proportion_groups.end(), {});
    std::vector<std::pair<ZYRRTHumanSkeletonJoint*, int>> infos;
    for (const auto& [name, depth] : found->joints) {
        ZYRRTHumanSkeletonJoint* joint = _humanData->skeleton->GetJoint(name);
        // One joint missing from the skeleton gives up the whole group rather than scaling part of
        // it.
        HAN_REQUIRE(joint, {});
        infos.emplace_back(joint, std::max(depth, 1));
        if (ZYRRTHumanSkeletonJoint* mirror = joint->GetSymetricJoint()) infos.emplace_back(mirror, std::max(depth, 1));
    }
    return infos;
}

void ZYRHumanIsoHumanSectionCtl::ScaleLengths(const std::vector<std::pair<std::string, double>>& lengths) {
    HAN_REQUIRE(_humanData && _humanData->valid);
    // The factors below are multiplied in, so without this reset each call would add to the
    // scaling of the last one. Joints outside the given groups return to 1 as well.
    for (auto& [name, entry] : _humanData->human->boneScales) entry.scale = 1.0;
    for (const auto& [group, value] : lengths) {
        // A joint takes the square root of its group's value, and a joint in two groups takes both
        // factors: values of 1.21 and 1.44 give 1.1 * 1.2 = 1.32.
        const double factor = std::sqrt(value);
        for (const auto& [joint, depth] : get_proportion_infos(group))
            _humanData->human->boneScales[joint->GetName()].scale *= factor;
    }
}

void ZYRHumanIsoHumanSectionCtl::LengthChanged(HanVidSlider& /*slider*/) {
    HAN_REQUIRE(_humanData && _humanData->valid);
    HAN_REQUIRE(_humanData->human->iso);
    if (!weight_transaction && Refuses()) return;
    const ZYRMathTransformation position = _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
    IsoEditRecord record;
    UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    std::vector<std::pair<std::string, double>> lengths;
    // All the length sliders are read, not just the moved one, because ScaleLengths starts from 1
    // and would otherwise lose the other lengths.
    for (const HanVidSlider* length : length_sliders) lengths.emplace_back(length->GetName(), length->GetValue());
    ScaleLengths(lengths);
    HanBoneScaling::ApplyBoneScaling(_humanData);
    record.final = true;
    UpdateIsoHumanPLM(_humanData, record);
    HanVisuServices::ViewerDrawForce();
    UpdateFatherView();
}
