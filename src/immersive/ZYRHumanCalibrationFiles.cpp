// The calibration's files: the export writes the values of the steps, the import puts a file's values in place of
// them and shows the summary.
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Scoped.h"
#include "frame/ApplicationFrame.h"
#include "immersive/CalibrationSection.h"
#include "immersive/ZYRHumanCalibrationCmd.h"
#include "widgets/Dialogs.h"

using namespace Calibration;
using Section = ZYRHumanHmdCalibrationSectionCtl;

// Neither connects OK nor shows the dialog: callers do both, after testing for the null that comes
// back when there is no main window to parent it.
ZYRDlgFile* ZYRHumanCalibrationCmd::_CreateFileDialog(const char* name, bool save, const char* titleKey) {
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    ZYRDialog* mainWindow = frame ? frame->GetMainWindow() : nullptr;
    if (!mainWindow) return nullptr;
    auto* dialog = new ZYRDlgFile(mainWindow, name, save ? ZYRDlgFileSave : ZYRDlgFileOpen);
    dialog->SetFather(this);
    dialog->SetTitle(Message(titleKey));
    dialog->SetFilterStrings({{kFileFilterName, kFileFilter}});
    _frameCallbacks +=
        Subscribe(dialog, ZYRDlgFile::GetDiaCANCELNotification(), [dialog] { dialog->RequestDelayedDestruction(); });
    return dialog;
}

void ZYRHumanCalibrationCmd::_OnExportRequested() {
    if (_exportDialog) _exportDialog->RequestDelayedDestruction();
    _exportDialog = _CreateFileDialog("Export", true, "HmdCalibration.ExportDialog.Title");
    if (!_exportDialog) return;
    // OK is connected before the dialog is shown, so that no answer can arrive without a handler.
    _frameCallbacks += Subscribe(_exportDialog, ZYRDlgFile::GetDiaOKNotification(), this, &Self::_OnExportDialogOK);
    _exportDialog->SetVisibility(ZYRDlgVisibility::Show);
}

void ZYRHumanCalibrationCmd::_OnImportRequested() {
    if (_importDialog) _importDialog->RequestDelayedDestruction();
    _importDialog = _CreateFileDialog("Import", false, "HmdCalibration.ImportDialog.Title");
    if (!_importDialog) return;
    _frameCallbacks += Subscribe(_importDialog, ZYRDlgFile::GetDiaOKNotification(), this, &Self::_OnImportDialogOK);
    _importDialog->SetVisibility(ZYRDlgVisibility::Show);
}

void ZYRHumanCalibrationCmd::_OnExportDialogOK() {
    if (!_exportDialog) return;
    const std::string path = _exportDialog->GetSelection();
    if (path.empty()) return;
    Section* section = CurrentSection();
    if (!HAN_ASSERT_MESSAGE(_pCalibrationPanel, "_pCalibrationPanel") || !HAN_ASSERT_MESSAGE(section, "view")) return;
    // On the shoulder step the editor's value replaces the one held in _calibrated, so the file
    // and the settings written below get what the editor shows.
    if (section->GetStep() == ShoulderLength) _calibrated[ShoulderLength] = section->GetEditorValueInMM();
    // The file is written whole or not at all, so that a failed export leaves the former one as it was.
    if (!WriteFile(path, _calibrated, section->stepValues)) {
        HAN_TRACE("Can't open CALIB file");
        // After a failed write the same dialog comes back for another try, so _exportDialog must
        // still point to it; the settings have not been written yet.
        _exportDialog->SetVisibility(ZYRDlgVisibility::Show);
        return;
    }
    _WriteSettings();
    HAN_TRACE("SUCCESS - CALIB file writen");
    // The member is emptied before destruction is asked for, so that a later request does not
    // reach the dying dialog and a late OK returns at the first test.
    std::exchange(_exportDialog, nullptr)->RequestDelayedDestruction();
}

void ZYRHumanCalibrationCmd::_OnImportDialogOK() {
    if (!_importDialog) return;
    const std::optional<std::string> bytes = ReadChosenFile(*_importDialog);
    if (!bytes) return;
    Section* section = CurrentSection();
    // Values are replaced only with both parsed contents and a current section.
    if (const std::optional<FileContents> contents = ParseFile(*bytes); contents && section) {
        _calibrated = contents->calibrated;
        // The height is checked when it is applied; a length that is no length counts as none.
        for (std::size_t step = HandLength; step < kSteps; ++step) _calibrated[step] = CheckedLength(_calibrated[step]);
        section->stepValues = contents->section;
        // An import counts as a full run: every step is marked done, as a closed measure does for
        // its own step.
        _done.fill(true);
        // Stays raised until the block ends, so it covers the editor and step changes below, and
        // code they set off can tell an import from the user's own steps.
        const ScopedFlag importing(_importing);
        section->SetEditorValueInMM(_calibrated[Height]);
        section->SetStep(Summary, Section::Ready);
        HAN_TRACE("SUCCESS - CALIB file read");
    }
    std::exchange(_importDialog, nullptr)->RequestDelayedDestruction();
}
