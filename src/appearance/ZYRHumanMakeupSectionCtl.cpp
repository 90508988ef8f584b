// The section's life: its parts, activation, refresh and preferences.
#include "appearance/ZYRHumanMakeupSectionCtl.h"

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "frame/Editor.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/RTHuman.h"
#include "model/Selection.h"
#include "panels/HanEditionSections.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Buttons.h"
#include "widgets/Containers.h"
#include "widgets/Layouts.h"
#include "widgets/ListView.h"

// Fits the make-up section to the human taken from its father and keeps the widgets in step with
// that human. The constructor tells a template figure from other humans, TemplateDataUpdated
// labels or removes the groups accordingly, and Initialize fills the lists and connects the
// buttons. From Activate to Desactivate the section follows the selection and the rebuilt
// representation, and UpdateView copies the human's choices into the lists only while the section
// is active. OnEnd saves the state of the expanders before it takes anything down.
HAN_REGISTER_SECTION(ZYRHumanMakeupSectionCtl);

// Each name here is the same string that its setter hands to ModifyProperty, so a rename has to be
// made in both places.
ZYR_INTROSPECT(ZYRHumanMakeupSectionCtl) {
    meta.Property("BodyHairVisibleFlag", &Self::GetBodyHairVisibleFlag, &Self::SetBodyHairVisibleFlag);
    meta.Property("EffectsVisibleFlag", &Self::GetEffectsVisibleFlag, &Self::SetEffectsVisibleFlag);
    meta.Property("SaveKRVValue", &Self::GetSaveKRVValue, &Self::SetSaveKRVValue);
}

namespace {

constexpr const char* kCatalogue = "ZYRHumanMakeupSectionCtl";
// These names serve twice: as names of expanders in the template and, with ".Label" added, as
// catalogue keys, so SkinColor is labelled by the text SkinColor.Label. The groups in this list
// are removed for a human that is not a template figure; those in kCommonGroups stay for both.
constexpr const char* kTemplateGroups[] = {"SkinColor", "Speckles", "LipsColor", "Eyebrows", "BodyHair"};
constexpr const char* kCommonGroups[] = {"Texture", "Effects", "Options"};

/// Read once: whether import and export stay offered for an instance that is not a reference.
const bool kTextureImportExport = IsSwitchSet("ENABLE_MVQ_TEXTURE_IMPORT_EXPORT");

/// Texts that are empty in the catalogue leave the widget as it is.
void SetTexts(ZYRVidCtlButton& button, const ZYRUnicodeString& label, const ZYRUnicodeString& shortHelp,
              const ZYRUnicodeString& longHelp) {
    if (!label.empty()) button.SetLabel(label);
    if (!shortHelp.empty()) button.SetTooltipShortHelp(shortHelp);
    if (!longHelp.empty()) button.SetTooltipLongHelp(longHelp);
}

}  // namespace

ZYRHumanMakeupSectionCtl::ZYRHumanMakeupSectionCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
    const HumanData* human = _humanData;
    // Leaving here keeps _templateFigure false and sets neither the flags nor the style.
    // Initialize repeats the test and returns E_FAIL.
    HAN_REQUIRE(human && human->editable);
    _templateFigure = human->human->human_type == ZYRRTHuman::eKalvo;
    SetBodyHairVisibleFlag(0);
    SetEffectsVisibleFlag(1);
    SetSaveKRVValue(0);
    SetCustomStyle("ZYRHumanMakeupSectionCtl.sypstyle");
}

ZYRHumanMakeupSectionCtl::~ZYRHumanMakeupSectionCtl() {
    _selectedFeatures.Release();
}

