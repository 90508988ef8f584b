/*
 * Takes a person's height, hand, forearm, arm and shoulder lengths step by step in the headset and
 * fits the human to them. Activation opens the panel and starts the scenario; pad clicks and
 * trigger releases then move the section between steps and states. _OnPreStepChange keeps
 * _calibrated, in millimetres, in line with the panel's editor as steps change. _OnApply scales
 * the human, stores the result with it and in the settings, and ends the command. _baseLengths
 * keeps what the human had before, so that a calibration can be removed.
 */
#include "immersive/ZYRHumanCalibrationCmd.h"

#include <algorithm>
#include <cmath>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Clock.h"
#include "core/Environment.h"
#include "core/Scoped.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "frame/PLMCompass.h"
#include "headset/CalibrationSection.h"
#include "headset/HeadsetWindow.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/SegmentLengths.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRViewer.h"
#include "widgets/Dialogs.h"
#include "widgets/Windows.h"

using namespace Calibration;
using Section = ZYRHumanHmdCalibrationSectionCtl;

namespace {

/// The human's measure that each step asks for.
double (*const kStepMeasures[kSteps])(const ZYRRTHuman&) = {
    HanIVServices::ComputeHumanBoneLength_Height, HanIVServices::ComputeHumanBoneLength_Hand,
    HanIVServices::ComputeHumanBoneLength_ForeArm, HanIVServices::ComputeHumanBoneLength_Arm,
    HanIVServices::ComputeHumanBoneLength_Shoulder};

}  // namespace

