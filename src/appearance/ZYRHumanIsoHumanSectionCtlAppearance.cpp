// The parametric section's appearance: skin and hair colour swatches and the clothes.
#include <algorithm>
#include <cmath>

#include "appearance/ZYRHumanIsoHumanSectionCtl.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Text.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "scene/HanVisuServices.h"
#include "widgets/Buttons.h"

namespace {

// Builds and runs the appearance controls: swatches for skin and hair, the optional skin-mix
// sliders and the clothes buttons. BuildAppearance names each widget after its database entry, and
// by that name the refresh methods and the handlers find its place in the body's parameters. A
// click opens an undo step unless one is open, changes the parameters, has the runtime update the
// body, and ends the step only if it opened it. The slider handlers leave that sequence to Edit.
constexpr V2 kSwatchSize{50, 50}, kClothesSize{50, 25};

ZYRUnicodeString Text(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanIsoHumanSectionCtl", key);
}

// The sRGB curve from linear light to display values: 0.001 gives about 0.0129 on the straight
// part, and 0.5 gives about 0.735 on the power part.
float Encoded(float linear) {
    return linear <= 0.0031308F ? 12.92F * linear : 1.055F * std::pow(linear, 1 / 2.4F) - 0.055F;
}

float Mean(const IsoColor& color) {
    return (color.red + color.green + color.blue) / 3;
}

ZYRVidLayFlow* NewFlow() {
    auto* flow = new ZYRVidLayFlow(nullptr, "stack");
    flow->SetOrientation(ZYRVidFlowOrientation::LeftToRight);
    flow->SetAlign(ZYRVidFlowAlign::Centered);
    flow->SetCellSpacing(1);
    return flow;
}

// Sets every button, not only the chosen one, so that a mark left by an earlier choice, or toggled
// by the click itself, is corrected.
void CheckOnly(const std::vector<ZYRVidCtlButton*>& buttons, const auto& checked) {
    for (ZYRVidCtlButton* button : buttons) button->SetCheckState(checked(*button));
}

}  // namespace

