// The parametric section's face features: a slider each, their reset, and the file that keeps a set of them.
#include <algorithm>

#include "PrivateInterfaces/HanDlgServices.h"
#include "appearance/IsoFeatureWeights.h"
#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "core/Catalogues.h"
#include "core/Files.h"
#include "core/Text.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "panels/HanFileChooser.h"
#include "scene/HanVisuServices.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"

namespace {

// The size limit handed to the reader, 1048576 bytes.
constexpr std::size_t kMaxFeatureFile = 1 << 20;
constexpr float kNestedSliderWidth = 260;

ZYRUnicodeString Text(std::string_view key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanIsoHumanSectionCtl", key, parameters);
}

// The name serves both as the query's name and as the catalogue key of its title. Descriptions and
// patterns belong together by position, so they must be kept in the same order.
QueryFileName FeatureFileQuery(const char* name) {
    QueryFileName query;
    query.name = name;
    query.title = Text(name);
    query.filterDescriptions = {Text("FeaturesFile.Text"), Text("FeaturesFile.All")};
    query.filterPatterns = {"*.txt", "*"};
    return query;
}

/// Says which lines of a file of weights were left out.
void ReportSkippedLines(const std::string& path, const std::vector<std::size_t>& lines) {
    // The lines by number only: a name read from the file may be any bytes.
    constexpr std::size_t kShownLines = 10;
    // At most ten line numbers are listed, so a long file of another kind cannot flood the
    // message. With 12 skipped lines the text shows the first ten and ", ...", while the count
    // beside it still says 12.
    std::string numbers;
    for (std::size_t index = 0; index < std::min(lines.size(), kShownLines); ++index)
        numbers += (index ? ", " : "") + std::to_string(lines[index]);
    if (lines.size() > kShownLines) numbers += ", ...";
    HanDlgServices::showPopupWarning(
        Text("FeaturesFile.Load"),
        Text("FeaturesFile.Skipped",
             {ZYRFilePath(path).basename, std::to_string(lines.size()), numbers, FormatNumber(IsoFeature::kLeastWeight),
              FormatNumber(IsoFeature::kGreatestWeight)}));
}

}  // namespace

ZYRVidLayStack* ZYRHumanIsoHumanSectionCtl::NewSliderStack(const ZYRString& name, ZYRVidOrientation orientation) {
    auto* stack = new ZYRVidLayStack(nullptr, name);
    stack->SetOrientation(orientation);
    stack->SetStackAttachmentAppendPolicy(ZYRVidStackAttachment::Stretched);
    return stack;
}

