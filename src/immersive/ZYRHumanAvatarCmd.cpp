/*
 * Builds a transient human from the choices in the dialog's section and keeps it in step with
 * them. The section's events drive the work: the handlers for gender, height, visibility and
 * calibrated lengths first disconnect the avatar, then change it, and leave it to the next headset
 * update to connect it again. Heights are in centimetres here, but calibrated lengths are in
 * millimetres, so they are divided by 10 before they become a scale. _baseLengths holds the scale
 * and lengths from before a calibration, which is what switching the calibrated result off returns
 * to.
 */
#include "immersive/ZYRHumanAvatarCmd.h"

#include <cmath>

#include "PrivateInterfaces/HanDlgServices.h"
#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "frame/ApplicationFrame.h"
#include "headset/AvatarSection.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/SegmentLengths.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/PostureServices.h"
#include "human/runtime/RTHuman.h"
#include "scene/ZYRViewer.h"
#include "widgets/Dialogs.h"
#include "widgets/Primitives.h"
#include "widgets/Windows.h"

using namespace Calibration;
using Section = ZYRHumanHmdSectionCtl;

ZYRHumanAvatarCmd::ZYRHumanAvatarCmd()
    : ZYRHumanVRBaseCmd(nullptr, "ZYRHumanAvatarCmdHdr"),
      transientHumanDataRef(HanIVServices::InstanciateTransientHuman()) {
    HAN_ASSERT_MESSAGE(transientHumanDataRef, "transientHumanData != 0");
    ZYRSysSettingRepository* ckeSettings = ZYRSysSettingRepository::GetRepository("cke");
    if (HAN_ASSERT_MESSAGE(ckeSettings, "ckeSettings")) {
        _settingsChanged = Subscribe(ckeSettings, ckeSettings->Repository_Modified(),
                                     [this](const ZYRCallbackEvent& event) { OnSettingsChanged(event); });
    }
}

ZYRHumanAvatarCmd::~ZYRHumanAvatarCmd() = default;

// An existing main window or a failed panel makes the command ask for its own destruction and
// return E_FAIL.
HRESULT ZYRHumanAvatarCmd::Initialize() {
    const HRESULT result = ZYRHumanVRBaseCmd::Initialize();
    if (!GetMainWindow() && SUCCEEDED(CreateMainPanel(OnClose::EndCommand))) return result;
    RequestDelayedDestruction();
    return E_FAIL;
}

ZYRSysPreferenceRepository* ZYRHumanAvatarCmd::GetPreferenceRepository() {
    return ZYRSysPreferenceRepository::GetPreferenceRepository("HanVRAvatar");
}

HRESULT ZYRHumanAvatarCmd::SetupMainPanel(ZYRVidFraPanel* ioPanel) {
    if (!HAN_ASSERT_MESSAGE(ioPanel, "ioPanel")) return E_UNEXPECTED;
    ioPanel->SetName("ZYRHumanAvatarCmdDialog");
    ioPanel->SetTitle(Message("AvatarCommand.Title"));
    ioPanel->SetAutoCloseFlag(true);
    // Compact, so that the calibrated values, when they show, push the start button down rather than hide it.
    ioPanel->SetCompactFlag(true);
    ioPanel->SetResizableFlag(true);
    _pCtl = new Section(ioPanel, "ZYRHumanHmdSectionCtl");
    ioPanel->SetApplicativeWidget(_pCtl);
    // BuildAvatar reads gender, body part and height from _pCtl, so the section has to exist by
    // now. The handlers follow, since several of them do nothing without an avatar.
    _CreateTransientAvatar();
    _sectionHandlers += _pCtl->AddHandler(Section::GenderChanged(), this, &Self::_OnGenderChanged);
    _sectionHandlers += _pCtl->AddHandler(Section::HeightChanged(), this, &Self::_OnHeightChanged);
    _sectionHandlers += _pCtl->AddHandler(Section::ShowAvatarChanged(), this, &Self::_OnShowAvatarChanged);
    _sectionHandlers += _pCtl->AddHandler(Section::UseCaliResChanged(), this, &Self::_OnUseCaliResChanged);
    _sectionHandlers += _pCtl->AddHandler(Section::ImportCalibrate(), [this] { _CreateImportDialogWindow(); });
    _sectionHandlers += _pCtl->AddHandler(Section::StartAvatar(), this, &Self::_Start);
    _sectionHandlers += _pCtl->AddHandler(Section::StopAvatar(), this, &Self::_Stop);
    ReadPreferences();
    ioPanel->EnsureVisible();
    return S_OK;
}

