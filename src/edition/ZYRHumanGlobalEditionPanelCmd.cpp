// The edition panel's life, and its hold on the human. Its window is in ZYRHumanGlobalEditionPanelSections.cpp.
#include "edition/ZYRHumanGlobalEditionPanelCmd.h"

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "command/Application.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Environment.h"
#include "core/Settings.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "skeleton/ZYRHumanSkeleton3DManipCmd.h"
#include "skeleton/ZYRVidCtlHumanFooterSection.h"

namespace {

// Both keys are looked up in the same catalogue. The fixed E_FAIL lets UpdateModel return this
// call directly, and Initialize then ends the panel without starting a new one, which it does only
// for S_FALSE.
HRESULT Refuse(std::string_view titleKey, std::string_view messageKey) {
    HanDlgServices::showPopupError(ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", titleKey),
                                   ZYRMsgCatalog::BuildMessage("ZYRVivoExpHumanUI", messageKey));
    return E_FAIL;
}

// Does nothing for data that is no reference, is invalid or is editable already, so a human that
// was prepared once is not initialized again.
void PrepareForEdition(HumanData* humanRetrieved) {
    if (!humanRetrieved->is_reference || !humanRetrieved->valid || humanRetrieved->editable) return;
    HanPLMFactory::InitHumanDataForEdition(humanRetrieved);
    // Initialization may leave the data not editable, which is why UpdateModel tests the flag
    // again after this call.
    HAN_REQUIRE(humanRetrieved->editable);
    if (humanRetrieved->human->human_type == FigureKind::Combinable) {
        humanRetrieved->starter->RebuildRTHuman();
        humanRetrieved->human->UpdateSkinningVisu();
    }
}

}  // namespace

ZYRHumanGlobalEditionPanelCmd::ZYRHumanGlobalEditionPanelCmd()
    : ZYRHumanVidCtl(nullptr, "ZYRHumanGlobalEditionPanelCmdHdr") {
    SetStartMode(ZYRCommandMode::Parallel);
    // Without a header the members keep their defaults: no movable, no posture, and eNone as the
    // requested section.
    if (ZYRCommandHeader* header = GetCommandHeader()) {
        const ZYRAfrCommandHeaderArgs& args = header->GetArgs();
        _movable = Query<ZYRIMovable>(args.Get("HumanMovable"));
        _postureToDefine = Query<ZYRISpecObject>(args.Get("ForceDIWO_Spec"));
        // A section given here wins over the stored "LastSection", because ReadPreferences fills
        // in the request only while it is still eNone.
        if (const auto section = args.GetValue<int>("EditSection")) _requestedSection = ToEditSection(*section);
    }
    if (ZYRSettingRepository* ckeSettings = ZYRSettingRepository::GetRepository("cke"); HAN_ASSERT(ckeSettings)) {
        _subscriptions += Subscribe(ckeSettings, ckeSettings->Repository_Modified(), this, &Self::OnSettingsChanged);
    }
    SetCustomStyle("ZYRHumanGlobalEditionPanelCmd.sypstyle");
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm");
}

// Runs the default constructor first, so the header arguments and the settings subscription apply
// to a hosted panel too. Having no window, it never comes to SetupMainPanel by way of Initialize;
// the human and the footer are therefore set up here.
ZYRHumanGlobalEditionPanelCmd::ZYRHumanGlobalEditionPanelCmd(HanSectionHost& host) : ZYRHumanGlobalEditionPanelCmd() {
    _HUEMode = &host;
    SetHumanWithMovable(host.GetHostedHuman(), nullptr, host.GetHostedMovable());
    if (!_humanData) return;

    if (ZYRVidCtlHumanFooterSection* pFooterView = GetFooter(); HAN_ASSERT(pFooterView)) {
        pFooterView->SetHuman(_humanOccurrence, _humanData, _humanMovable);
        pFooterView->Activate(this, nullptr);
    }
    PrepareForEdition(_humanData);
}

