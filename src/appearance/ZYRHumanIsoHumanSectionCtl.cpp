// The parametric body's section: its panel, built in code from the body model's database, and its refresh.
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "core/Environment.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/IsoTransactions.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanEditionSections.h"
#include "scene/HanVisuServices.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"

// Builds the panel of the parametric body's section and keeps its widgets in step with the body's
// parameters. UpdateView makes the panel when there is none yet and lets Refresh write the
// parameters into it; later calls only refresh. The callbacks wired in Build carry the user's
// changes to the edit handlers, with a drag's start and end around them. They share
// weight_transaction: while it is set, morph events are passed over and the cache is not prepared
// anew.
HAN_REGISTER_SECTION(ZYRHumanIsoHumanSectionCtl);

ZYR_INTROSPECT(ZYRHumanIsoHumanSectionCtl) {
    meta.Event(Self::ProportionChanged());
}

namespace {

constexpr const char* kCatalogue = "ZYRHumanIsoHumanSectionCtl";
constexpr float kPadSize = 256, kCursorSize = 16;
/// Where the pad's image has its centre, and the radius of its rim, in pixels.
constexpr V2 kPadCentre{128, 142};
// The rim stays inside the 256-pixel pad: around the centre (128, 142) it spans 18 to 238 in x and
// 32 to 252 in y.
constexpr float kPadRadius = 110;

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key);
}

ZYRVidLayStack* NewStack(const ZYRString& name, ZYRVidOrientation orientation, ZYRVidAlignment horizontal,
                         ZYRVidAlignment vertical) {
    auto* stack = new ZYRVidLayStack(nullptr, name);
    stack->SetOrientation(orientation);
    stack->SetHAlignment(horizontal);
    stack->SetVAlignment(vertical);
    stack->SetStackAttachmentAppendPolicy(ZYRVidStackAttachment::Stretched);
    return stack;
}

// Lets in only names that the database has a weight for, each at most once; other names are
// dropped without a message. The order of the calls becomes the order of the sliders in Build.
void AddWeightPreset(IsoHumanSectionConfig& config, const IsoDB& db, std::string_view name) {
    if (std::ranges::find(db.weights, name) == db.weights.end()) return;
    if (std::ranges::find(config.weight_presets, name) != config.weight_presets.end()) return;
    config.weight_presets.emplace_back(name);
}

// Adds a joint to the group of that name, making the group at the end of the list if it is new:
// the five finger calls yield one "Fingers" group with five joints. An empty name or a depth below
// 1 is refused.
void AddProportion(IsoHumanSectionConfig& config, std::string_view group, std::string_view joint, int depth) {
    if (!HAN_ASSERT(!joint.empty() && depth > 0 && !group.empty())) return;
    auto found = std::ranges::find(config.proportion_groups, group, &IsoProportion::name);
    // insert may move the vector's elements, so the position it returns replaces the old iterator
    // before the joint is added.
    if (found == config.proportion_groups.end())
        found = config.proportion_groups.insert(found, IsoProportion{std::string(group), {}});
    found->joints.emplace_back(std::string(joint), depth);
}

}  // namespace

ZYRHumanIsoHumanSectionCtl::ZYRHumanIsoHumanSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
    if (_humanData)
        _morphUpdated = Subscribe(_humanData->events, ZYRHumanIsoMorphUpdated::ClassName(), [this] {
            // An event during this section's own open step is passed over, so the widgets are not
            // rewritten under a drag. The other two tests cover a body that is gone or no longer
            // parametric, and a panel not yet built.
            if (weight_transaction || !HasIsoHuman() || !GetEmbeddedWidget()) return;
            Refresh();
            UpdateFatherView();
        });
}

ZYRHumanIsoHumanSectionCtl::~ZYRHumanIsoHumanSectionCtl() = default;

bool ZYRHumanIsoHumanSectionCtl::HasIsoHuman() const {
    // _humanData is tested first because the rest read through it. Build and Refresh follow these
    // pointers unchecked, so their callers must ask here first.
    return _humanData && _humanData->valid && _humanData->editable && _humanData->human->iso;
}

ZYRString ZYRHumanIsoHumanSectionCtl::GetResourceFilename(int level) const {
    // Level 0 names the identity section's resources; from level 1 on the base class is asked one
    // level lower, so 1 becomes its 0 and 2 its 1.
    return level <= 0 ? ZYRString("ZYRHumanIdentitySectionCtl") : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

HRESULT ZYRHumanIsoHumanSectionCtl::Initialize() {
    if (const HRESULT result = ZYRHumanVidCtl::Initialize(); result != S_OK) return result;
    HAN_REQUIRE(_humanData && _humanData->editable, E_FAIL);
    UpdateView(nullptr, false);
    return S_OK;
}

ZYRStatusChange ZYRHumanIsoHumanSectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (!HAN_ASSERT(_humanData && _humanData->editable)) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    SetPromptMessage(Text("StatusBar.Message"));
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-t-IsoHuman-Display.htm");
    return status;
}

ZYRStatusChange ZYRHumanIsoHumanSectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

