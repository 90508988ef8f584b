/*
 * Reads and writes a calibration file of raw doubles, checks that its lengths can belong to a
 * person, and words the messages for those that cannot. ReadChosenFile takes the dialog's
 * selection through ReadFileStart, ParseFile and WhyNoPersonsLengths in turn, and a failure in one
 * of them is shown in a popup before the dialog comes back. WriteFile goes the other way through
 * FormatFile, in the same byte order. A FileDialog holds at most one dialog, and drops its
 * subscriptions when it lets go of it.
 */
#include "immersive/CalibrationLengthsFile.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PrivateInterfaces/HanDlgServices.h"
#include "core/Catalogues.h"
#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "frame/ApplicationFrame.h"
#include "headset/CalibrationSection.h"
#include "human/figure/Proportions.h"
#include "widgets/Dialogs.h"

namespace Calibration {
namespace {

ZYRUnicodeString Message(const std::string& key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage("ZYRHumanIV", key, parameters);
}

double ReadDouble(const char* bytes) {
    std::uint64_t bits = 0;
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
    // The zeroed buffer makes the fixed offsets below readable for every accepted size; bytes past
    // the full size are dropped.
    char buffer[kFileSize] = {};
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), kFileSize));
    FileContents contents;
    for (std::size_t step = 0; step < kSteps; ++step) {
        contents.calibrated[step] = ReadDouble(buffer + step * sizeof(double));
        // A file of exactly the short size ends before the section block, so all its section
        // values become kNoValue.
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

std::optional<std::string> ReadFileStart(const std::string& path, std::string* error) {
    ZYRFileHandle file = ZYRFOpen(path, ZYRFMode::Read, error);
    if (!file) return std::nullopt;
    std::string bytes(kFileSize, '\0');
    // The buffer shrinks to the bytes read, since ParseFile decides by size.
    bytes.resize(ZYRFRead(*file, bytes.data(), kFileSize));
    if (!ZYRFClose(std::move(file), error)) return std::nullopt;
    return bytes;
}

std::optional<FileContents> ReadChosenFile(ZYRDlgFile& dialog) {
    const std::string path = dialog.GetSelection();
    if (path.empty()) return std::nullopt;
    std::string error;
    const std::optional<std::string> bytes = ReadFileStart(path, &error);
    // Bytes can be there without contents, which tells a file that is too short from one that
    // could not be read.
    std::optional<FileContents> contents = bytes ? ParseFile(*bytes) : std::nullopt;
    if (!bytes) {
        HAN_TRACE("Can't open CALIB file");
    } else if (!contents) {
        error = Message("HmdCalibration.ShortFile.Message", {ZYRFilePath(path).basename});
    } else if (const std::optional<ZYRUnicodeString> why = WhyNoPersonsLengths(contents->calibrated)) {
        error = *why;
        contents.reset();
    } else {
        return contents;
    }
    HanDlgServices::showPopupError(Message("HmdCalibration.ImportDialog.Title"), error);
    dialog.SetVisibility(ZYRDlgVisibility::Show);
    return std::nullopt;
}

bool WriteFile(const std::string& path, const Lengths& calibrated, const Lengths& section, std::string* error) {
    ZYRFileHandle file = ZYRFOpen(path, ZYRFMode::Write, error);
    // Success needs the close as well, since buffered data may reach the disk only then.
    return file && ZYRFWrite(*file, FormatFile(calibrated, section)) && ZYRFClose(std::move(file), error);
}

std::optional<ZYRUnicodeString> WhyNoPersonsLengths(const Lengths& lengths) {
    using Section = ZYRHumanHmdCalibrationSectionCtl;
    for (std::size_t step = 0; step < kSteps; ++step) {
        const double length = lengths[step];
        const double shortest = step == Height ? Section::kShortestHeight : Section::kShortestLength;
        // Each step but the height may be without a value. The height must always lie between its
        // own minimum and the common maximum, both included.
        const bool none = step != Height && length == kNoValue;
        if (none || (std::isfinite(length) && length >= shortest && length <= Section::kLongestLength)) continue;
        return Message("HmdCalibration.NoPersonsLength.Message",
                       {Message(FormatText("HmdCalibration.Summary.%zu", step)), Section::FormatLength(length),
                        Section::FormatLength(shortest), Section::FormatLength(Section::kLongestLength)});
    }
    return std::nullopt;
}

double CheckedLength(double length) {
    return std::isfinite(length) && length > 0 ? length : kNoValue;
}

bool IsUsableHeight(double height) {
    return std::isfinite(height) && height > 0;
}

ZYRUnicodeString WhyHeightCannotScale(double height, double heightAtUnitScale) {
    using Section = ZYRHumanHmdCalibrationSectionCtl;
    // This only words the refusal and does not test the height: the two bounds are the heights
    // reached at the least and the greatest scale.
    return Message("HmdCalibration.BadHeight.Message",
                   {Section::FormatLength(height), Section::FormatLength(heightAtUnitScale * kLeastScale),
                    Section::FormatLength(heightAtUnitScale * kGreatestScale)});
}

FileDialog::~FileDialog() {
    Close();
}

bool FileDialog::Open(ZYRCommand* father, const char* name, bool save, const ZYRUnicodeString& title,
                      std::function<void()> onOK) {
    // A second Open closes the first dialog, even when the new one then fails for want of a main
    // window.
    Close();
    const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
    ZYRDialog* mainWindow = frame ? frame->GetMainWindow() : nullptr;
    if (!mainWindow) return false;
    _dialog = new ZYRDlgFile(mainWindow, name, save ? ZYRDlgFileSave : ZYRDlgFileOpen);
    _dialog->SetFather(father);
    _dialog->SetTitle(title);
    _dialog->SetFilterStrings({{kFileFilterName, kFileFilter}});
    _callbacks += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaOKNotification(), std::move(onOK));
    // The callback holds a bare this, so the destructor has to call Close, which drops the
    // subscription.
    _callbacks += Subscribe(_dialog.Get(), ZYRDlgFile::GetDiaCANCELNotification(), [this] { Close(); });
    _dialog->SetVisibility(ZYRDlgVisibility::Show);
    return true;
}

void FileDialog::Close() {
    _callbacks.Reset();
    // The member is cleared as destruction is requested, so closing twice does nothing more.
    if (_dialog) std::exchange(_dialog, nullptr)->RequestDelayedDestruction();
}

}  // namespace Calibration