// All conditions are tested before anything is created, so a refusal leaves no half-started
// section behind. The new section is not added to _sections: undo, settings changes and OnEnd,
// which walk that list, do not reach it.
ZYRHumanVidCtl* ZYRHumanGlobalEditionPanelCmd::CreateSectionHUE(EEditSection section) {
    HAN_REQUIRE(_HUEMode, nullptr);
    const ZYRVidWidget* pageBorder = _HUEMode->GetPageBorder();
    HAN_REQUIRE(pageBorder && pageBorder->GetFather(), nullptr);
    const HanEditionSection* record = HanEditionSection::Find(section);
    if (!record || !record->create) return nullptr;
    ZYRVidCtlHumanFooterSection* pFooterView = _HUEMode->GetFooterView();
    HAN_REQUIRE(_HUEMode->GetHostedHuman() && pFooterView, nullptr);

    // The order matters: a view gets its human before Initialize and is activated last, so that
    // neither step runs on a view without its human.
    const auto start = [this](ZYRHumanVidCtl& view) {
        view.SetHumanWithMovable(_HUEMode->GetHostedHuman(), nullptr, _HUEMode->GetHostedMovable());
        view.Initialize();
        view.Activate(this, nullptr);
    };
    ZYRHumanVidCtl* control = record->create(this);
    start(*control);
    // The host's footer is started again with each new section. ListenToFooter drops the earlier
    // handlers first, so a second section does not make one click count twice.
    start(*pFooterView);
    ListenToFooter(*pFooterView);
    return control;
}

ZYRCommandHeader* ZYRHumanGlobalEditionPanelCmd::GetOpeningHeader() {
    return ZYRCommandHeader::GetHeaderFromList(
        IsSwitchSet("ZYRHumanUniversalEditor") ? "HanUniversalEditorHdr" : "ZYRHumanGlobalEditionPanelCmdChkHdr");
}

HRESULT ZYRHumanGlobalEditionPanelCmd::Initialize() {
    ZYRHumanVidCtl::Initialize();
    for (const char* event : {ZYRHumanAfterUndoNotification::ClassName(), ZYRHumanAfterRedoNotification::ClassName()}) {
        _subscriptions += Subscribe(ZYRVivoExpHumanUndoRedo::GetHumanUndoRedo(), event, this, &Self::OnAfterUndoOrRedo);
    }
    // The camera's button also pops out by itself, when its command fails or ends; CheckedEvt would not tell of that.
    _subscriptions +=
        Subscribe(CameraToggle(), ZYRCommandHeader::STATE_CHANGED(), this, &Self::OnCameraAttachHdrCheckEvent);

    // S_OK goes on to build the window. S_FALSE means that the human has just been UI-activated:
    // this panel ends and the opening header starts a fresh one. A failure ends the panel with no
    // restart, otherwise a refused human would bring its message up again and again.
    if (const HRESULT bound = UpdateModel(); bound != S_OK) {
        RequestDelayedDestruction();
        if (ZYRCommandHeader* header = GetOpeningHeader(); header && bound == S_FALSE) {
            HAN_TRACE("ZYRHumanGlobalEditionPanelCmd::Initialize --- Restart after Human Rep UI Activation");
            header->StartCommand();
        }
        return bound;
    }

    // The selection is emptied only now, since UpdateModel looks in it for the human to edit.
    if (ZYRCSO* cso = GetEditorCSO()) cso->Empty();
    if (!_skeletonManipCmd) {
        _skeletonManipCmd =
            new ZYRHumanSkeleton3DManipCmd(this, ZYRHumanSkeleton3DManipCmd::ClassName(), ManipBehavior::None);
        _skeletonManipCmd->Activate(this, nullptr);
    }
    // A main window that exists already is treated like a failed creation: the panel ends and is
    // not registered as the exclusive human command.
    if (GetMainWindow() || FAILED(CreateMainPanel(OnClose::EndCommand))) {
        RequestDelayedDestruction();
        return E_FAIL;
    }
    RegisterHumanCommand(Registration::Exclusive);
    return S_OK;
}

