/*
 * Turns two sets of calibration lengths into a file of raw doubles and back, and runs the dialog
 * in which that file is chosen. The calibrated lengths come first and the section's second; a
 * short file has the first block alone. ReadChosenFile delivers bytes in the form that ParseFile
 * takes, while WriteFile formats and writes in one step. FileDialog holds at most one dialog at a
 * time, together with its subscriptions.
 */
#include "immersive/CalibrationFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "core/Diagnostics.h"
#include "core/Files.h"
#include "frame/ApplicationFrame.h"
#include "widgets/Dialogs.h"

namespace Calibration {
namespace {

double ReadDouble(const char* bytes) {
    std::uint64_t bits = 0;
    // The lowest byte comes first in the file on any machine, so 1.0 ends in the bytes F0 3F. The
    // cast to unsigned keeps a byte of 80 hex or more from spreading its sign over the others.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | std::uint8_t(bytes[i]);
    return std::bit_cast<double>(bits);
}

void AppendDouble(std::string& bytes, double value) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) bytes += char(bits & 0xFF);
}

}  // namespace

std::optional<FileContents> ParseFile(std::string_view bytes) {
    if (bytes.size() < kShortFileSize) return std::nullopt;
    char buffer[kFileSize] = {};
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), kFileSize));
    FileContents contents;
    for (std::size_t step = 0; step < kSteps; ++step) {
        contents.calibrated[step] = ReadDouble(buffer + step * sizeof(double));
        // Only a file of exactly the short size has no section values. One cut off between the two
        // sizes reads zero bytes for what is missing.
        contents.section[step] =
            bytes.size() == kShortFileSize ? kNoValue : ReadDouble(buffer + kShortFileSize + step * sizeof(double));
    }
    return contents;
}

std::string FormatFile(const Lengths& calibrated, const Lengths& section) {
    std::string bytes;
    bytes.reserve(kFileSize);
    for (const double value : calibrated) AppendDouble(bytes, value);
    for (const double value : section) AppendDouble(bytes, value);
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::string& path) {
    if (IsDirectory(path)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes(kFileSize, '\0');
    file.read(bytes.data(), std::streamsize(kFileSize));
    // Cut to what was read, so that ParseFile can tell a short file from a full one.
    bytes.resize(std::size_t(file.gcount()));
    return bytes;
}

std::optional<std::string> ReadChosenFile(ZYRDlgFile& dialog) {
    const std::string path = dialog.GetSelection();
    if (path.empty()) return std::nullopt;
    std::optional<std::string> bytes = ReadFileStart(path);
    if (!bytes) {
        HAN_TRACE("Can't open CALIB file");
        // Shown again so that another file can be picked.
        dialog.SetVisibility(ZYRDlgVisibility::Show);
    }
    return bytes;
}

bool WriteFile(const std::string& path, const Lengths& calibrated, const Lengths& section) {
    return WriteEntireFile(path, FormatFile(calibrated, section));
}

double CheckedLength(double length) {
    return std::isfinite(length) && length > 0 ? length : kNoValue;
}

bool IsUsableHeight(double height) {
    return std::isfinite(height) && height > 0;
}

FileDialog::~FileDialog() {
    Close();
}

bool FileDialog::Open(ZYRCommand* father, const char* name, bool save, const ZYRUnicodeString& title,
                      std::function<void()> onOK) {
    Close();
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    ZYRDialog* mainWindow = frame ? frame->GetMainWindow() : nullptr;
    if (!mainWindow) return false;
    _dialog = new ZYRDlgFile(mainWindow, name, save ? ZYRDlgFileSave : ZYRDlgFileOpen);
    _dialog->SetFather(father);
    _dialog->SetTitle(title);
    _dialog->SetFilterStrings({{kFileFilterName, kFileFilter}});
    _callbacks += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaOKNotification(), std::move(onOK));
    _callbacks += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaCANCELNotification(), [this] { Close(); });
    _dialog->SetVisibility(ZYRDlgVisibility::Show);
    return true;
}

void FileDialog::Close() {
    // Unsubscribing comes first, so that a dialog waiting for its end calls nothing back. Its
    // destruction is delayed because Close can run from the dialog's own cancel notification.
    _callbacks.Reset();
    if (_dialog) std::exchange(_dialog, nullptr)->RequestDelayedDestruction();
}

}  // namespace Calibration
