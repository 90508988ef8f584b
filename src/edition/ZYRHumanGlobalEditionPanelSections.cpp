// The edition panel's window: its sections, their buttons and the footer.
#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Settings.h"
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"
#include "frame/PLMCompass.h"
#include "human/runtime/HumanData.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"
#include "widgets/Windows.h"

namespace {

constexpr ZYRMathPoint2Df kWindowSize{386, 400};

// Null for a null section or for a class without a record. SetSection and OnToggleSymmetry
// dereference the result for a live section, so each section class must be findable in the table
// by its type.
const HanEditionSection* RecordOf(const ZYRHumanVidCtl* section) {
    return section ? HanEditionSection::Find(section->IsA()) : nullptr;
}

// Without a compass this says true. FollowPlayer leaves before asking in that case, so it matters
// only if the compass is missing when a later mode change arrives: the panel is then disabled.
bool IsPlaying() {
    const ZYRIAfrPLMCompass* compass = ZYRAfrPLMCompassServices::GetCurrentCompass();
    return !compass || compass->GetMode().GetSimulationMode();
}

}  // namespace

ZYRString ZYRHumanGlobalEditionPanelCmd::GetResourceFilename(int level) const {
    // Puts the class's own name in front of the widget's list: level 0 gives ClassName(), level 1
    // the widget's level 0, level 2 its level 1.
    return level <= 0 ? ClassName() : ZYRVidWidget::GetResourceFilename(level - 1);
}

// Builds the content in a fixed order: sections, buttons, footer, preferences, and only then the
// first section. Until _ready is set, SetSection merely notes what is wanted.
HRESULT ZYRHumanGlobalEditionPanelCmd::SetupMainPanel(ZYRVidFraPanel* ioPanel) {
    const HumanData* human = _humanData;
    HAN_REQUIRE(ioPanel, E_UNEXPECTED);
    HAN_REQUIRE(human && human->editable, E_FAIL);
    SetupWindow(*ioPanel);

    for (const HanEditionSection& record : HanEditionSection::All()) {
        // Every offered section is created and initialized here, but not activated; SetSection
        // activates the one it shows. The list holds weak references, so an entry can turn null
        // later.
        if (record.IsOfferedFor(*human)) _sections.emplace_back(record.create(this))->Initialize();
    }
    InitializeSectionButtons();
    if (ZYRVidCtlHumanFooterSection* footer = GetFooter()) {
        footer->SetHuman(_humanOccurrence, _humanData, _humanMovable);
        footer->Activate(this, nullptr);
        ListenToFooter(*footer);
    }

    ReadPreferences();
    _ready = true;
    // With neither a header argument nor a stored preference the request is still eNone, and
    // Identity is asked for. If Identity is not offered, SetSection falls back to the first
    // section.
    SetSection(_requestedSection == EEditSection::eNone ? EEditSection::Identity : _requestedSection);
    // Comes after SetSection, so that a simulation already in progress deactivates the section
    // just shown.
    FollowPlayer();
    ioPanel->EnsureVisible();
    return S_OK;
}

void ZYRHumanGlobalEditionPanelCmd::SetupWindow(ZYRVidFraPanel& panel) const {
    panel.SetName(ClassName());
    panel.SetTitle(ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUIHelpForCommands",
                                               "ZYRHumanGlobalEditionPanelCmdChkHdr.Title", {}, "Edit Human"));
    if (const auto icon = ZYRRscCatalog::BuildResource(ClassName(), "Panel.Icon"); icon && !icon->empty()) {
        panel.SetIconName(*icon);
        panel.SetShowIconInTitleBar(true);
    }
    panel.SetDimension(kWindowSize);
    panel.SetActiveFlag(true);
    panel.SetCompactFlag(false);
    panel.SetResizableFlag(true);
    panel.SetAutoCloseFlag(true);
    panel.SetVerticallyStretchableFlag(true);
    panel.Dock(ZYRVidDockArea::Right);
}