// Builds an expander holding a row of buttons, the blend slider and one nested expander per group.
// Each push needs its pop at the right depth: the first pop closes the button row, the two in the
// loop close a group, and the last two close the outer stack and expander.
void ZYRHumanIsoHumanSectionCtl::BuildFeatures(UIBuilder& builder, const IsoDB& db) {
    builder.pushContainer(uiNewExpander(Text("features"), &features_expanded));
    builder.push(NewSliderStack("features", ZYRVidOrientation::Vertical));
    builder.push(NewSliderStack("features", ZYRVidOrientation::Horizontal));
    const auto button = [&](const char* id, auto handler) {
        // The id also forms the catalogue key, so "Reset" is labelled by "Features.Reset".
        uiPushButton(builder, id, Text(std::string("Features.") + id), {}, {}, {-1, -1},
                     [this, handler](ZYRVidCtlButton&, ZYRSYPEventArgs*) { (this->*handler)(); });
    };
    button("Reset", &Self::FeaturesWeightReset);
    button("Save", &Self::FeaturesWeightSave);
    button("Load", &Self::FeaturesWeightLoad);
    builder.pop();

    UISliderParams params;
    params.step = 0.01;
    params.width = 300;
    params.height = 30;
    params.isDouble = params.hasSpinBox = true;
    // Ties a slider's drag to one morph transaction. Without it, each value change during the drag
    // would open and close a step of its own in Edit.
    const auto bracket = [this](HanVidSlider* slider) {
        slider->onDragStarted = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { BeginSliderDrag(slider); };
        slider->onDragEnded = [this](HanVidSlider&, ZYRSYPEventArgs*) { MorphTransactionEnd(); };
    };
    params.label = Text("blend");
    // The blend outlives the widgets, so a rebuilt panel shows the value last used.
    params.value = features_blend;
    HanVidSlider* blend = uiPushSlider(builder, "blend", params);
    blend->onValueChanged = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { FeaturesWeightLoadedBlend(slider); };
    bracket(blend);
    // The same parameters now serve the feature sliders. The spin limits are set only after the
    // blend slider is made, so they do not apply to it.
    params.value = 0;
    // A feature's box takes any weight that its morph takes, beyond the slider's range.
    params.spinMinimum = IsoFeature::kLeastWeight;
    params.spinMaximum = IsoFeature::kGreatestWeight;

    // The pointers of an earlier build are dropped before new ones are collected;
    // RefreshFeatureSliders goes through this list.
    feature_sliders.clear();
    // A group's expander sits inside the features' own: its sliders give up the room of one more frame, so that the
    // panel does not scroll sideways.
    params.width = kNestedSliderWidth;
    // Groups keep the order in which the database first mentions them, even if their features are
    // scattered: features of groups A, B, A give the groups A, B.
    std::vector<std::string> groups;
    for (const IsoFeature& feature : db.features)
        if (std::ranges::find(groups, feature.group) == groups.end()) groups.push_back(feature.group);
    for (const std::string& group : groups) {
        builder.pushContainer(uiNewExpander(IsoBuildMessage(db, group, group), nullptr));
        builder.push(NewSliderStack("stack", ZYRVidOrientation::Vertical));
        std::vector<HanVidSlider*> sliders;
        for (const IsoFeature& feature : db.features) {
            if (feature.group != group) continue;
            params.label = IsoBuildMessage(db, feature.name, feature.name);
            // The slider is named after its feature, and that name is the key by which the weight
            // is later read and written; the label is for display alone.
            HanVidSlider* slider = uiPushSlider(builder, feature.name, params);
            slider->onValueChanged = [this](HanVidSlider& changed, ZYRSYPEventArgs*) {
                FeaturesWeightChanged(changed);
            };
            bracket(slider);
            sliders.push_back(slider);
        }
        AlignSlidersLabels(sliders);
        feature_sliders.insert(feature_sliders.end(), sliders.begin(), sliders.end());
        builder.pop();
        builder.pop();
    }
    builder.pop();
    builder.pop();
}

// Needs a human with parametric data and does not check for it; the handlers here call it inside
// Edit, which has checked.
void ZYRHumanIsoHumanSectionCtl::RefreshFeatureSliders() {
    // A feature without a weight shows the 0 that the body has.
    const auto& features = _humanData->human->iso->features;
    for (HanVidSlider* slider : feature_sliders) {
        const auto weight = features.find(slider->GetName());
        slider->SetValue(weight == features.end() ? 0.0 : weight->second, false);
    }
}

void ZYRHumanIsoHumanSectionCtl::FeaturesWeightChanged(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        auto& features = _humanData->human->iso->features;
        if (slider.GetValue() != 0) {
            features[slider.GetName()] = slider.GetValue();
        } else {
            // A weight of 0 is removed rather than stored, so an absent feature and a feature at 0
            // are the same state.
            features.erase(slider.GetName());
        }
        UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    });
}

void ZYRHumanIsoHumanSectionCtl::FeaturesWeightReset() {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        // The loaded set is kept, so moving the blend slider after a reset applies it again.
        _humanData->human->iso->features.clear();
        RefreshFeatureSliders();
        UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    });
}