void ZYRHumanAvatarCmd::OnEnd() {
    // Without the transient human there is nothing to delete, but the command ends all the same.
    _Stop();
    if (transientHumanDataRef) {
        HanIVServices::DeleteTransientAvatar(*transientHumanDataRef);
        transientHumanDataRef.Reset();
    }
    _sectionHandlers = {};
    // The dialog's callback captures `this`, so the dialog must not outlive the command.
    _importDialog.Close();
    // Written while the main window and _pCtl still stand; _pCtl is cleared just below.
    if (GetMainWindow()) WritePreferences();
    _pCtl = nullptr;
    _vizViewer = nullptr;
    ZYRHumanVRBaseCmd::OnEnd();
}

// Null until the reference holds data that is marked valid and has a human, so callers test the
// result each time.
HumanData* ZYRHumanAvatarCmd::GetAvatar() const {
    HumanData* data = transientHumanDataRef ? transientHumanDataRef->GetHumanData() : nullptr;
    return data && data->valid && data->human ? data : nullptr;
}

ZYRRTHuman* ZYRHumanAvatarCmd::Avatar() const {
    HumanData* data = GetAvatar();
    return data ? data->human : nullptr;
}

HRESULT ZYRHumanAvatarCmd::_CreateTransientAvatar() {
    if (!HAN_ASSERT_MESSAGE(_pCtl, "_pCtl") ||
        !HAN_ASSERT_MESSAGE(transientHumanDataRef, "transientHumanData&&transientHumanDataRef"))
        return E_FAIL;
    if (Avatar()) {
        // The behaviour is released before the avatar that it poses is deleted.
        _behaviour.Reset();
        HanIVServices::DeleteTransientAvatar(*transientHumanDataRef);
    }
    if (BuildAvatar()) _wait = _incarnated = false;
    return S_OK;
}

bool ZYRHumanAvatarCmd::BuildAvatar() {
    const bool woman = _pCtl->IsWoman();
    // Kept as a float because the section's height is cast to float before the two are compared:
    // 1701 mm gives 170.1, which as a double would differ from float(170.1), and an untouched
    // height would then cause a rescale.
    _defaultHeight = float(HanIVServices::ComputeTransientAvatarHeight(woman) / 10.0);
    HanIVServices::CreateTransientAvatar(*transientHumanDataRef, woman, 0.0, _pCtl->GetSelectedBodyPart(), 0);
    if (!Avatar()) return false;
    // The height box's range (ZYRHumanHmdSectionCtl::kLeastHeight to kGreatestHeight) lies well within the
    // scales that the avatar takes.
    if (float(_pCtl->GetHeight()) != _defaultHeight) static_cast<void>(Rescale(_pCtl->GetHeight() / _defaultHeight));
    // Read after the scaling, so that slot 0 is the scale at the section's height and not that of
    // the unscaled body.
    _baseLengths = HanIVServices::GetOriginalLengths(*Avatar());
    HanIVServices::SetTransientAvatarVisible(*transientHumanDataRef, _showAvatar);
    return true;
}

// The body part is set again only after a scale that was taken; a refused one has not rebuilt the
// body. Without an avatar the result is false too.
bool ZYRHumanAvatarCmd::Rescale(double scale) {
    HumanData* data = GetAvatar();
    if (!data || FAILED(HanPLMServices::SetHumanScale(data, float(scale)))) return false;
    KeepBodyPart();
    return true;
}

void ZYRHumanAvatarCmd::ApplyLengths(const Lengths& lengths) {
    // Only S_OK counts as a change; another success code leaves the body parts alone.
    if (HanIVServices::ApplyLengths(GetAvatar(), lengths) == S_OK) KeepBodyPart();
}