HRESULT ZYRHumanGlobalEditionPanelCmd::InitializeSectionButtons() {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->valid, E_UNEXPECTED);
    // Without the reset a second call would leave two click handlers on each button.
    _sectionButtons.Reset();
    for (const HanEditionSection& record : HanEditionSection::All()) {
        // Buttons of sections that are not offered are left as they are; only the offered ones are
        // made visible here.
        if (!record.IsOfferedFor(*human)) continue;
        auto* button = RetrieveSypNamedObject<ZYRVidCtlButton>(record.buttonName);
        HAN_REQUIRE(button, E_UNEXPECTED);

        const auto label = ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", button->GetName() + ".Label", {}, "");
        // A button without a catalogue entry keeps the label it has.
        if (!label.empty()) button->SetLabel(label);
        button->SetTooltipType(ZYRVidTooltipType::Full);
        button->SetVisibleFlag(true);
        _sectionButtons += button->AddHandler(ZYRVidCtlButton::Click(), [this, button, key = record.key] {
            SetSection(key);
            button->SetCheckState(GetCurrentSection() == key);  // A click on the shown section has toggled it off.
        });
    }
    return S_OK;
}

HRESULT ZYRHumanGlobalEditionPanelCmd::SetSection(EEditSection iSection) {
    // An early request is kept, and SetupMainPanel shows it once the window is complete.
    if (!_ready) {
        _requestedSection = iSection;
        return S_FALSE;
    }
    HAN_REQUIRE(iSection != EEditSection::eNone, E_UNEXPECTED);
    auto* content_layer = RetrieveSypNamedObject<ZYRVidLayLayer>("SectionContent");
    const auto* btn_group = RetrieveSypNamedObject<ZYRVidLayFlow>("SectionBtnFlow");
    HAN_REQUIRE(content_layer && btn_group, E_UNEXPECTED);

    // Dead references must go first, since the search below dereferences the record of each
    // remaining one.
    std::erase_if(_sections, [](const auto& section) { return !section; });
    auto found = std::ranges::find(_sections, iSection, [](const auto& section) { return RecordOf(section)->key; });
    // A section that is not offered gives the first one instead; with an empty list `control`
    // becomes null.
    if (found == _sections.end()) found = _sections.begin();
    ZYRHumanVidCtl* control = found == _sections.end() ? nullptr : found->Get();
    ZYRHumanVidCtl* previous = GetCurrentSectionCmd();
    if (control && control == previous) return S_FALSE;

    for (ZYRVidWidget* widget : btn_group->GetItems()) {
        if (auto* button = Cast<ZYRVidCtlButton>(widget)) {
            // Exactly the button whose name is in the shown section's record is checked; with no
            // control, all are unchecked.
            button->SetCheckState(control && button->GetName() == RecordOf(control)->buttonName);
        }
    }
    if (!control) {
        if (ZYRVidCtlHumanFooterSection* footer = GetFooter()) footer->Desactivate(this, nullptr);
        return E_FAIL;
    }

    // The old section is deactivated before the new one starts, so two are never active together
    // through this method. While Activate runs, the layer still holds the old section, and
    // GetCurrentSectionCmd still returns that one.
    if (previous) previous->Desactivate(this, nullptr);
    control->Activate(this, nullptr);
    // Clearing first keeps the new section at index 0, the place where GetCurrentSectionCmd looks;
    // no member records which section is shown.
    content_layer->Clear();
    content_layer->Append(control, ZYRVidLayLayerConstraints());
    return S_OK;
}

EEditSection ZYRHumanGlobalEditionPanelCmd::GetCurrentSection() const {
    const HanEditionSection* record = RecordOf(GetCurrentSectionCmd());
    return record ? record->key : EEditSection::eNone;
}

ZYRHumanVidCtl* ZYRHumanGlobalEditionPanelCmd::GetCurrentSectionCmd() const {
    const auto* content_layer = RetrieveSypNamedObject<ZYRVidLayLayer>("SectionContent");
    HAN_REQUIRE(content_layer, nullptr);
    return Cast<ZYRHumanVidCtl>(content_layer->GetAt(0));
}

ZYRVidCtlHumanFooterSection* ZYRHumanGlobalEditionPanelCmd::GetFooter() const {
    return RetrieveSypNamedObject<ZYRVidCtlHumanFooterSection>("FooterSection");
}

void ZYRHumanGlobalEditionPanelCmd::ListenToFooter(ZYRVidCtlHumanFooterSection& footer) {
    // This runs again for each section made for a host; old handlers left in place would answer
    // one click several times.
    _footerHandlers.Reset();
    _footerHandlers += footer.AddHandler(footer.ToggleSymmetry(), this, &Self::OnToggleSymmetry);
    _footerHandlers += footer.AddHandler(footer.ToggleAttachCam(), this, &Self::OnToggleAttachCam);
}