// Takes the human from the selection, or else the activated one, and makes it the edited human.
// All refusals come before the first change of the panel's own state, so a failure leaves
// _humanData as it was.
HRESULT ZYRHumanGlobalEditionPanelCmd::UpdateModel() {
    ZYRIPLMNavOccurrence* occurrence = HanPLMServices::GetErgoHumanFromCSO();
    if (!occurrence) occurrence = HanPLMServices::GetActivatedErgoHumanOccurrence();
    HumanData* human = HanPLMServices::GetHumanData(occurrence);
    if (human) PrepareForEdition(human);
    if (!human || !human->editable) return Refuse("HumanSelectionErrorMsg.Title", "HumanSelectionErrorMsg.Message2");
    if (human->human->GetRecipe().origin == FigureOrigin::Velora && !HumanDevelopmentStage()) {
        return Refuse("CannotEditHuman.Title", "CannotEditHuman.Velora.Message");
    }
    // A user who declines ends up with E_FAIL, like a refused human but without a further message
    // from here.
    if (!HanUIServices::ShowEditPopupConfirmation(human)) return E_FAIL;

    ZYRVivoExpHumanInstanceSwitcher::SetCurrentEditedHumanInstance(human->inst_provider);
    // The former human must be released while _humanData still points to it; the next line
    // replaces it.
    if (_humanData) SetHumanEditingCommand(_humanData, nullptr, true);
    SetHumanWithMovable(occurrence, human, _movable);
    // Needs the _humanData set just above, and must come before the UI activation below, which may
    // hand over to a new panel that reads the same header arguments.
    DefineRequestedPosture();
    SetHumanEditingCommand(human, this, true);
    _subscriptions += Subscribe(HanPLMServices::GetHumanRootFromHumanInstance(human->inst_provider),
                                ZYRHumanDataContainerRemoving::ClassName(), [this] { RequestDelayedDestruction(); });

    // The condition covers both tests: in the atrium, or with the switch set, the result is S_OK
    // and no UI activation is tried.
    return HanWorkbenchMemo::Current().IsAtrium() || IsSwitchSet("HumanRep_UIActivate_Off") ? S_OK : UIActivateHuman();
}

void ZYRHumanGlobalEditionPanelCmd::DefineRequestedPosture() {
    if (!_postureToDefine) return;
    // The exchange empties the member as it passes the object on, so one panel defines the posture
    // at most once.
    HanUIServices::DefinePostureInWorkObject(_humanData, std::exchange(_postureToDefine, nullptr));
    // The panel that takes over after a UI activation must not make a second undo step of it.
    for (ZYRCommandHeader* header : {GetCommandHeader(), GetCommandCheckHeader()}) {
        if (header) header->GetArgs().Remove("ForceDIWO_Spec");
    }
}

HRESULT ZYRHumanGlobalEditionPanelCmd::CheckHumanIsUIActive() const {
    const auto repOccs = HanPLMServices::GetZYRIPLMNavRepOccurrences(_humanOccurrence);
    HAN_REQUIRE(repOccs.size() == 1 && repOccs.front(), E_FAIL);
    const ZYRFrmEditor* editor = GetEditor();
    // Without an editor there is nothing to activate in, so the human counts as active and
    // UIActivateHuman stops there.
    HAN_REQUIRE(editor, S_OK);
    const ZYRPathElement* active = editor->GetUIActiveObject();
    return active && active->Contains(repOccs.front()) ? S_OK : S_FALSE;
}

HRESULT ZYRHumanGlobalEditionPanelCmd::UIActivateHuman() {
    // S_FALSE is returned only after the check has found exactly one, non-null representation; the
    // front() below relies on that.
    if (const HRESULT active = CheckHumanIsUIActive(); active != S_FALSE) return active;
    const Ref<ZYRPathElement> pPathElem =
        HanPLMServices::GetPathElement(HanPLMServices::GetZYRIPLMNavRepOccurrences(_humanOccurrence).front());
    HAN_REQUIRE(pPathElem, S_OK);

    // Must be saved before UIActivate, which may change the workbench; RestoreWorkbench reads it
    // afterwards.
    _workbench = HanWorkbenchMemo::Current();
    const Ref<ZYRCSO> cso = GetEditorCSO();
    HanUIServices::UIActivate(pPathElem, cso, this);
    cso->Empty();
    RequestDelayedDestruction();
    RestoreWorkbench();
    return S_FALSE;
}

// One activation arrives as up to three events. The first saves the workbench and releases the
// button, the second restores both, and the third ends the panel if its human is no longer on the
// active path.
HRESULT ZYRHumanGlobalEditionPanelCmd::UIActivationChanged(ZYREventName event, ZYRBaseUnknown* publisher) {
    // A panel that makes sections for another editor never made its human UI-active, and lives as long as that editor:
    // ending here would leave the editor's next page without a human, and would let the camera go.
    if (_HUEMode) return ZYRHumanVidCtl::UIActivationChanged(event, publisher);
    // UpdateModel makes no human UI-active in the atrium, so these events say nothing about the
    // panel there; the base class is not told either.
    if (HanWorkbenchMemo::Current().IsAtrium()) return S_FALSE;
    ZYRCommandHeader* check = GetCommandCheckHeader();

    if (event == ZYRFrmEditor::UIACTIVEOBJECT_TOBECHANGED()) {
        _workbench = HanWorkbenchMemo::Current();
        if (check) check->SetCmdState(CheckState::Released);
        // Pairs the two events: a "changed" that no "to be changed" came before must not restore
        // an old workbench or press the button. The exchange clears the flag, so each pair counts
        // once.
        _uiActivationPending = true;
    } else if (event == ZYRFrmEditor::UIACTIVEOBJECT_CHANGED() && std::exchange(_uiActivationPending, false)) {
        RestoreWorkbench();
        if (check) check->SetCmdState(CheckState::Pressed);
    } else if (event == ZYRFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED() && GetEditor() && _humanOccurrence) {
        const HRESULT active = CheckHumanIsUIActive();
        if (active == S_FALSE) RequestDelayedDestruction();
        // Any result but S_OK, a failed check included, is returned without calling the base
        // class.
        if (active != S_OK) return active;
    }
    return ZYRHumanVidCtl::UIActivationChanged(event, publisher);
}