// Level 0 is this class's own name, and a higher level goes to the base class lowered by one, so
// level 1 here is level 0 of ZYRHumanVidCtl.
ZYRString ZYRHumanMakeupSectionCtl::GetResourceFilename(int level) const {
    return level <= 0 ? ClassName() : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

ZYRUnicodeString ZYRHumanMakeupSectionCtl::Text(std::string_view key) const {
    return ZYRMsgCatalog::BuildMessage(kCatalogue, key, {}, "");
}

// ModifyProperty stores the value and announces the change; a direct assignment to the member
// would go unannounced.
void ZYRHumanMakeupSectionCtl::SetBodyHairVisibleFlag(unsigned char visible) {
    ModifyProperty("BodyHairVisibleFlag", _bodyHairVisible, visible);
}

void ZYRHumanMakeupSectionCtl::SetEffectsVisibleFlag(unsigned char visible) {
    ModifyProperty("EffectsVisibleFlag", _effectsVisible, visible);
}

void ZYRHumanMakeupSectionCtl::SetSaveKRVValue(unsigned char value) {
    ModifyProperty("SaveKRVValue", _saveKRV, value);
}

// The order matters: resources are loaded first, groups are then labelled or removed, and the
// saved expander states are applied last, to the groups that remain.
void ZYRHumanMakeupSectionCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    // Gives null when the template has no such expander; the Appearance step below tests for that.
    const auto labelGroup = [this](const char* name) {
        auto* expander = RetrieveSypNamedObject<ZYRVidCtlExpander>(name);
        HAN_REQUIRE(expander, expander);
        expander->SetLabel(Text(std::string(name) + ".Label"));
        return expander;
    };
    for (const char* name : kTemplateGroups) {
        if (_templateFigure) {
            labelGroup(name);
        } else if (auto* expander = RetrieveSypNamedObject<ZYRVidCtlExpander>(name)) {
            // The expander leaves its father at once and only its destruction is delayed, so a
            // later walk over the father's items no longer meets it.
            expander->RemoveFromFather();
            expander->RequestDelayedDestruction();
        }
    }
    for (const char* name : kCommonGroups) labelGroup(name);

    auto* saveBox = RetrieveSypNamedObject<ZYRVidCtlCheckBox>("SaveKRVCBox");
    HAN_ASSERT(saveBox);
    if (saveBox) {
        _handlers += saveBox->AddHandler(ZYRVidWidget::Click(), this, &Self::_OnSaveKRVClicked);
        SetTexts(*saveBox, Text("SaveKRVCBox.Label"), Text("SaveKRVCBox.TooltipShortHelp"),
                 Text("SaveKRVCBox.TooltipLongHelp"));
    }
    auto* deleteTextures = RetrieveSypNamedObject<ZYRVidCtlButton>("DeleteTextures");
    HAN_ASSERT(deleteTextures);
    if (deleteTextures) {
        _handlers += deleteTextures->AddHandler(ZYRVidWidget::Click(), [this] { _OnDeleteOriginalTextures(); });
        UpdateTexturesButton();
    }

    // Without the switch the whole group goes, and its three buttons with it. Code that looks
    // these buttons up later must therefore accept null, as UpdateAppearanceButtons does.
    if (ZYRVidCtlExpander* appearance = labelGroup("Appearance");
        appearance && !IsSwitchSet("HanVariableDbgRenderingFeature")) {
        appearance->RemoveFromFather();
        appearance->RequestDelayedDestruction();
    } else {
        for (const char* name : {"AppearanceCreateBtn", "AppearanceEditBtn", "AppearanceDeleteBtn"}) {
            if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(name)) {
                SetTexts(*button, Text(std::string(name) + ".Label"), Text(std::string(name) + ".TooltipShortHelp"),
                         {});
            }
        }
    }
    // The short tooltip of these two buttons is taken from another catalogue, where it is filed as
    // the long help of a command. The last argument is empty, so the button's own long help is
    // left alone.
    for (const auto& [name, help] : {std::pair{"ImportBtn", "ZYRHumanImportTextureCmdHdr.LongHelp"},
                                     std::pair{"ExportBtn", "ZYRHumanExportTextureCmdHdr.LongHelp"}}) {
        if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(name)) {
            SetTexts(*button, Text(std::string(name) + ".Label"),
                     ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIHelpForCommands", help, {}, ""), {});
        }
    }
    // Read last so that the groups removed above are no longer among the items of the stack.
    ReadPreferences();
}

