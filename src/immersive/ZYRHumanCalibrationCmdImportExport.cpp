// The calibration's files: the export writes the values of the steps, the import puts a file's values in place of
// them and shows the summary.
#include "PrivateInterfaces/HanDlgServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Scoped.h"
#include "headset/CalibrationSection.h"
#include "immersive/ZYRHumanCalibrationCmd.h"
#include "widgets/Dialogs.h"

using namespace Calibration;
using Section = ZYRHumanHmdCalibrationSectionCtl;

void ZYRHumanCalibrationCmd::_OnExportRequested() {
    _exportDialog.Open(this, "Export", true, Message("HmdCalibration.ExportDialog.Title"),
                       [this] { _OnExportDialogOK(); });
}

void ZYRHumanCalibrationCmd::_OnImportRequested() {
    _importDialog.Open(this, "Import", false, Message("HmdCalibration.ImportDialog.Title"),
                       [this] { _OnImportDialogOK(); });
}

void ZYRHumanCalibrationCmd::_OnExportDialogOK() {
    ZYRDlgFile* dialog = _exportDialog.Get();
    if (!dialog) return;
    const std::string path = dialog->GetSelection();
    if (path.empty()) return;
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(_pCalibrationPanel, "_pCalibrationPanel") || !HAN_ASSERT_MESSAGE(section, "view")) return;
    if (section->GetStep() == ShoulderLength) _calibrated[ShoulderLength] = section->GetEditorValueInMM();
    // The file is written whole or not at all, so that a failed export leaves the former one as it was.
    if (std::string error; !WriteFile(path, _calibrated, section->stepValues, &error)) {
        HAN_TRACE("Can't open CALIB file");
        HanDlgServices::showPopupError(Message("HmdCalibration.ExportDialog.Title"), error);
        dialog->SetVisibility(ZYRDlgVisibility::Show);
        return;
    }
    _WriteSettings();
    HAN_TRACE("SUCCESS - CALIB file writen");
    _exportDialog.Close();
}

void ZYRHumanCalibrationCmd::_OnImportDialogOK() {
    if (!_importDialog.Get()) return;
    const std::optional<FileContents> contents = ReadChosenFile(*_importDialog.Get());
    if (!contents) return;
    if (Section* section = CurrentSection()) {
        _calibrated = contents->calibrated;
        section->stepValues = contents->section;
        _done.fill(true);
        const ScopedFlag importing(_importing);
        section->SetEditorValueInMM(_calibrated[Height]);
        section->SetStep(Summary, Section::Ready);
        HAN_TRACE("SUCCESS - CALIB file read");
    }
    _importDialog.Close();
}