void ZYRHumanIsoHumanSectionCtl::OnEnd() {
    // A drag cut short by the closing keeps what it changed, as the one step that the undo stack has begun.
    weight_transaction.Reset();
    // The callback captures this section, so the subscription goes before the base class ends the
    // section.
    _morphUpdated.Reset();
    ZYRHumanVidCtl::OnEnd();
}

void ZYRHumanIsoHumanSectionCtl::UpdateFatherView() {
    if (auto* father = Cast<ZYRHumanVidCtl>(GetFather())) father->UpdateView(this, false);
}

IsoHumanSectionConfig ZYRHumanIsoHumanSectionCtl::LoadIsoHumanSectionConfig(const IsoDB& db) {
    IsoHumanSectionConfig config;
    // The flag picks between two sets: starved, standard, bodybuilded and obese, or starved,
    // average, bodybuilded, fat and obese followed by the three percentiles. That makes at most
    // four presets or eight.
    const bool standard = db.standardPresets;
    AddWeightPreset(config, db, "starved");
    AddWeightPreset(config, db, standard ? "standard" : "average");
    AddWeightPreset(config, db, "bodybuilded");
    if (!standard) AddWeightPreset(config, db, "fat");
    AddWeightPreset(config, db, "obese");
    if (!standard)
        for (const char* percentile : {"05th", "50th", "95th"}) AddWeightPreset(config, db, percentile);
    AddProportion(config, "Arms", "L_Hand", 2);
    AddProportion(config, "Legs", "L_Foot", 2);
    AddProportion(config, "Neck", "J_Head", 1);
    AddProportion(config, "Head", "J_HeadNub", 1);
    AddProportion(config, "Torso", "J_Neck", 4);
    for (const char* finger : {"L_FingerThNub", "L_FingerInNub", "L_FingerMaNub", "L_FingerAnNub", "L_FingerAuNub"})
        AddProportion(config, "Fingers", finger, 3);
    return config;
}

HRESULT ZYRHumanIsoHumanSectionCtl::UpdateView(ZYRCommand* /*sender*/, bool /*propagate*/) {
    HAN_REQUIRE(HasIsoHuman(), E_FAIL);
    if (!GetEmbeddedWidget()) Build();
    Refresh();
    return S_OK;
}