// Returns a failure as soon as something that later steps need is missing. The data block factory
// is made before any list is filled, and a template figure gets its layers before the first
// UpdateView.
HRESULT ZYRHumanMakeupSectionCtl::Initialize() {
    ZYRHumanVidCtl::Initialize();
    const HumanData* human = _humanData;
    if (!human || !human->editable) return E_FAIL;
    if (const HRESULT result = _InitSYPDataBlockFactory(); FAILED(result)) return result;
    _skeletonId = human->human->GetSkeletonID();
    HAN_REQUIRE(!_skeletonId.empty(), E_FAIL);
    if (_templateFigure) {
        if (const HRESULT result = _ApplyKalvoLayers(); FAILED(result)) return result;
    }
    // Before activation UpdateView returns S_FALSE, which FAILED does not count as a failure, so
    // initialization goes on. Activate calls UpdateView again to show the choices.
    if (const HRESULT result = UpdateView(nullptr, false); FAILED(result)) return result;

    auto* pListView = RetrieveSypNamedObject<ZYRVidCtlListView>("EffectsContent");
    HAN_REQUIRE(pListView, E_FAIL);
    _GenerateEffectsListViewContent(pListView);
    // Added after the list is filled, so that filling it cannot reach _OnEffectsThumbnailClicked
    // through this handler and be taken for a user's choice.
    _handlers += pListView->AddHandler(ZYRVidCtlListView::SelectionChanged(), this, &Self::_OnEffectsThumbnailClicked);

    auto* pImportBtn = RetrieveSypNamedObject<ZYRVidCtlButton>("ImportBtn");
    HAN_REQUIRE(pImportBtn, E_FAIL);
    auto* pExportBtn = RetrieveSypNamedObject<ZYRVidCtlButton>("ExportBtn");
    HAN_REQUIRE(pExportBtn, E_FAIL);
    _handlers += pImportBtn->AddHandler(ZYRVidWidget::Press(), [this] { _OnImportTexture(); });
    _handlers += pExportBtn->AddHandler(ZYRVidWidget::Press(), [this] { _OnExportTexture(); });
    // Only an instance that is not also a reference loses the two buttons: with is_reference false
    // and is_instance true they are disabled, unless the switch was set. They stay visible, and
    // their handlers stay connected.
    if (!kTextureImportExport && !human->is_reference && human->is_instance) {
        pImportBtn->SetEnableFlag(false);
        pExportBtn->SetEnableFlag(false);
    }

    if (IsSwitchSet("HanVariableDbgRenderingFeature")) {
        // Create and Edit share one handler, which tells the two cases apart by whether
        // _selectedFeatures already holds an appearance.
        for (const char* name : {"AppearanceCreateBtn", "AppearanceEditBtn"}) {
            if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(name))
                _handlers += button->AddHandler(ZYRVidWidget::Press(), [this] { _OnAppearanceEdition(); });
        }
        if (auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>("AppearanceDeleteBtn"))
            _handlers += button->AddHandler(ZYRVidWidget::Press(), [this] { _OnAppearanceDeletion(); });
    }
    if (human->human->human_type == FigureKind::Parametric) {
        if (const HRESULT result = _BuildQualityCombo(); FAILED(result)) return result;
    }
    // Replaces the 0 from the constructor with the option stored in the human.
    SetSaveKRVValue(human->human->saveKRV);
    return S_OK;
}

// Asks for a valid reference human, whereas Initialize asks for an editable one. A call while the
// section is already active does nothing, so the subscriptions are not made again.
ZYRStatusChange ZYRHumanMakeupSectionCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->valid, ZYRStatusChange::NothingToDo);
    if (IsActivated()) return ZYRStatusChange::NothingToDo;
    // The base class comes before the UpdateView call below, which returns at once while
    // IsActivated is false.
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    SetPromptMessage(ZYRMsgCatalog::BuildMessage(ClassName(), "StatusBar.Message", {}, ""));

    auto* father = Cast<ZYRHumanVidCtl>(GetFather());
    // A father of another type, or one without a footer, skips this step and activation goes on.
    if (auto* footer =
            father ? Cast<ZYRVidCtlHumanFooterSection>(father->FindSypNamedObject("FooterSection")) : nullptr) {
        footer->UpdateSymmetryFromStarter();
    }
    // Without an editor or a CSO later selection changes are not followed, but the selection read
    // below still sets the buttons.
    if (ZYRCSO* cso = GetEditor() ? GetEditor()->GetCSO() : nullptr) {
        _selectionChanged = Subscribe(cso, ZYRCSOChangeNotification::ClassName(), [this] { _OnCSOChanged(); });
    }
    _buildRep =
        Subscribe(human->dataRef, ZYRHumanVisuBuildRepNotification::ClassName(), [this] { _OnBuildRepNotification(); });
    // The handler above runs on change notifications, so the selection that already exists at
    // activation has to be read here.
    _selectedFeatures = getSelectedFeat();
    UpdateAppearanceButtons();
    UpdateView(nullptr, false);
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm");
    return status;
}

ZYRStatusChange ZYRHumanMakeupSectionCtl::Desactivate(ZYRCommand* from, ZYRNotification* notification) {
    // Tested first so that a repeated call does nothing, for instance when OnEnd calls this for a
    // section that was deactivated before.
    if (!IsActivated()) return ZYRStatusChange::NothingToDo;
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->is_reference && human->valid, ZYRStatusChange::NothingToDo);
    _buildRep.Reset();
    // Released before the buttons are updated: with no mesh held, all three appearance buttons are
    // disabled and Edit is hidden.
    _selectedFeatures.Release();
    UpdateAppearanceButtons();
    _selectionChanged.Reset();
    return ZYRHumanVidCtl::Desactivate(from, notification);
}