ZYRHumanCalibrationCmd::ZYRHumanCalibrationCmd(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVRBaseCmd(father, name) {
    // If the user refuses to take the human over, the command has already asked for its own
    // destruction, so nothing is subscribed.
    if (!_CheckEditCommand()) return;
    ZYRSysSettingRepository* ckeSettings = ZYRSysSettingRepository::GetRepository("cke");
    if (HAN_ASSERT_MESSAGE(ckeSettings, "ckeSettings")) {
        _settingsChanged = Subscribe(ckeSettings, ckeSettings->Repository_Modified(),
                                     [this](const ZYRCallbackEvent& event) { OnSettingsChanged(event); });
    }
    RequestStatusChange(ZYRCommandMessage::ActivateShared);
}

ZYRHumanCalibrationCmd::~ZYRHumanCalibrationCmd() {
    _ResetEstimation();
}

// Gives false only when another command edits the human and the user declines to replace it.
// Without a human it gives true and the command goes on, with default lengths in place of the
// human's measures.
bool ZYRHumanCalibrationCmd::_CheckEditCommand() {
    ZYRIPLMNavOccurrence* occurrence = HanPLMServices::GetCurrentErgoHuman();
    if (!HAN_ASSERT_MESSAGE(occurrence, "occ")) return true;
    HumanData* data = HanPLMServices::GetHumanData(occurrence);
    if (!data) return true;
    ZYRCommand* editing = data->editingCommand.Get();
    // The tests run from left to right, so the question is asked only when a different command
    // holds the human.
    if (editing && editing != this && !HanUIServices::ShowEditPopupConfirmation(data)) {
        RequestDelayedDestruction();
        return false;
    }
    SetHuman(occurrence, data);
    SetHumanEditingCommand(data, this, true);
    return true;
}

ZYRStatusChange ZYRHumanCalibrationCmd::Activate(ZYRCommand* from, ZYRNotification* notification) {
    const ZYRStatusChange status = ZYRHumanVRBaseCmd::Activate(from, notification);
    // The panel test makes this a one-time step: a later activation finds the panel and does not
    // start the scenario again.
    if (status == ZYRStatusChange::Done && !IsEnding() && !_pCalibrationPanel) {
        _CreatePanel();
        Start();
    }
    return status;
}

void ZYRHumanCalibrationCmd::OnEnd() {
    _ResetEstimation();
    // The scenario ends while the panel still exists; the panel's handlers and dialogs go after
    // it.
    Stop();
    _sectionHandlers = {};
    _importDialog.Close();
    _exportDialog.Close();
    // The member is emptied before the panel is told to go, so from here on CurrentSection gives
    // null and late events find no section.
    if (_pCalibrationPanel) std::exchange(_pCalibrationPanel, nullptr)->RequestDelayedDestruction();
    _section = nullptr;
    p_EventHandler.Reset();
    if (ZYRCommandHeader* header = GetCommandHeader()) header->SetCmdState(CheckState::Released);
    // The claim is released only if this command still holds it, so that a command that took the
    // human over keeps its own.
    if (_humanData && _humanData->editingCommand.Get() == this) SetHumanEditingCommand(_humanData, nullptr, false);
    ZYRHumanVRBaseCmd::OnEnd();
}

// The section lives in the panel, so it counts only while the panel is there. The result can be
// null, and callers must check it.
ZYRHumanHmdCalibrationSectionCtl* ZYRHumanCalibrationCmd::CurrentSection() const {
    return _pCalibrationPanel ? _section : nullptr;
}

// Gives null unless the data exists, is marked valid and has a human. Measures then fall back to
// kDefaultLengths, and _OnApply does nothing.
ZYRRTHuman* ZYRHumanCalibrationCmd::ValidHuman() const {
    return _humanData && _humanData->valid && _humanData->human ? _humanData->human : nullptr;
}

void ZYRHumanCalibrationCmd::_CreatePanel() {
    if (_pCalibrationPanel) return;
    auto* panel = new ZYRVidFraPanel(nullptr, "ZYRCalibrationPanel");
    _pCalibrationPanel = panel;
    panel->SetDimension({600, 0});
    panel->SetActiveFlag(true);
    panel->SetCompactFlag(true);
    panel->SetResizableFlag(false);
    panel->SetAutoCloseFlag(true);
    panel->SetUseMarginsFlag(false);
    panel->SetFloatConstraints({{ZYRVidSideAttachment::FromStart, 50}, {ZYRVidSideAttachment::FromStart, 50}});
    panel->SetVerticallyStretchableFlag(false);
    panel->SetHorizontallyStretchableFlag(false);
    panel->SetTitle(Message("HmdCalibration.Title") + Message("HmdCalibration.Title.0"));
    _section = new Section(panel, "ZYRHumanHmdCalibrationSectionCtl");
    panel->SetApplicativeWidget(_section);
    // Closing the window ends the command, so the clean-up in OnEnd runs for that way out as well.
    SetMainWindow(panel, OnClose::EndCommand);
    panel->EnsureVisible();
    _section->PreLoadImages();
    // The handlers are collected in _sectionHandlers so that OnEnd can drop them together.
    _sectionHandlers += _section->AddHandler(Section::ImportRequested(), this, &Self::_OnImportRequested);
    _sectionHandlers += _section->AddHandler(Section::ExportRequested(), this, &Self::_OnExportRequested);
    _sectionHandlers += _section->AddHandler(Section::Apply(), this, &Self::_OnApply);
    _sectionHandlers += _section->AddHandler(Section::PreStepChange(), this, &Self::_OnPreStepChange);
    _sectionHandlers += _section->AddHandler(Section::RemoveCali(), this, &Self::_OnRemoveCali);
    _sectionHandlers += _section->AddHandler(Section::CalibrationOK(), this, &Self::_OnCalibrationOK);
}

// Starts the headset scenario and shows the first step. An early return leaves the panel open
// without the headset input that is connected further down.
void ZYRHumanCalibrationCmd::Start() {
    if (!IVISUIManager::GetManager()) return;
    UnregisterAllScenario();
    ZYRVizViewer* viewer = _GetVizViewer();
    if (!viewer || !viewer->GetViewer() || !viewer->GetViewer()->GetMain3DViewpoint()) return;
    const Ref<IVISUIHmdScenarioFactory> factory = IVISUIBasicHmdScenarioFactory_Create(viewer);
    if (!factory) return;
    _scenario = factory->CreateScenario();
    if (!_scenario) return;
    IVISUIManager::GetManager()->RegisterScenario(_scenario);
    // The scenario is already registered here, so a failed start goes through Stop to end it.
    if (FAILED(_scenario->Start(viewer))) return Stop();
    // The base stations and the controllers' own models show only on request.
    if (IVISUIBehavior* models = _scenario->GetBehavior(IVISUIScenario::kRenderModelBehaviour))
        models->SetActive(IsSwitchSet("HumanVR_ShowInfraControllers"));

    SetHeadsetMirroring(false);
    SetHeadsetVirtualWindowMode(0);
    _frameCallbacks += Subscribe(viewer, IVISUIScenario::GRAPHICWINDOW_SWAP(), this, &Self::_OnVisuUpdate);

    _interactionContext = _scenario->GetInteractionContext();
    if (!_interactionContext) return;
    // Kept so that Stop can put the context back where it was.
    _savedContextPlacement = _interactionContext->GetTransformation();

    Section* section = CurrentSection();
    // This must come before the first SetStep, because _OnPreStepChange fills the editor from the
    // values read here. A failure marks the section as unavailable but does not stop the start.
    if (FAILED(_ReadCalibrationFromHuman()) && section) section->unavailable = true;
    for (int index = 0; index < _scenario->GetNumberOfDevices(); ++index) {
        if (IVISUIDevice* device = _scenario->GetDevice(index)) {
            AddButtonHandler(device, &Self::_OnButtonEvent);
            AddAnalogHandler(device, &Self::_OnControllerAnalogEvent);
        }
    }
    if (section) section->SetStep(0, Section::Ready);

    if (ZYRIAfrPLMCompass* compass = ZYRAfrPLMCompassServices::GetCurrentCompass()) {
        // The command does not run in simulation mode: it ends at once here, and the subscription
        // ends it if the mode changes later.
        if (compass->GetMode().GetSimulationMode()) return RequestDelayedDestruction();
        _frameCallbacks += Subscribe(compass, ZYRIAfrPLMCompass::MODE_CHANGED(), this, &Self::_OnCompassModeChanged);
    }
    _CreateScenarioChangedCB(_scenario);
}

void ZYRHumanCalibrationCmd::_OnCompassModeChanged() {
    const ZYRIAfrPLMCompass* compass = ZYRAfrPLMCompassServices::GetCurrentCompass();
    if (compass && compass->GetMode().GetSimulationMode()) RequestDelayedDestruction();
}

void ZYRHumanCalibrationCmd::Stop() {
    // The frame callbacks are dropped first, even without a scenario, so that no window swap calls
    // into one that is being ended.
    _frameCallbacks = {};
    if (!_scenario) return;
    if (_interactionContext) _interactionContext->SetTransformation(_savedContextPlacement);
    _handlers.RemoveAll();
    EndScenario();
}

// Fails without exactly one user or without human data. A human with no stored calibration is no
// failure: its own measures become the starting point.
HRESULT ZYRHumanCalibrationCmd::_ReadCalibrationFromHuman() {
    if (!_interactionContext || _interactionContext->GetNumberOfUsers() != 1) return E_UNEXPECTED;
    _hands = true;
    if (!_humanData) return E_FAIL;
    const ZYRRTHuman* human = ValidHuman();
    ZYRKVStore* store = _humanData->dataRef ? _humanData->dataRef->GetKVStore() : nullptr;
    if (!human || !store) return S_OK;

    // A stored array of another length than fifteen counts as none, and so does one of lengths that no person has.
    std::optional<std::vector<double>> stored;
    // The fifteen numbers are three groups of five: calibrated lengths, the panel's step values
    // and the base lengths. The forearm, step 2, is therefore at 2, 7 and 12. _OnApply writes the
    // same order, and the two must change together.
    if (const auto entry = store->find(kStoreKey); entry != store->end()) stored = ParseNumberList(entry->second);
    const auto persons = [&stored] {
        Lengths lengths{};
        std::copy_n(stored->begin(), kSteps, lengths.begin());
        return !WhyNoPersonsLengths(lengths);
    };
    // The order of the tests matters: persons() reads the first five values and may run only once
    // the array is known to exist and to have the right length.
    if (!stored || stored->size() != kStoreValues || !persons()) {
        // The height is brought to millimetres at scale one: a human 1.8 m tall at scale 1.2 gives
        // 1.8 * 1000 / 1.2 = 1500.
        _calibrated[Height] = human->GetSkeleton()->ComputeHeight() * 1000.0 / human->humanScale;
        _baseLengths = HanIVServices::GetOriginalLengths(*human);
        return S_OK;
    }
    for (std::size_t step = 0; step < kSteps; ++step) {
        _calibrated[step] = (*stored)[step];
        _done[step] = true;
        // The base comes from the store and not from the human, which may already carry the
        // calibrated lengths.
        _baseLengths[step] = (*stored)[2 * kSteps + step];
        if (_section) _section->stepValues[step] = (*stored)[kSteps + step];
    }
    if (_section) _section->storedCalibration = true;
    return S_OK;
}

void ZYRHumanCalibrationCmd::_OnControllerAnalogEvent(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    const auto* analog = dynamic_cast<IVDeviceEventArgs*>(args);
    if (!HAN_ASSERT_MESSAGE(analog, "iArgs")) return;
    // Pad values are finished once stored; the triggers are handled below.
    if (StorePadValue(*analog)) return;
    using namespace Headset::Analog;
    switch (analog->GetID()) {
        case RightTrigger:
        case LeftTrigger:
            // Set at exactly 1 and cleared at exactly 0, with values between changing nothing. A
            // trigger pulled to 1.0 and eased to 0.4 still counts as full when its button is
            // released, which is what _OnButtonEvent asks for.
            if (analog->GetValue() == 1.0) _triggerFull = true;
            if (analog->GetValue() == 0.0) _triggerFull = false;
            break;
        default:
            break;
    }
}

void ZYRHumanCalibrationCmd::_OnButtonEvent(ZYRBaseUnknown*, ZYRSYPEventArgs* args) {
    const auto* button = dynamic_cast<IVDeviceEventArgs*>(args);
    if (!HAN_ASSERT_MESSAGE(button, "buttonArgs")) return;
    Section* section = CurrentSection();
    if (!section) return;
    const bool pressed = button->GetButtonState() == 1;
    using namespace Headset::Button;
    const std::uint32_t id = button->GetID();
    // Pads act when pressed, at the position last stored for that hand; triggers act when
    // released.
    if (pressed && (id == RightPad || id == LeftPad)) {
        const Trackpad& pad = _trackpads[id == RightPad ? Headset::Hand::Right : Headset::Hand::Left];
        return _OnPadClick(pad.x, pad.y);
    }
    const int step = section->GetStep();
    // A measure starts only after a full pull, on one of the steps from hand to shoulder, and only
    // if that step is ready and not already running.
    if (!pressed && (id == RightTrigger || id == LeftTrigger) && _triggerFull && step >= HandLength &&
        step <= ShoulderLength && section->GetStepState() == Section::Ready) {
        // Any earlier estimation is reset before the new measure is flagged, so that the two do
        // not mix.
        _ResetEstimation();
        (step == ShoulderLength ? _shoulderMeasure : _handMeasure) = true;
        section->SetStep(step, Section::Running);
    }
}

// The caller must have checked that a section exists. Left goes back a step, up sets the current
// one ready again, and right goes on.
void ZYRHumanCalibrationCmd::_OnPadClick(double x, double y) {
    Section& section = *CurrentSection();
    const int step = section.GetStep(), state = section.GetStepState();
    constexpr std::uint32_t kLeft = 1, kUp = 2, kRight = 3;
    switch (VRRoutines::TrackpadZone(x, y, false)) {
        case kLeft:
            if (step > 0) section.SetStep(step - 1, Section::Ready);
            break;
        case kUp:
            if (step > 0) section.SetStep(step, Section::Ready);
            break;
        case kRight: {
            // The height takes two clicks to the right: the first opens the step for typing, the
            // second takes the typed value and goes on to the hand.
            if (step == Height && state == Section::Ready) return section.SetStep(Height, Section::Running);
            // A measure in progress blocks the way forward, though left and up still work.
            if (_handMeasure || _shoulderMeasure) return;
            const bool typingHeight = step == Height && state == Section::Running;
            if (state != Section::Ready && !typingHeight && !(step >= HandLength && step <= Summary)) return;
            _ResetEstimation();
            if (typingHeight) {
                _calibrated[Height] = section.GetEditorValueInMM();
                return section.SetStep(HandLength, Section::Ready);
            }
            // The summary has no step after it, so a click to the right there applies the
            // calibration.
            if (step + 1 > Summary) return _OnApply();
            section.SetStep(step + 1, Section::Ready);
            break;
        }
        default:
            break;
    }
}

double ZYRHumanCalibrationCmd::ReferenceHeight() const {
    const ZYRRTHuman* human = ValidHuman();
    return human ? HanIVServices::ComputeHumanBoneLength_Height(*human) : kDefaultLengths[Height];
}

// Scales the human's own measure by the ratio of the entered height to the reference. With 1890 mm
// entered for a human of 1800 mm the ratio is 1.05, so a hand of 200 mm is proposed as 210 mm. The
// step must index the measures, so the summary is not allowed.
double ZYRHumanCalibrationCmd::MeasureOf(int step) const {
    const ZYRRTHuman* human = ValidHuman();
    return (human ? kStepMeasures[step](*human) : kDefaultLengths[step]) * _heightRatio;
}

// Saves the value of the step being left, then prepares the step being entered. The order counts,
// because the editor is overwritten at the end.
void ZYRHumanCalibrationCmd::_OnPreStepChange(ZYRHumanStepChangeEventArgs& args) {
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(section, "view")) return;
    // Returning to ready from a running step cancels its measure. The height is left out, since it
    // is typed and not measured.
    if (args.previousStep > 0 && args.previousState == Section::Running && args.newState == Section::Ready)
        _ResetEstimation();

    // An import has put its values in place already; the editor's height is not the length of the step left.
    if (!_importing) {
        const double value = section->GetEditorValueInMM();
        // An editor value of zero is no height, so the former ratio stays.
        if (args.previousStep == Height && value != 0) _heightRatio = value / ReferenceHeight();
        // The previous step can lie below zero or be the summary, and neither has a place in the
        // arrays.
        if (args.previousStep >= 0 && args.previousStep < Summary) {
            _calibrated[args.previousStep] = value;
            section->stepValues[args.previousStep] = value;
        }
    }
    if (_pCalibrationPanel) {
        _pCalibrationPanel->SetTitle(Message("HmdCalibration.Title") +
                                     Message(FormatText("HmdCalibration.Title.%d", args.newStep)));
    }
    // The summary returns here, before its number could be used as an index into the lengths.
    if (args.newStep >= Summary) {
        section->UpdateResumePage(_calibrated);
        _instructionWait = false;
        return;
    }
    const int step = args.newStep;
    // Setting the same step ready again means starting it over, so its value is forgotten and a
    // proposal takes its place below. While a measure is ending the value is kept.
    if (step == args.previousStep && args.newState == Section::Ready && !_endingMeasure) {
        _calibrated[step] = kNoValue;
        _done[step] = false;
        section->edited[step] = false;
        section->stepValues[step] = kNoValue;
    }
    // The waiting time for the instruction starts here; the height step has none.
    if (step > 0 && args.newState == Section::Ready) {
        _stepStart = Headset::HeadsetSystem::MonotonicNanoseconds();
        _instructionWait = true;
    }
    // A step that begins to run keeps what the editor shows.
    if (args.newState == Section::Running) return;
    // A negative length counts as no value. One that is neither done nor edited is worked out
    // again, so that a new height also changes the proposals for later steps.
    if (_calibrated[step] < 0 || (!_done[step] && !section->edited[step])) _calibrated[step] = MeasureOf(step);
    section->SetEditorValueInMM(_calibrated[step]);
}