void ZYRHumanAvatarCmd::KeepBodyPart() {
    if (_pCtl && transientHumanDataRef)
        HanIVServices::SetTransientAvatarBodyPart(*transientHumanDataRef, _pCtl->GetSelectedBodyPart());
}

void ZYRHumanAvatarCmd::Disconnect() {
    _behaviour.Reset();
    _pBehaviorVive.Reset();
    // _wait is raised only for an avatar that was connected. A second call in a row changes
    // nothing, as _incarnated is already false.
    if (_incarnated) {
        _wait = true;
        _incarnated = false;
    }
}

void ZYRHumanAvatarCmd::_OnGenderChanged() {
    if (!HAN_ASSERT_MESSAGE(_pCtl && transientHumanDataRef, "ctl&&transientHumanData")) return;
    // The next headset update connects the new avatar; the former one is replaced as the new one is made.
    if (Avatar()) Disconnect();
    // BuildAvatar is called directly because _CreateTransientAvatar would clear the _wait that
    // Disconnect has just set.
    BuildAvatar();
}

void ZYRHumanAvatarCmd::OnSettingsChanged(const ZYRCallbackEvent&) {
    // The height shows in the unit of the settings.
    if (_pCtl) _pCtl->UpdateValueForUnitChange();
}

void ZYRHumanAvatarCmd::_OnHeightChanged() {
    if (!HAN_ASSERT_MESSAGE(_pCtl && transientHumanDataRef, "ctl&&transientHumanData") || !Avatar()) return;
    Disconnect();
    // Back at the default height the avatar takes its own size again.
    const float height = float(_pCtl->GetHeight());
    // With a default of 170 cm, a height of 187 gives the scale 1.1.
    static_cast<void>(Rescale(height != _defaultHeight ? height / _defaultHeight : 1.0));
    _baseLengths = HanIVServices::GetOriginalLengths(*Avatar());
}

void ZYRHumanAvatarCmd::_OnShowAvatarChanged() {
    if (!HAN_ASSERT_MESSAGE(_pCtl && transientHumanDataRef, "ctl&&transientHumanData") || !Avatar()) return;
    Disconnect();
    // Kept in the member as well, because BuildAvatar applies it to the next avatar.
    _showAvatar = _pCtl->GetShowAvatarIn3DViewer();
    HanIVServices::SetTransientAvatarUnvisible(*transientHumanDataRef, !_showAvatar);
    HanIVServices::SetTransientAvatarVisible(*transientHumanDataRef, _showAvatar);
    if (ZYRViewer* viewer = ZYRViewer::GetCurrentViewer()) HanUIServices::ViewerDraw(viewer);
}

void ZYRHumanAvatarCmd::_OnUseCaliResChanged() {
    if (!HAN_ASSERT_MESSAGE(_pCtl, "_pCtl") || !Avatar()) return;
    Disconnect();
    if (!_pCtl->GetUseCalibratedResult()) {
        // Back to the scale that the avatar had before the calibration, which it took then.
        static_cast<void>(Rescale(_baseLengths[0]));
        // Slot 0 is a scale here, not a height in millimetres as in measured lengths, so it went
        // to Rescale undivided. The lengths follow the scale, which would otherwise set the
        // proportions anew.
        ApplyLengths(_baseLengths);
        _pCtl->ShowHeightModif(true);
        _pCtl->ShowCalibrationResult(false);
        _pCtl->UpdateAvatarIn3DViewer();
        return;
    }
    const ZYRSysSettingRepository* settings = ZYRSysSettingRepository::GetRepository(kSettingsRepository);
    const auto stored = settings ? settings->ReadAttr<std::vector<double>>(kSettingsAttribute) : std::nullopt;
    // Without stored values the height stays at -1 and ends in the warning below. Stored entries
    // beyond the fifth are ignored.
    Lengths values{kNoValue, 0, 0, 0, 0};
    if (stored)
        for (std::size_t i = 0; i < std::min(stored->size(), kSteps); ++i) values[i] = (*stored)[i];
    if (values[Height] > 0.0 && _ReadAndApplyCalibratedResult(values)) return;
    // A positive height that gets here was refused in _ReadAndApplyCalibratedResult, which has
    // already told the user or had a No from them. Written as a negation, the test also catches a
    // NaN.
    if (!(values[Height] > 0.0)) {
        HanDlgServices::showPopupWarning(Message("CalibrateResultDialog.Title"),
                                         Message("CalibrateResultDialog.Warning"));
        _pCtl->SetUseCalibratedResult(false, false);
    }
}

