// The appearance of a mesh of the human: a rendering feature that the runtime's editor changes.
#include "PrivateInterfaces/HanDlgServices.h"
#include "appearance/ZYRHumanMakeupSectionCtl.h"
#include "core/Catalogues.h"
#include "human/plm/HumanFeatures.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanGlobal.h"
#include "scene/RenderingMaterial.h"
#include "widgets/Buttons.h"

namespace {

// Resolves the selection to a mesh, its polygonal mesh and its appearance, and lets the user
// create, edit or delete that appearance. The record from getSelectedFeat is kept in
// _selectedFeatures, which both button handlers read and change. Each handler ends its normal path
// with UpdateAppearanceButtons, so that the buttons match the record again.
constexpr const char* kAddinCatalogue = "ZYRVivoExpHumanUIAddin";

ZYRUnicodeString AddinText(std::string_view key) {
    return ZYRMsgCatalog::BuildMessage(kAddinCatalogue, key);
}

// An empty visible leaves the visibility as it is. A null button is ignored, because the
// appearance group may have been removed from the section.
void SetButtonState(ZYRVidCtlButton* button, std::optional<bool> visible, bool enabled) {
    if (!button) return;
    if (visible) button->SetVisibleFlag(*visible);
    button->SetEnableFlag(enabled);
}

}  // namespace

// Accepts exactly one selected feature; none, or two and more, give an empty record. Whichever of
// the three kinds is picked, the mesh is found first, as the father or as the feature itself, and
// the other parts are reached from it. The appearance may be null on a mesh that has none yet.
SelectedFeatures ZYRHumanMakeupSectionCtl::getSelectedFeat() const {
    SelectedFeatures record;
    const SpecObjectArray selected = GetSelectedFeatures();
    if (selected.size() != 1) return record;
    ZYRISpecObject* feature = selected.front();
    if (feature->IsSubTypeOf(HumanFeatureType::kPolyMesh)) {
        ZYRISpecObject* featureMesh = feature->GetFather();
        HAN_REQUIRE(featureMesh, record);
        record = {featureMesh, feature, getRenderingMaterialFromMesh(featureMesh)};
    } else if (feature->IsSubTypeOf(HumanFeatureType::kAppearance)) {
        ZYRISpecObject* mesh = feature->GetFather();
        ZYRISpecObject* polyMesh = getPolyMeshFromMesh(mesh);
        HAN_REQUIRE(polyMesh, record);
        record = {mesh, polyMesh, Query<ZYRIRenderingMaterial>(feature)};
    } else if (feature->IsSubTypeOf(HumanFeatureType::kMesh)) {
        ZYRISpecObject* polyMesh = getPolyMeshFromMesh(feature);
        HAN_REQUIRE(polyMesh, record);
        record = {feature, polyMesh, getRenderingMaterialFromMesh(feature)};
    }
    return record;
}

// Create and Edit take turns, so one of them is visible at a time. A mesh without appearance shows
// Create enabled and hides Edit; a mesh with one does the reverse and enables Delete. With no
// mesh, Create stays visible but disabled.
void ZYRHumanMakeupSectionCtl::UpdateAppearanceButtons() {
    auto* create = Cast<ZYRVidCtlButton>(FindSypNamedObject("AppearanceCreateBtn"));
    auto* edit = Cast<ZYRVidCtlButton>(FindSypNamedObject("AppearanceEditBtn"));
    auto* remove = Cast<ZYRVidCtlButton>(FindSypNamedObject("AppearanceDeleteBtn"));
    const bool onMesh = _selectedFeatures.mesh && _selectedFeatures.polymesh;
    const bool appearance = onMesh && _selectedFeatures.appearance;
    SetButtonState(create, !appearance, onMesh && !appearance);
    SetButtonState(edit, appearance, appearance);
    SetButtonState(remove, std::nullopt, appearance);
}

void ZYRHumanMakeupSectionCtl::_OnAppearanceEdition() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable);
    HAN_REQUIRE(_selectedFeatures.mesh && _selectedFeatures.polymesh);
    // A new appearance is refused before it is asked for; an existing one may still be looked at.
    if (!_selectedFeatures.appearance && Refuses()) return;
    if (!_selectedFeatures.appearance &&
        HanDlgServices::showPopupConfirmation(AddinText("WarningTitle"),
                                              AddinText("RenderingFeatureCreationConfirmation")) == HPopupButton::Yes) {
        // The result goes straight into the record, so the test further down opens the editor on a
        // new appearance just as on an existing one. If the user declines, the record stays
        // without one and no editor opens.
        _selectedFeatures.appearance =
            CreateHumanFeatureAppearance(human, _selectedFeatures.mesh, _selectedFeatures.polymesh);
        if (!_selectedFeatures.appearance)
            HanDlgServices::showPopupError(AddinText("ZYRVivoExpHumanUIAddin.ZYRHumanExportTextureCmdHdr.Error"),
                                           AddinText("FailedToCreateAppearance"));
    }
    if (_selectedFeatures.appearance) {
        // The editor is a function loaded at run time; when it is not set, the appearance is kept
        // and nothing opens.
        if (const auto& edit = hotLoadedFunctions().editAppearance) edit(_selectedFeatures.appearance);
    }
    UpdateAppearanceButtons();
}

void ZYRHumanMakeupSectionCtl::_OnAppearanceDeletion() {
    HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable);
    HAN_REQUIRE(_selectedFeatures.mesh && _selectedFeatures.polymesh);
    // Asked before anything is destroyed, so a read-only human keeps its appearance.
    if (Refuses()) return;
    if (_selectedFeatures.appearance) {
        DestroyHumanFeatureAppearance(human, _selectedFeatures.mesh, _selectedFeatures.polymesh,
                                      _selectedFeatures.appearance);
        // Clears the record's reference to the destroyed appearance. The update below then
        // disables Delete and offers Create in place of Edit.
        _selectedFeatures.appearance.Reset();
    } else {
        HanDlgServices::showPopupError(AddinText("ZYRVivoExpHumanUIAddin.ZYRHumanExportTextureCmdHdr.Error"),
                                       AddinText("NoAppearanceOnThisMesh"));
    }
    UpdateAppearanceButtons();
}