void ZYRHumanIsoHumanSectionCtl::FeaturesWeightLoadedBlend(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        // Stored inside the edit, so a refused change leaves the old blend in force. The next file
        // loaded is applied with this value too.
        features_blend = slider.GetValue();
        ApplyLoadedFeatureWeights(_humanData->human->iso->features, loaded_features, features_blend);
        RefreshFeatureSliders();
        UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    });
}

// The work goes on in FeaturesWeightLoaded once the dialog answers; nothing is changed here.
void ZYRHumanIsoHumanSectionCtl::FeaturesWeightLoad() {
    HAN_REQUIRE(HasIsoHuman());
    // A read-only human is refused before a file is asked for.
    if (Refuses()) return;
    QueryFileName query = FeatureFileQuery("FeaturesFile.Load");
    // Asks for an answer on cancel as well, which arrives as an empty path.
    query.answerCancel = true;
    HanFileChooser::QueryOpenFileName(this, &Self::FeaturesWeightLoaded, query);
}

void ZYRHumanIsoHumanSectionCtl::FeaturesWeightLoaded(const ZYRUnicodeString& path, void* /*userData*/) {
    // Asked again because the human may have gone or become read-only while the dialog was open.
    if (!HasIsoHuman() || Refuses()) return;
    // Read and parsed first: a file that cannot be read changes nothing.
    std::optional<FeatureWeights> loaded;
    if (!path.empty()) {
        std::string error;
        const std::optional<std::string> text = ReadEntireFile(std::string(path), kMaxFeatureFile, &error);
        if (!text) {
            HanDlgServices::showPopupError(Text("FeaturesFile.Load"), Text("FeaturesFile.Unreadable", {error}));
            return;
        }
        FeatureWeightsFile file = ReadFeatureWeights(*text, GetIsoDB(_humanData->human).features);
        // At most one warning is shown, and skipped lines take precedence over an empty result.
        // Neither stops the load, so a file without usable weights still clears the body's
        // features.
        if (!file.skippedLines.empty())
            ReportSkippedLines(path, file.skippedLines);
        else if (file.weights.empty())
            HanDlgServices::showPopupWarning(Text("FeaturesFile.Load"), Text("FeaturesFile.Empty", {path}));
        loaded = std::move(file.weights);
    }
    // A cancelled dialog still makes its step, which changes nothing.
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        if (loaded) {
            auto& features = _humanData->human->iso->features;
            // Cleared first, so that a feature the file does not name loses its old weight instead
            // of mixing with the loaded set.
            features.clear();
            // The unblended weights are kept apart from the body's, so that each move of the blend
            // slider starts again from the file's values.
            loaded_features = std::move(*loaded);
            ApplyLoadedFeatureWeights(features, loaded_features, features_blend);
        }
        RefreshFeatureSliders();
        UpdateIsoMorph(_humanData->human, true, position, record, &iso_cache);
    });
}

// Saving only reads the human, so no permission is asked and no undo step is made.
void ZYRHumanIsoHumanSectionCtl::FeaturesWeightSave() {
    HAN_REQUIRE(HasIsoHuman());
    QueryFileName query = FeatureFileQuery("FeaturesFile.Save");
    HanFileChooser::QuerySaveFileName(this, &Self::FeaturesWeightSaved, query);
}

void ZYRHumanIsoHumanSectionCtl::FeaturesWeightSaved(const ZYRUnicodeString& chosen, void* /*userData*/) {
    if (!HasIsoHuman() || chosen.empty()) return;
    std::string path(chosen);
    // The ending is added to whatever was typed: "face" becomes "face.txt" and "face.dat" becomes
    // "face.dat.txt".
    if (!path.ends_with(".txt")) path += ".txt";
    const FeatureWeights kept =
        BodyFeatureWeights(_humanData->human->iso->features, GetIsoDB(_humanData->human).features);
    if (std::string error; !WriteEntireFile(path, FormatFeatureWeights(kept), &error))
        HanDlgServices::showPopupError(Text("FeaturesFile.Save"), Text("FeaturesFile.Unwritable", {error}));
}
