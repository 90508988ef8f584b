// What the fuzz targets share: the input as text, and as a file where a reader wants a path.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Files.h"

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder for the whole run, which the readers that search for their files find first.
inline const TemporaryFolder& FuzzFolder() {
    static const TemporaryFolder folder;
    static const bool searched = setenv("ZYRGraphicPath", folder.Path().c_str(), 1) == 0;
    (void)searched;
    return folder;
}

/// Writes the input to `name` in the fuzz folder, making the folders on the way, and gives its path.
inline std::string WriteInput(const std::string& name, std::string_view bytes) {
    const std::string path = JoinPath(FuzzFolder().Path(), name);
    ZYRCreateDirectory(ZYRFilePath(path).directory);
    if (!WriteEntireFile(path, bytes)) std::abort();
    return path;
}