// Applies the calibrated lengths, or with false the base ones. Gives false, before any length is
// applied, if the human or the scale is not usable.
bool ZYRHumanCalibrationCmd::_ApplyLengths(bool calibrated) {
    ZYRRTHuman* human = ValidHuman();
    if (!HAN_ASSERT_MESSAGE(human, "human && human->valid")) return false;
    const double heightAtUnitScale = human->GetSkeleton()->ComputeHeight() * 1000.0 / human->humanScale;
    // The first base value is a scale already, while the calibrated one is a height: 1890 mm over
    // 1800 mm at unit scale gives 1.05.
    const double scale = calibrated ? _calibrated[Height] / heightAtUnitScale : _baseLengths[0];
    // A scale that the human cannot take changes nothing: the user is told, and the panel stays for another height.
    if (!IsUsableHeight(scale) || FAILED(HanPLMServices::SetHumanScale(_humanData, float(scale)))) {
        HanDlgServices::showPopupError(Message("HmdCalibration.BadHeight.Title"),
                                       WhyHeightCannotScale(scale * heightAtUnitScale, heightAtUnitScale));
        return false;
    }
    Lengths lengths = calibrated ? _calibrated : _baseLengths;
    // The loop starts at the hand because the first entry is a height or a scale, not a segment to
    // be checked.
    for (std::size_t step = HandLength; step < kSteps; ++step) lengths[step] = CheckedLength(lengths[step]);
    HanIVServices::ApplyLengths(_humanData, lengths);
    HanPLMServices::UpdatePLMHeightWeight(_humanData);
    if (!calibrated) {
        // The height is read from the human again, so the editor shows the result of the scaling.
        if (Section* section = CurrentSection())
            section->SetEditorValueInMM(_humanData->human->GetSkeleton()->ComputeHeight() * 1000.0);
    }
    return true;
}