// Serves both the settings and an imported file. The checks and the user's consent come before the
// first change, and a failed Rescale leaves the avatar as it was, so a false result means an
// unchanged avatar.
bool ZYRHumanAvatarCmd::_ReadAndApplyCalibratedResult(const Lengths& values) {
    if (!HAN_ASSERT_MESSAGE(_pCtl && transientHumanDataRef, "_pCtl&&transientHumanData") || !Avatar()) return false;
    // Lengths that no person has are refused, whatever the user would answer.
    if (const std::optional<ZYRUnicodeString> why = WhyNoPersonsLengths(values)) {
        HanDlgServices::showPopupError(Message("CalibrateResultDialog.Title"), *why);
        _pCtl->SetUseCalibratedResult(false, false);
        return false;
    }
    ZYRMsgCatalog::Parameters shown;
    for (const double value : values) shown.push_back(FormatText("%.2f", value));
    if (HanDlgServices::showPopupConfirmation(Message("CalibrateResultDialog.Title"),
                                              Message("CalibrateResultDialog.Resume", shown)) != HPopupButton::Yes) {
        _pCtl->SetUseCalibratedResult(false, false);
        return false;
    }
    // 1870 mm becomes 187.0 cm, the unit of _defaultHeight; the error text below turns the default
    // back into millimetres.
    const float height = float(values[Height] / 10.0);
    if (!Rescale(height != _defaultHeight ? height / _defaultHeight : 1.0)) {
        HanDlgServices::showPopupError(Message("CalibrateResultDialog.Title"),
                                       WhyHeightCannotScale(values[Height], _defaultHeight * 10.0));
        _pCtl->SetUseCalibratedResult(false, false);
        return false;
    }
    Lengths lengths = values;
    // Starts after the height, which the scale has already applied.
    for (std::size_t step = HandLength; step < kSteps; ++step) lengths[step] = CheckedLength(lengths[step]);
    ApplyLengths(lengths);
    _pCtl->ShowHeightModif(false);
    _pCtl->ShowCalibrationResult(true);
    _pCtl->UpdateAvatarIn3DViewer();
    if (auto* text = _pCtl->RetrieveSypNamedObject<ZYRVidGPText>("CalibResultText"))
        text->SetText(Message("CalibResultText.Text", shown));
    return true;
}

// S_OK says only that the dialog shows; the chosen file arrives later in _OnImportDialogOK.
HRESULT ZYRHumanAvatarCmd::_CreateImportDialogWindow() {
    const bool shown = _importDialog.Open(this, "Import", false, Message("HmdCalibration.ImportDialog.Title"),
                                          [this] { _OnImportDialogOK(); });
    return shown ? S_OK : E_FAIL;
}

void ZYRHumanAvatarCmd::_OnImportDialogOK() {
    ZYRDlgFile* dialog = _importDialog.Get();
    if (!dialog) return;
    const std::optional<FileContents> contents = ReadChosenFile(*dialog);
    // ReadChosenFile has already told the user and shown the dialog again where that was due.
    if (!contents) return;
    if (_ReadAndApplyCalibratedResult(contents->calibrated)) {
        _importDialog.Close();
        // An import does not pass through the section's own choice, so the choice is set here to
        // match the avatar.
        if (HAN_ASSERT_MESSAGE(_pCtl, "_pCtl")) _pCtl->SetUseCalibratedResult(true, false);
        return;
    }
    // The lengths were refused or declined: the dialog comes back for another file.
    dialog->SetVisibility(ZYRDlgVisibility::Show);
}

ZYR_REGISTER(ZYRHumanAvatarCmd);