// The preferences are written first because WritePreferences reads the expanders through the
// stack, which must still be there. The base class ends last, after the factory and the handlers
// are gone.
void ZYRHumanMakeupSectionCtl::OnEnd() {
    WritePreferences();
    Desactivate(nullptr, nullptr);
    _factory.reset();
    _selectionChanged.Reset();
    _handlers.Reset();
    ZYRHumanVidCtl::OnEnd();
}

// Replaces the whole record, so a selection that getSelectedFeat does not accept leaves it empty
// and disables the buttons.
void ZYRHumanMakeupSectionCtl::_OnCSOChanged() {
    _selectedFeatures.Release();
    _selectedFeatures = getSelectedFeat();
    UpdateAppearanceButtons();
}

void ZYRHumanMakeupSectionCtl::_OnBuildRepNotification() {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->valid);
    // Only the effects list is brought up to date here; the other lists wait for the next
    // UpdateView.
    _SelectEffects(CurrentEffectIndex());
}

// Takes the choices from the human and not from the lists. That is why Refuses and
// MayOverwriteTextures call it to undo what a rejected click left on display.
HRESULT ZYRHumanMakeupSectionCtl::UpdateView(ZYRCommand* sender, bool refreshButtons) {
    if (!IsActivated()) return S_FALSE;
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable, E_FAIL);
    if (_templateFigure) {
        ZYRIHumanInstance* instance = human->inst_provider;
        if (ZYRVidColor color; SUCCEEDED(HanUIServices::GetSkinColor(instance, color))) _SelectSkinColor(color);
        using Getter = HRESULT (*)(ZYRIHumanInstance*, int&);
        using Display = HRESULT (ZYRHumanMakeupSectionCtl::*)(int);
        // Each pair ties a getter to the method that shows its row. A getter that fails skips its
        // own list only, and the -1 put into row beforehand is then not passed on.
        const std::pair<Getter, Display> layers[] = {{HanUIServices::GetSpeckles, &Self::_SelectSpeckles},
                                                     {HanUIServices::GetLipsColor, &Self::_SelectLipsColor},
                                                     {HanUIServices::GetEyebrows, &Self::_SelectEyebrows}};
        for (const auto& [get, display] : layers) {
            if (int row = -1; SUCCEEDED(get(instance, row))) (this->*display)(row);
        }
        // The constructor sets the body hair flag to 0, so this list is passed over until the
        // property is switched on.
        if (int row = -1; _bodyHairVisible && SUCCEEDED(HanUIServices::GetBodyHair(instance, row)))
            _SelectBodyHair(row);
    }
    if (_effectsVisible) _SelectEffects(CurrentEffectIndex());
    _SelectQuality();
    // Activate passes false because it has updated these buttons just before.
    if (refreshButtons) UpdateAppearanceButtons();
    return ZYRHumanVidCtl::UpdateView(sender, refreshButtons);
}

ZYRSysPreferenceRepository* ZYRHumanMakeupSectionCtl::GetPreferenceRepository() {
    return ZYRSysPreferenceRepository::GetPreferenceRepository("HanMakeup");
}

// Matches stored values to expanders by name. An expander without a stored value keeps the state
// it has, and items of the stack that are not expanders are skipped. A missing repository gives
// E_FAIL, but a missing stack counts as success.
HRESULT ZYRHumanMakeupSectionCtl::ReadPreferences() {
    const ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    if (!pRepository) return E_FAIL;
    const auto* stack = RetrieveSypNamedObject<ZYRVidLayStack>("MakeupLayStack");
    if (!stack) return S_OK;
    for (ZYRVidWidget* widget : stack->GetItems()) {
        auto* expander = Cast<ZYRVidCtlExpander>(widget);
        if (!expander) continue;
        if (const auto expanded = pRepository->ReadPreference<int>(expander->GetName())) {
            expander->SetExpandedFlag(*expanded != 0);
        }
    }
    return S_OK;
}

// Stores the expanded flag as a number under the name that ReadPreferences looks up, so renaming
// an expander loses its saved state. The repository is saved once, after the loop, even when there
// is no stack.
HRESULT ZYRHumanMakeupSectionCtl::WritePreferences() {
    ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    HAN_REQUIRE(pRepository, E_FAIL);
    if (const auto* stack = RetrieveSypNamedObject<ZYRVidLayStack>("MakeupLayStack")) {
        for (ZYRVidWidget* widget : stack->GetItems()) {
            if (const auto* expander = Cast<ZYRVidCtlExpander>(widget))
                pRepository->WritePreference(expander->GetName(), int(expander->GetExpandedFlag()));
        }
    }
    pRepository->SaveRepository();
    return S_OK;
}
