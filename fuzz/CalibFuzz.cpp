// Calibration files, read when a user imports one into the calibration or the avatar.
#include <cmath>
#include <cstring>

#include "FuzzInput.h"
#include "immersive/CalibrationLengthsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ExpectNoFilesRefused("input.calib", [](const std::string& path) { return bool(Calibration::ReadFileStart(path)); });
    const std::string path = WriteInput("input.calib", AsText(data, size));
    const std::optional<std::string> bytes = Calibration::ReadFileStart(path);
    if (!bytes || bytes->size() != std::min(size, Calibration::kFileSize)) std::abort();
    const std::optional<Calibration::FileContents> contents = Calibration::ParseFile(*bytes);
    if (bool(contents) != (size >= Calibration::kShortFileSize)) std::abort();
    if (!contents) return 0;
    // What is read is what a writer of the same values writes, bit for bit, over the bytes that the file has.
    const std::string written = Calibration::FormatFile(contents->calibrated, contents->section);
    if (std::memcmp(written.data(), data, Calibration::kShortFileSize) != 0) std::abort();
    if (size > Calibration::kShortFileSize &&
        std::memcmp(written.data(), data, std::min(size, Calibration::kFileSize)) != 0)
        std::abort();
    for (const double length : contents->calibrated) {
        const double checked = Calibration::CheckedLength(length);
        if (checked != Calibration::kNoValue && !(checked > 0 && std::isfinite(checked))) std::abort();
    }
    return 0;
}