void ZYRHumanGlobalEditionPanelCmd::OnToggleSymmetry() {
    const HumanData* human = _humanData;
    HAN_REQUIRE(human && human->editable);
    ZYRHumanVidCtl* pSelectedCtlCmd = GetCurrentSectionCmd();
    // Between two sections none is shown: the footer keeps the choice, and the next section starts with it.
    if (!pSelectedCtlCmd) return;
    const HanEditionSection& record = *RecordOf(pSelectedCtlCmd);
    if (record.symmetry == HanEditionSection::Symmetry::None) return;

    bool on = human->symmetry;  // The footer has flipped it.
    // Starter sections have the change applied through HanUIServices before their own callback
    // runs; the other kinds that get this far have only the callback, if their record has one.
    if (record.symmetry == HanEditionSection::Symmetry::Starter)
        HanUIServices::ToggleSymmetry(human->inst_provider, on);
    HAN_TRACE("ToggleSymmetry(%d)", on);
    if (record.symmetryChanged) record.symmetryChanged(*pSelectedCtlCmd, on);
}

void ZYRHumanGlobalEditionPanelCmd::OnAfterUndoOrRedo() {
    const ZYRHumanVidCtl* shown = GetCurrentSectionCmd();
    // Works on a copy, so a section that changes _sections while updating does not upset the loop.
    // Hidden sections are updated too, with false as the second argument, so they are not stale
    // when shown next.
    for (ZYRHumanVidCtl* section : std::vector(_sections)) {
        if (section) section->UpdateView(this, section == shown);
    }
}

void ZYRHumanGlobalEditionPanelCmd::OnSettingsChanged(const ZYRCallbackEvent& event) {
    const auto* settings = Cast<ZYRSettingNotif>(event.notification);
    // A notification that names no changed setting is dropped; any other goes to all living
    // sections, shown or not.
    if (!settings || settings->changedNames.empty()) return;
    for (ZYRHumanVidCtl* section : std::vector(_sections)) {
        if (section) section->OnSettingsChanged(event);
    }
}

void ZYRHumanGlobalEditionPanelCmd::FollowPlayer() {
    const ZYRIAfrPLMCompass* compass = ZYRAfrPLMCompassServices::GetCurrentCompass();
    if (!compass) return;
    // The subscription reports only later changes, so a simulation that runs already has to be
    // handled here.
    if (IsPlaying()) DisableUI(this, nullptr);
    _subscriptions += Subscribe(compass, ZYRIAfrPLMCompass::MODE_CHANGED(), [this](const ZYRCallbackEvent& event) {
        if (IsPlaying()) {
            DisableUI(this, event.notification);
        } else {
            EnableUI(this, event.notification);
        }
    });
}

void ZYRHumanGlobalEditionPanelCmd::EnableUI(ZYRCommand* from, ZYRNotification* notification) {
    // The panel is enabled before its section, and DisableUI goes the opposite way, so the section
    // is active only inside an enabled panel.
    ZYRHumanVidCtl::EnableUI(from, notification);
    if (ZYRHumanVidCtl* section = GetCurrentSectionCmd()) section->Activate(from, notification);
}

void ZYRHumanGlobalEditionPanelCmd::DisableUI(ZYRCommand* from, ZYRNotification* notification) {
    if (ZYRHumanVidCtl* section = GetCurrentSectionCmd()) section->Desactivate(from, notification);
    ZYRHumanVidCtl::DisableUI(from, notification);
}

ZYRSysPreferenceRepository* ZYRHumanGlobalEditionPanelCmd::GetPreferenceRepository() {
    return ZYRSysPreferenceRepository::GetPreferenceRepository("HanGlobalEdition");
}

HRESULT ZYRHumanGlobalEditionPanelCmd::ReadPreferences() {
    const ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    if (!pRepository) return E_FAIL;
    const std::optional<int> last = pRepository->ReadPreference<int>("LastSection");
    // A section asked for by the header is kept; the stored one only fills the gap.
    if (last && _requestedSection == EEditSection::eNone) _requestedSection = ToEditSection(*last);
    return S_OK;
}

HRESULT ZYRHumanGlobalEditionPanelCmd::WritePreferences() {
    ZYRSysPreferenceRepository* pRepository = GetPreferenceRepository();
    HAN_REQUIRE(pRepository, E_FAIL);
    // The enumerator's number is what is stored, so renumbering EEditSection would make old
    // preferences open another section. With no section shown, eNone is stored.
    pRepository->WritePreference("LastSection", static_cast<int>(GetCurrentSection()));
    pRepository->SaveRepository();
    return S_OK;
}