void ZYRHumanCalibrationCmd::_OnApply() {
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(section, "view") || !ValidHuman()) return;
    _ResetEstimation();
    // The shoulder step can be applied without being left first, so its value may still be only in
    // the editor.
    if (section->GetStep() == ShoulderLength) _calibrated[ShoulderLength] = section->GetEditorValueInMM();
    // Lengths that no person has, or a height that cannot scale the human, change nothing and store nothing; the
    // panel stays for others.
    if (const std::optional<ZYRUnicodeString> why = WhyNoPersonsLengths(_calibrated)) {
        HanDlgServices::showPopupError(Message("HmdCalibration.BadHeight.Title"), *why);
        return;
    }
    // The human is changed before anything is stored, so a refused scale leaves the store and the
    // settings as they were.
    if (!_ApplyLengths(true)) return;
    if (ZYRKVStore* store = _humanData->dataRef ? _humanData->dataRef->GetKVStore() : nullptr) {
        // Same three groups as _ReadCalibrationFromHuman expects. Without a data reference or
        // store this part is skipped, but the settings are still written.
        std::vector<double> values(_calibrated.begin(), _calibrated.end());
        values.insert(values.end(), section->stepValues.begin(), section->stepValues.end());
        values.insert(values.end(), _baseLengths.begin(), _baseLengths.end());
        (*store)[kStoreKey] = FormatNumberList(values);
    }
    _WriteSettings();
    RequestDelayedDestruction();
}