/// A UI activation may change the workshop; the user stays in the human workbench that they were in.
void ZYRHumanGlobalEditionPanelCmd::RestoreWorkbench() const {
    // For any other workbench name nothing is carried over, and the one that the activation chose
    // stays.
    if (_workbench.workbench == "ZYRHumanFXWorkbench" || _workbench.workbench == "ZYRHumanAnimationWorkbench") {
        _workbench.CarryOver();
    }
}

void ZYRHumanGlobalEditionPanelCmd::OnToggleAttachCam() {
    HAN_TRACE("ZYRHumanGlobalEditionPanelCmd::_OnToggleAttachCam");
    ToggleCameraAttachment(*this);
}

void ZYRHumanGlobalEditionPanelCmd::OnCameraAttachHdrCheckEvent() {
    if (ZYRVidCtlHumanFooterSection* footer = GetFooter()) {
        // Any state other than Pressed is shown as not attached.
        footer->SetAttachCameraState(CameraToggle()->GetCmdState() == CheckState::Pressed);
    }
}

ZYRStatusChange ZYRHumanGlobalEditionPanelCmd::Cancel(ZYRCommand* from, ZYRNotification* notification) {
    // Must come first: it compares the selection with this panel's human, and ending the panel
    // gives the selection up.
    if (!_HUEMode) HandOverToPickedHuman();
    RequestDelayedDestruction();
    return ZYRHumanVidCtl::Cancel(from, notification);
}

/// The button released while another human is picked means "edit that one": once this panel is gone, the button opens
/// the panel again on the picked human.
void ZYRHumanGlobalEditionPanelCmd::HandOverToPickedHuman() const {
    ZYRCommandHeader* check = GetCommandCheckHeader();
    ZYRIPLMNavOccurrence* picked = HanPLMServices::GetErgoHumanFromCSO();
    if (!check || check->GetCmdState() != CheckState::Released || !picked || picked == _humanOccurrence) return;
    // The lambda runs when this panel may be gone, so it captures the header and its own list of
    // the picked elements, not `this`.
    ZYRApplication::OnIdle([check, picked = GetEditorCSO()->GetElements()] {
        ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
        // If the button has a running command again by then, that one is left alone.
        if (!editor || check->GetRunningCommand()) return;
        // Ending, the panel gave the selection up; the new one starts from the human that was picked.
        editor->GetCSO()->Empty();
        for (const Ref<ZYRPathElement>& path : picked) editor->GetCSO()->AddElement(path);
        check->StartCommand();
    }).Detach();
}

void ZYRHumanGlobalEditionPanelCmd::OnEnd() {
    // Goes first, so that releasing the camera below does not call back into a panel that is
    // ending.
    _subscriptions.Reset();
    if (ZYRCommandHeader* camera = CameraToggle(); camera && camera->GetCmdState() == CheckState::Pressed) {
        camera->StartCommand();
    }
    // WritePreferences stores the section that is shown, so it must run before the sections are
    // ended. A hosted panel has no window and leaves the preference untouched.
    if (GetMainWindow()) WritePreferences();
    // The list is emptied before the first section ends, so code that walks _sections meanwhile
    // finds none that are half gone.
    for (WeakRef<ZYRHumanVidCtl>& section : std::exchange(_sections, {})) EndCommand(section);
    if (ZYRVidCtlHumanFooterSection* footer = GetFooter()) footer->Desactivate(this, nullptr);
    EndCommand(_skeletonManipCmd);
    ZYRHumanVidCtl::OnEnd();
}

ZYR_REGISTER(ZYRHumanGlobalEditionPanelCmd);