void ZYRHumanIsoHumanSectionCtl::BuildAppearance(UIBuilder& builder, const IsoDB& db) {
    // Makes one row of swatches. encode is true for the hair colours, which are taken as linear,
    // and false for the skin colours, which are shown as stored. The weights are keyed by colour
    // name, hence the button's name.
    const auto swatches = [&](const std::vector<IsoColor>& colors, std::vector<ZYRVidCtlButton*>& buttons, bool encode,
                              auto handler) {
        buttons.clear();
        builder.push(NewFlow());
        for (const IsoColor& color : colors) {
            const UISwatchColor shown =
                encode ? UISwatchColor{Encoded(color.red), Encoded(color.green), Encoded(color.blue), 1}
                       : UISwatchColor{color.red, color.green, color.blue, 1};
            ZYRVidCtlButton* button = uiPushButton(
                builder, color.name, {}, {}, shown, kSwatchSize,
                [this, handler](ZYRVidCtlButton& clicked, ZYRSYPEventArgs*) { (this->*handler)(clicked); });
            button->SetCheckableFlag(true);
            button->SetTooltipShortHelp(IsoBuildMessage(db, color.name, color.name));
            buttons.push_back(button);
        }
        builder.pop();
    };

    // A sorted copy, lightest first; colours of equal mean keep the database's order. The order
    // also decides which swatch RefreshSkinColors marks for a mix.
    std::vector<IsoColor> skins = db.skinColors;
    std::ranges::stable_sort(skins, std::greater{}, Mean);
    builder.pushContainer(uiNewExpander(Text("skin_color"), &skin_color_expanded));
    swatches(skins, skin_color_buttons, false, &Self::SkinColorChanged);
    builder.pop();

    // Emptied even when the switch is off, so that RefreshSkinColors then finds no sliders to set.
    skin_color_sliders.clear();
    if (IsSwitchSet("HanGenAdvancedSkinColor")) {
        builder.pushContainer(uiNewExpander(Text("advanced_skin_color"), &advanced_skin_color_expanded));
        builder.push(NewSliderStack("stack", ZYRVidOrientation::Vertical));
        UISliderParams params;
        params.step = 0.01;
        params.width = 220;
        params.height = 30;
        params.isDouble = params.hasSpinBox = true;
        for (const IsoColor& color : skins) {
            params.label = IsoBuildMessage(db, color.name, color.name);
            HanVidSlider* slider = uiPushSlider(builder, color.name, params);
            slider->onValueChanged = [this](HanVidSlider& changed, ZYRSYPEventArgs*) { SkinColorNameChanged(changed); };
            slider->onDragStarted = [this](HanVidSlider& slider, ZYRSYPEventArgs*) { BeginSliderDrag(slider); };
            slider->onDragEnded = [this](HanVidSlider&, ZYRSYPEventArgs*) { MorphTransactionEnd(); };
            skin_color_sliders.push_back(slider);
        }
        AlignSlidersLabels(skin_color_sliders);
        builder.pop();
        builder.pop();
    }

    std::vector<IsoColor> hairs = db.hairColors;
    std::ranges::stable_sort(hairs, std::less{}, Mean);
    // The hairs run from dark to light; now each named colour that is found moves to the front and
    // those before it shift back by one. The last one moved ends up first: darkblond, blond, red,
    // then the others.
    for (const char* first : {"red", "blond", "darkblond"}) {
        const auto found = std::ranges::find_if(
            hairs, [&](const IsoColor& color) { return color.name == std::string("hair.color.") + first; });
        if (found != hairs.end()) std::rotate(hairs.begin(), found, found + 1);
    }
    builder.pushContainer(uiNewExpander(Text("hair_color"), &hair_color_expanded));
    swatches(hairs, hair_color_buttons, true, &Self::HairColorChanged);
    builder.pop();

    clothes_buttons.clear();
    builder.pushContainer(uiNewExpander(Text("clothes"), &clothes_expanded));
    builder.push(NewFlow());
    for (const std::string& name : db.clothes) {
        if (!name.starts_with("clothsets.")) continue;
        if (name == "clothsets.naked" && !IsSwitchSet("HanGenHumanNaked")) continue;
        if (name == "clothsets.FactoryWorker" && !IsSwitchSet("HanGenHumanWorker")) continue;
        ZYRVidCtlButton* button =
            uiPushButton(builder, name, IsoBuildMessage(db, name, name), {}, {}, kClothesSize,
                         [this](ZYRVidCtlButton& clicked, ZYRSYPEventArgs*) { ClothesChanged(clicked); });
        button->SetCheckableFlag(true);
        clothes_buttons.push_back(button);
    }
    builder.pop();
    builder.pop();
}

void ZYRHumanIsoHumanSectionCtl::RefreshSkinColors() {
    const std::map<std::string, double>& weights = _humanData->human->iso->skinColors;
    // With one entry the presence of the name counts, not its weight, because SkinColorChanged
    // leaves a swatch that was clicked off at 0. With no entry every swatch is unmarked.
    if (weights.size() <= 1) {
        // A swatch's own colour, even at a weight of nothing.
        CheckOnly(skin_color_buttons, [&](ZYRVidCtlButton& button) { return weights.contains(button.GetName()); });
    } else {
        // Of a mix from the sliders, the first swatch that has a part in it.
        const auto first = std::ranges::find_if(skin_color_buttons, [&](const ZYRVidCtlButton* button) {
            // The swatches are walked in panel order: weights of 0, 0.4 and 0.6 mark the second,
            // though the third has the larger part.
            const auto weight = weights.find(button->GetName());
            return weight != weights.end() && weight->second > 0;
        });
        // If no swatch has a weight above 0, first is the end iterator and must not be
        // dereferenced; the test ahead of it then leaves every swatch unmarked.
        CheckOnly(skin_color_buttons,
                  [&](ZYRVidCtlButton& button) { return first != skin_color_buttons.end() && &button == *first; });
    }
    for (HanVidSlider* slider : skin_color_sliders) {
        const auto weight = weights.find(slider->GetName());
        slider->SetValue(weight == weights.end() ? 0.0 : weight->second, false);
    }
}

void ZYRHumanIsoHumanSectionCtl::RefreshAppearance() {
    const IsoParams& params = *_humanData->human->iso;
    RefreshSkinColors();
    CheckOnly(hair_color_buttons, [&](ZYRVidCtlButton& button) {
        const auto weight = params.hairColors.find(button.GetName());
        return weight != params.hairColors.end() && weight->second > 0;
    });
    CheckOnly(clothes_buttons, [&](ZYRVidCtlButton& button) { return button.GetName() == params.clothes; });
}

