// The buttons and options that act on the human as a whole: its original textures, texture import and export, and
// the save option.
#include "PrivateInterfaces/HanDlgServices.h"
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "command/CommandHeader.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/RTHuman.h"
#include "widgets/Buttons.h"

namespace {

// A name that has no header in the list does nothing.
void StartHeader(const char* name) {
    if (ZYRCommandHeader* header = ZYRCommandHeader::GetHeaderFromList(name)) header->StartCommand();
}

}  // namespace

// Toggles originalTexturesDeleted, so one button both deletes and restores. A template figure goes
// either way through its dataRef. For another figure the materials are made plain and no branch
// here brings them back, so the user has to confirm first.
void ZYRHumanMakeupSectionCtl::_OnDeleteOriginalTextures() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->valid);
    if (Refuses()) return;
    ZYRRTHuman& figure = *human->human;
    if (!figure.originalTexturesDeleted && !_templateFigure &&
        HanDlgServices::showPopupConfirmation(Text("DeleteTexturesConfirm.Title"),
                                              Text("DeleteTextureConfirm.Message")) != HPopupButton::Yes)
        return;

    // Flipped before the branches, so that ApplyOriginalTextures gets the figure in its new state.
    figure.originalTexturesDeleted = !figure.originalTexturesDeleted;
    if (_templateFigure) {
        human->dataRef->ApplyOriginalTextures(&figure);
    } else if (figure.originalTexturesDeleted) {
        for (const auto& mesh : figure.GetSkinnedMeshes()) {
            HAN_ASSERT(mesh && mesh->materials.size() > 0);
            ZYRRTHumanMaterial* material = mesh ? mesh->GetMaterial() : nullptr;
            HAN_ASSERT(material);
            // A mesh without a material is passed over, and the others are still made plain.
            if (!material) continue;
            material->MakePlain();
            mesh->UpdateMaterial();
        }
    }
    // From here on the order matters: the materials are already changed when the version is
    // invalidated and the listeners are told.
    HanPLMServices::InvalidateHumanVersion(human);
    UpdateFeatureVisu(human->dataRef->feat.root);
    human->events->DispatchTexturesDeleted();
    UpdateTexturesButton();
}

// Labels the button with what the next press would do, so deleted textures give the
// "RestoreTextures" texts. An empty text leaves the present one in place.
void ZYRHumanMakeupSectionCtl::UpdateTexturesButton() {
    auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>("DeleteTextures");
    if (!button || !_humanData || !_humanData->human) return;
    const bool deleted = _humanData->human->originalTexturesDeleted;
    const std::string key = deleted ? "RestoreTextures" : "DeleteTextures";
    if (const ZYRUnicodeString label = Text(key + ".Label"); !label.empty()) button->SetLabel(label);
    if (const ZYRUnicodeString help = Text(key + ".TooltipShortHelp"); !help.empty()) button->SetTooltipShortHelp(help);
    if (const ZYRUnicodeString help = Text(key + ".TooltipLongHelp"); !help.empty()) button->SetTooltipLongHelp(help);
    // Disabled when the textures of a figure that is not a template are gone, since the press
    // could not restore them.
    button->SetEnableFlag(!deleted || _templateFigure);
}

void ZYRHumanMakeupSectionCtl::_OnImportTexture() {
    StartHeader("ZYRHumanImportTextureCmdHdr");
}

void ZYRHumanMakeupSectionCtl::_OnExportTexture() {
    StartHeader("ZYRHumanExportTextureCmdHdr");
}

void ZYRHumanMakeupSectionCtl::_OnSaveKRVClicked(ZYRVidMouseEventArgs& args) {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->editable);
    auto* box = Cast<ZYRVidCtlCheckBox>(args.GetSender());
    if (!box) return;
    // The box already shows the new state at this point, so a refusal writes the former one back
    // from _saveKRV.
    if (Refuses()) return box->SetCheckState(_saveKRV);
    _saveKRV = box->GetCheckState();
    // The figure takes the option before its materials are updated and its version invalidated, so
    // that both steps meet the new value.
    human->human->saveKRV = box->GetCheckState();
    HanPLMServices::UpdateStreamableOnGraphicMaterials(human->human);
    HanPLMServices::InvalidateHumanVersion(human);
}