void ZYRHumanIsoHumanSectionCtl::Build() {
    const IsoDB& db = GetIsoDB(_humanData->human);
    config = LoadIsoHumanSectionConfig(db);
    UIBuilder builder;
    builder.push(
        NewStack("IsoHumanLayStack", ZYRVidOrientation::Vertical, ZYRVidAlignment::Center, ZYRVidAlignment::Start));

    builder.push(NewStack("gender", ZYRVidOrientation::Horizontal, ZYRVidAlignment::Start, ZYRVidAlignment::Center));
    gender_label = uiPushLabel(builder, Text("gender"));
    uiPushSpacer(builder, 5, 0);
    gender_combo = uiPushCombo(builder);
    gender_combo->SetName("GenderCombo");
    ZYRUnicodeString man = IsoBuildMessage(db, "gender.0", "");
    if (!HAN_ASSERT(!man.empty())) man = "Man";
    ZYRUnicodeString woman = IsoBuildMessage(db, "gender.1", "");
    if (!HAN_ASSERT(!woman.empty())) woman = "Woman";
    gender_combo->SetLine(man);
    gender_combo->SetLine(woman);
    gender_combo->onSelected = [this](HanVidCombo& combo, ZYRSYPEventArgs*) { GenderComboSelected(combo); };
    builder.pop();

    UISliderParams age;
    age.label = Text("age");
    // The first and last ages of the database bound the slider, so the list has to be ascending.
    // The lower end is kept at 1 or more: ages from 0 to 70 give 1 to 70, and an empty list gives
    // 1 to 100.
    age.minimum = std::max(1.0, db.ages.empty() ? 1.0 : double(db.ages.front()));
    age.maximum = db.ages.empty() ? 100.0 : double(db.ages.back());
    age.step = 1;
    age.width = 300;
    age.height = 30;
    age.hasSpinBox = age.boundedSpinBox = true;
    const std::string ageSuffix = " " + std::string(Text("age_unit"));
    age.suffix = ageSuffix.c_str();
    age_slider = uiPushSlider(builder, "age", age);
    age_slider->onValueChanged = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { AgeChanged(slider); };
    age_slider->onDragStarted = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { BeginSliderDrag(slider); };
    age_slider->onDragEnded = [this](HanVidSlider&, ZYRSYPEventArgs*) { MorphTransactionEnd(); };
    const std::array<ZYRVidGPLabel*, 2> labels{gender_label, age_slider->GetLabel()};
    AlignLabels(labels);

    auto* morph =
        builder.push(NewStack("morph", ZYRVidOrientation::Vertical, ZYRVidAlignment::Center, ZYRVidAlignment::Center));
    // Replaces the stretching set by NewStack, and does so before the pad and the button are
    // appended, as the policy is for what comes after it.
    morph->SetStackAttachmentAppendPolicy(ZYRVidStackAttachment::Natural);
    weight_manip = ui2DManip(builder, "MorphManip", kPadSize, kCursorSize, true, "I_QEVIsoMorphSelector.png",
                             "I_QEVSelectorCursor.png");
    weight_manip->SetTooltipShortHelp(Text("weights_tooltip"));
    weight_manip->SetPolarCenter(kPadCentre, kPadRadius);
    // Radius 0 is the centre of the rim, which therefore has to be set first. Refresh later moves
    // the cursor to the body's own position.
    weight_manip->SetCursorPosPolar({0, 0});
    weight_manip->onPress = [this](HanVid2DManip& pad, ZYRSYPEventArgs*) {
        // Refused at the press, before MorphTransactionStart, so no step begins for a human that
        // may not change.
        if (Refuses()) return pad.RefuseDrag();
        MorphTransactionStart();
    };
    weight_manip->onDrag = [this](HanVid2DManip& pad, ZYRSYPEventArgs*) { WeightManipChanged(pad); };
    weight_manip->onRelease = [this](HanVid2DManip&, ZYRSYPEventArgs*) { MorphTransactionEnd(); };
    uiPushButton(builder, "reset", Text("reset"), {}, {}, {-1, -1},
                 [this](ZYRVidCtlButton&, ZYRSYPEventArgs*) { WeightManipReset(); });
    builder.pop();

    builder.pushContainer(uiNewExpander(Text("advanced"), &advanced_expanded));
    builder.push(NewStack("weights", ZYRVidOrientation::Vertical, ZYRVidAlignment::Center, ZYRVidAlignment::Start));
    weight_sliders.clear();
    UISliderParams weight;
    weight.step = 0.01;
    weight.width = 300;
    weight.height = 30;
    weight.isDouble = weight.hasSpinBox = weight.boundedSpinBox = true;
    const auto bracket = [this](HanVidSlider* slider) {
        slider->onDragStarted = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { BeginSliderDrag(slider); };
        slider->onDragEnded = [this](HanVidSlider&, ZYRSYPEventArgs*) { MorphTransactionEnd(); };
    };
    weight.label = Text("gender");
    gender_slider = uiPushSlider(builder, "gender", weight);
    gender_slider->onValueChanged = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { GenderChanged(slider); };
    bracket(gender_slider);
    for (const std::string& name : config.weight_presets) {
        weight.label = IsoBuildMessage(db, "morph." + name, name);
        HanVidSlider* slider = uiPushSlider(builder, name, weight);
        slider->onValueChanged = [this](HanVidSlider& changed, ZYRSYPEventArgs*) { WeightChanged(changed); };
        bracket(slider);
        weight_sliders.push_back(slider);
    }
    // The gender slider is aligned with the weights but kept out of weight_sliders, because
    // RefreshWeightSliders would look its name up among the body's weights.
    std::vector<HanVidSlider*> aligned{gender_slider};
    aligned.insert(aligned.end(), weight_sliders.begin(), weight_sliders.end());
    AlignLabels(GetSlidersLabels(aligned));
    builder.pop();
    builder.pop();
    BuildAppearance(builder, db);
    if (IsSwitchSet("HanGenFeatures") && !db.features.empty()) BuildFeatures(builder, db);

    // From here on GetEmbeddedWidget answers with the panel, which is how UpdateView knows not to
    // build again and the morph callback that there are widgets to refresh.
    SetEmbeddedWidget(builder.root);
    builder.Release();
}

void ZYRHumanIsoHumanSectionCtl::Refresh() {
    const IsoParams& params = *_humanData->human->iso;
    const IsoDB& db = GetIsoDB(_humanData->human);
    // A negative lod stands for the database's default, raised to the minimum if it is lower. The
    // combo counts from the minimum: a lod of 4 with a minimum of 2 is index 2.
    const int lod = params.lod < 0 ? std::max(db.lodDefault, db.lodMin) : params.lod;
    if (lod_combo) lod_combo->SetSelectedIndex(lod - db.lodMin, false);
    if (lod_slider) lod_slider->SetValue(lod, false);
    if (gender_combo) gender_combo->SetSelectedIndex(_humanData->skeleton->female ? 1 : 0, false);
    if (gender_slider) gender_slider->SetValue(params.gender, false);
    if (HAN_ASSERT(age_slider)) age_slider->SetValue(params.age, false);
    RefreshWeightSliders();
    if (weight_manip) weight_manip->SetCursorPosPolar({params.polar.radius, params.polar.angle});
    RefreshAppearance();
    RefreshFeatureSliders();
    // The edit handlers hand iso_cache to the runtime. It is prepared from the body as it stands
    // between steps, and left alone while a step is open.
    if (!weight_transaction) iso_cache.Prepare(*_humanData->human);
}

void ZYRHumanIsoHumanSectionCtl::RefreshWeightSliders() {
    auto& weights = _humanData->human->iso->weights;
    for (HanVidSlider* slider : weight_sliders) slider->SetValue(weights[slider->GetName()], false);
}
