// The body lengths that a calibration measured for one user, as a file of raw little-endian doubles (".calib"), in the
// settings and in the human's key-value store. Five lengths in millimetres, in the order of the calibration's steps:
// height, hand, forearm, arm, shoulder; -1 stands for a step without a value.
//
// A file holds the five lengths, then the five values that the calibration section keeps beside its steps: 80 bytes,
// with no header. A file of the first 40 bytes only is valid too.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Signal.h"
#include "core/Strings.h"

class ZYRCommand;
class ZYRDlgFile;

namespace Calibration {

inline constexpr std::size_t kSteps = 5;
using Lengths = std::array<double, kSteps>;
enum Step { Height = 0, HandLength, ForearmLength, ArmLength, ShoulderLength, Summary };

inline constexpr double kNoValue = -1.0;
/// What the steps show when neither the human nor a measure gives a value.
inline constexpr Lengths kDefaultLengths = {1787.0, 176.49, 275.48, 531.55, 342.78};

inline constexpr std::size_t kFileSize = 2 * kSteps * sizeof(double);
inline constexpr std::size_t kShortFileSize = kSteps * sizeof(double);
inline constexpr const char* kFileFilter = "*.calib";
inline constexpr const char* kFileFilterName = "CALIB";

/// The settings' copy of the five lengths: repository "TLXGeneralSettings", attribute "CalibratedValues".
inline constexpr const char* kSettingsRepository = "TLXGeneralSettings";
inline constexpr const char* kSettingsAttribute = "CalibratedValues";
/// The human's copy: the five lengths, the section's five values and the human's five lengths before the calibration
/// (its scale first).
inline constexpr const char* kStoreKey = "HumanCalibration_KDB_CALIBRATION_KW";
inline constexpr std::size_t kStoreValues = 3 * kSteps;

struct FileContents {
    Lengths calibrated{};
    /// All kNoValue for a short file; the bytes past a file's end read as 0.
    Lengths section{};
};

/// The first 80 bytes of a file; nothing below 40.
std::optional<FileContents> ParseFile(std::string_view bytes);
/// The 80 bytes of a file.
std::string FormatFile(const Lengths& calibrated, const Lengths& section);

/// Reads at most 80 bytes of the file; nothing when it cannot be opened, and then `error`, when given, says why.
std::optional<std::string> ReadFileStart(const std::string& path, std::string* error = nullptr);
/// The lengths of the file chosen in an open dialog. Nothing without a choice. Nothing either when it cannot be
/// opened, or when it holds a length that no person can have: then the user is told why, and the dialog shows again
/// for another.
std::optional<FileContents> ReadChosenFile(ZYRDlgFile& dialog);
/// Writes the whole file or leaves the former one as it was; on failure `error`, when given, says why.
[[nodiscard]] bool WriteFile(const std::string& path, const Lengths& calibrated, const Lengths& section,
                             std::string* error = nullptr);

/// The one dialog in which a command chooses a calibration file: opening another, a cancel or Close ends the former.
class FileDialog {
public:
    FileDialog() = default;
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    ~FileDialog();

    /// Shows a dialog on the application's main window that offers the calibration files, with `father` as its
    /// father; `onOK` runs when the user confirms a choice. False without a main window.
    bool Open(ZYRCommand* father, const char* name, bool save, const ZYRUnicodeString& title,
              std::function<void()> onOK);
    void Close();
    ZYRDlgFile* Get() const { return _dialog.Get(); }

private:
    Ref<ZYRDlgFile> _dialog;
    Subscriptions _callbacks;
};

/// A length that is not finite and positive counts as no value.
double CheckedLength(double length);
/// A height that can scale a human: finite and positive.
bool IsUsableHeight(double height);
/// Why the lengths are none that a person can have, in words for the user: a height out of the range that the
/// calibration takes, or a step's length that is neither kNoValue nor within its range. Nothing when they are.
std::optional<ZYRUnicodeString> WhyNoPersonsLengths(const Lengths& lengths);
/// Why a human `heightAtUnitScale` tall, in millimetres, cannot be scaled to `height`: the range of heights that its
/// scales allow.
ZYRUnicodeString WhyHeightCannotScale(double height, double heightAtUnitScale);

}  // namespace Calibration