// Writes only the calibrated lengths, without step values or base. If the repository is not there,
// nothing is written and no error is given.
void ZYRHumanCalibrationCmd::_WriteSettings() const {
    ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository(kSettingsRepository);
    if (!settings) return;
    settings->WriteAttr(kSettingsAttribute, _calibrated);
    settings->SaveRepository();
}

// Saves the lengths to the settings and ends, without scaling the human or writing to its store as
// _OnApply does.
void ZYRHumanCalibrationCmd::_OnCalibrationOK() {
    _ResetEstimation();
    if (const std::optional<ZYRUnicodeString> why = WhyNoPersonsLengths(_calibrated)) {
        HanDlgServices::showPopupError(Message("HmdCalibration.BadHeight.Title"), *why);
        return;
    }
    _WriteSettings();
    RequestDelayedDestruction();
}

void ZYRHumanCalibrationCmd::_OnRemoveCali() {
    if (HanDlgServices::showPopupConfirmation(Message("HmdCalibration.RemoveCalibration.Title"),
                                              Message("HmdCalibration.RemoveCalibration.Message")) != HPopupButton::Yes)
        return;
    // Without a valid human the lengths stay, but the stored entries below are still removed.
    if (ValidHuman()) _ApplyLengths(false);
    // With no step done any more, the earlier lengths no longer count as measured when a step is
    // entered.
    _done = {};
    Section* section = CurrentSection();
    if (_humanData && _humanData->dataRef) {
        if (ZYRKVStore* store = _humanData->dataRef->GetKVStore()) store->erase(std::string(kStoreKey));
        if (section) {
            section->storedCalibration = false;
            // Setting the current step and state again makes the panel show the state after the
            // removal.
            section->SetStep(section->GetStep(), section->GetStepState());
        }
    }
    if (ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository(kSettingsRepository)) {
        settings->RemoveAttr(kSettingsAttribute);
        settings->SaveRepository();
    }
}

void ZYRHumanCalibrationCmd::OnSettingsChanged(const ZYRCallbackEvent& event) {
    const auto* notification = Cast<ZYRSettingNotif>(event.notification);
    if (!HAN_ASSERT_MESSAGE(notification, "iNotification")) return;
    Section* section = CurrentSection();
    // Other settings are ignored. The lengths stay in millimetres, and only their display follows
    // the change of unit.
    if (!section || std::ranges::find(notification->changedNames, "LENGTH") == notification->changedNames.end()) return;
    const int step = section->GetStep();
    // The summary has no length of its own to put in the editor; its page is rebuilt below
    // instead.
    if (step >= 0 && step < Summary) section->SetEditorValueInMM(_calibrated[step]);
    section->UpdateValueForUnitChange();
    if (step >= Summary) section->UpdateResumePage(_calibrated);
}

ZYR_REGISTER(ZYRHumanCalibrationCmd);
