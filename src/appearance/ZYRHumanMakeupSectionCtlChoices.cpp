// What a choice in one of the section's lists does to the human.
#include "PrivateInterfaces/HanUIServices.h"
#include "PrivateInterfaces/ZYRHumanMaterialsServices.h"
#include "PrivateInterfaces/ZYRVivoExpHumanUIServices.h"
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/RTHuman.h"
#include "panels/ZYRHumanUIRscServices.h"
#include "widgets/ListView.h"

// Turns a click in one of the lists into a change of the human. NewChoice filters out clicks that
// bring nothing new and remembers the accepted index, and the Apply methods then check that the
// human may change before they set anything. Skin colour and the texture layers go on to rebuild
// the body and renew the portrait, while an effect is announced through the human's events. When a
// change is turned down, UpdateView shows the human's real choices again.
std::optional<ZYRVidMdlIndex> ZYRHumanMakeupSectionCtl::NewChoice(ZYRVidMdlSelectionChangedEventArgs& args,
                                                                  std::string_view listName, ZYRVidMdlIndex& stored) {
    auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>(ZYRString(listName));
    HAN_REQUIRE(pListView, std::nullopt);
    const ZYRVidMdlIndexes& selected = args.selected;
    if (selected.size() == 1) {
        const ZYRVidMdlIndex& index = selected.front();
        if (!index.IsValid() || index == stored) return std::nullopt;
        stored = index;
        return index;
    }
    // A click on the chosen item unselects it: the choice stays.
    if (selected.empty() && !args.unselected.empty() && stored.IsValid())
        HanUIServices::SelectMdlIndex(pListView, stored, false, false);
    return std::nullopt;
}

// A skin colour is applied by its colour value, not by its row as the other layers are, so the
// whole index is passed on to find the label.
void ZYRHumanMakeupSectionCtl::_OnSkinColorThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "SkinColorContent", _skinColorIndex)) ApplySkinColorChoice(*index);
}

void ZYRHumanMakeupSectionCtl::_OnSpecklesThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "SpecklesContent", _specklesIndex))
        ApplyTextureChoice(HanUIServices::SetSpeckles, index->row);
}

void ZYRHumanMakeupSectionCtl::_OnLipsColorThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "LipsColorContent", _lipsColorIndex))
        ApplyTextureChoice(HanUIServices::SetLipsColor, index->row);
}

void ZYRHumanMakeupSectionCtl::_OnEyebrowsThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "EyebrowsContent", _eyebrowsIndex))
        ApplyTextureChoice(HanUIServices::SetEyebrows, index->row);
}

void ZYRHumanMakeupSectionCtl::_OnBodyHairThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "BodyHairContent", _bodyHairIndex))
        ApplyTextureChoice(HanUIServices::SetBodyHair, index->row);
}

void ZYRHumanMakeupSectionCtl::_OnEffectsThumbnailClicked(ZYRVidMdlSelectionChangedEventArgs& args) {
    if (const auto index = NewChoice(args, "EffectsContent", _effectsIndex)) ApplyEffectChoice(index->row);
}

// A missing or invalid human is not refused here but gives false, so callers test the human
// themselves first. The view is refreshed because the list already shows the item that was
// clicked.
bool ZYRHumanMakeupSectionCtl::Refuses() {
    if (!_humanData || !_humanData->valid || !RefusesEdit(*_humanData)) return false;
    UpdateView(nullptr, false);
    return true;
}

// Uses _humanData without a test, so callers must have checked it, as both Apply methods do.
bool ZYRHumanMakeupSectionCtl::MayOverwriteTextures() {
    const MatAndSymMat materials = GetMeshMaterials(_humanData->human, nullptr, true);
    if (HandleImportedMaterialOverwrite(materials, _humanData->inst_provider)) return true;
    UpdateView(nullptr, false);
    return false;
}

void ZYRHumanMakeupSectionCtl::ApplyTextureChoice(TextureSetter setter, int row) {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable);
    // Refuses comes first, so that the user of a read-only human is not asked about overwriting
    // textures that cannot change anyway.
    if (Refuses() || !MayOverwriteTextures()) return;
    setter(human->inst_provider, row);
    // The rebuild comes before the portrait, which is then made from the human with its new
    // texture.
    RebuildRefAndVisuForMakeup();
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
}

// Goes from the row to its label, from the label to a resource key and from the key to the colour.
// All of this happens before the human is checked or the user is asked, so a row without a usable
// colour ends the method with no question and no change.
void ZYRHumanMakeupSectionCtl::ApplySkinColorChoice(const ZYRVidMdlIndex& index) {
    auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>("SkinColorContent");
    ZYRIVidMdl* hModel = pListView ? pListView->GetSourceModel() : nullptr;
    HAN_REQUIRE(((ZYRBaseUnknown*)0) != hModel);
    const Ref<ZYRISYPIntrospectable> hBlock = hModel->GetElement(index);
    HAN_REQUIRE(((ZYRBaseUnknown*)0) != hBlock);
    const std::optional<ZYRString> label = hBlock->GetProperty("Label").As<ZYRString>();
    HAN_REQUIRE(label);
    // An entry with an empty label has no key to look up and is passed over.
    if (label->empty()) return;
    ZYRVidColor color;
    if (FAILED(ZYRHumanUIRscServices::RetrieveColorAttrFromKey(GetName(), ResourceKey(*label), color))) return;

    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable);
    if (Refuses() || !MayOverwriteTextures()) return;
    HanUIServices::SetSkinColor(human->inst_provider, color);
    RebuildRefAndVisuForMakeup();
    ZYRVivoExpHumanUIServices::UpdateHumanPortrait(human->human);
}

// Unlike the texture choices, an effect neither asks about imported textures nor calls
// RebuildRefAndVisuForMakeup. The order is to apply it, tell the listeners and then invalidate the
// version.
void ZYRHumanMakeupSectionCtl::ApplyEffectChoice(int row) {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->editable);
    if (Refuses()) return;
    HanPLMServices::ApplyHumanEffect(human, row);
    human->events->DispatchEffectUpdated();
    HanPLMServices::InvalidateHumanVersion(human);
}

void ZYRHumanMakeupSectionCtl::RebuildRefAndVisuForMakeup() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->editable);
    // Without a starter the rebuild is skipped, but the external shape is still updated. With one,
    // the rebuild must come first, because the shape is taken from the run-time human.
    if (human->starter) human->starter->RebuildRTHuman();
    HanPLMServices::UpdateExternalShapeFromRTHuman(human);
}