void ZYRHumanIsoHumanSectionCtl::SkinColorChanged(ZYRVidCtlButton& swatch) {
    HAN_REQUIRE(HasIsoHuman());
    // Asked only when no step is open; for a drag the question was settled as it began.
    if (!weight_transaction && Refuses()) return;
    // True only if this click began the step. ShowNewColors then ends it, while a step begun by a
    // drag stays open for that drag to end.
    const bool opened = StartTransactionIfNeeded();
    IsoParams& params = *_humanData->human->iso;
    params.skinColors.clear();
    // The swatch clicked again stays chosen, at a weight of nothing.
    params.skinColors[swatch.GetName()] = swatch.GetCheckState() ? 1.0 : 0.0;
    RefreshSkinColors();
    ShowNewColors(opened);
}

void ZYRHumanIsoHumanSectionCtl::SkinColorNameChanged(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoSkinColor(_humanData->human, slider.GetName(), slider.GetValue(), true, position, record, &iso_cache);
        RefreshSkinColors();
    });
}

void ZYRHumanIsoHumanSectionCtl::HairColorChanged(ZYRVidCtlButton& swatch) {
    HAN_REQUIRE(HasIsoHuman());
    if (!weight_transaction && Refuses()) return;
    const bool opened = StartTransactionIfNeeded();
    IsoParams& params = *_humanData->human->iso;
    params.hairColors.clear();
    // A second click keeps the weight at 1, so a hair colour cannot be switched off here;
    // CheckOnly below puts back the mark that such a click took away.
    params.hairColors[swatch.GetName()] = 1.0;
    CheckOnly(hair_color_buttons, [&](ZYRVidCtlButton& button) { return &button == &swatch; });
    ShowNewColors(opened);
}

void ZYRHumanIsoHumanSectionCtl::ShowNewColors(bool transactionOpened) {
    IsoEditRecord record;
    // The record filled here is what UpdateIsoHumanPLM works from, so the two cannot change
    // places, and both run before the step ends.
    UpdateIsoMaterials(_humanData->human, record, &iso_cache);
    UpdateIsoHumanPLM(_humanData, record);
    if (transactionOpened) MorphTransactionEnd();
    HanVisuServices::ViewerDrawForce();
    UpdateFatherView();
}

void ZYRHumanIsoHumanSectionCtl::ClothesChanged(ZYRVidCtlButton& button) {
    HAN_REQUIRE(HasIsoHuman());
    if (!weight_transaction && Refuses()) return;
    const bool opened = StartTransactionIfNeeded();
    const ZYRMathTransformation position = _humanMovable ? _humanMovable->GetAbsPosition() : ZYRMathTransformation();
    _humanData->human->iso->SetClothes(button.GetName());
    IsoEditRecord record;
    // New clothes go through the update of the whole body, not just of its materials as a colour
    // does. SetClothes has to come first, as the update works from the parameters.
    UpdateIsoHuman(_humanData->human, true, position, record, &iso_cache);
    UpdateIsoHumanPLM(_humanData, record);
    CheckOnly(clothes_buttons, [&](ZYRVidCtlButton& other) { return &other == &button; });
    if (opened) MorphTransactionEnd();
    HanVisuServices::ViewerDrawForce();
    UpdateFatherView();
}

void ZYRHumanIsoHumanSectionCtl::MaskFactorChanged(HanVidSlider& slider) {
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoMaskFactor(_humanData->human, slider.GetName(), slider.GetValue(), true, position, record, &iso_cache);
    });
}

void ZYRHumanIsoHumanSectionCtl::MaskWeightChanged(HanVidSlider& slider) {
    // A named copy, because the views in names point into it and are still used inside Edit.
    const std::string name = slider.GetName();
    const std::vector<std::string_view> names = splitAtAnyChar(name, "/", false);
    // Checked before Edit, so a name without a slash opens no step. Pieces after the second are
    // ignored.
    HAN_REQUIRE(names.size() >= 2);
    Edit([&](const ZYRMathTransformation& position, IsoEditRecord& record) {
        SetIsoMaskWeight(_humanData->human, std::string(names[0]), std::string(names[1]), slider.GetValue(), true,
                         position, record, &iso_cache);
    });
}
