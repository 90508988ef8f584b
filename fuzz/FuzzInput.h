// What the fuzz targets share: the input as text, and as a file where a reader wants a path.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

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

/// Paths in the fuzz folder that name no regular file: a pipe that nobody writes to, and a folder. A reader must
/// refuse both at once; one that waited for a writer would hang the run, which the fuzzer reports as a timeout.
inline std::vector<std::string> NoFiles(const std::string& name) {
    const std::string pipe = JoinPath(FuzzFolder().Path(), "pipe/" + name);
    const std::string folder = JoinPath(FuzzFolder().Path(), "folder/" + name);
    ZYRCreateDirectory(ZYRFilePath(pipe).directory);
    if (!ZYRFileAccess(pipe) && mkfifo(pipe.c_str(), 0600) != 0 && errno != EEXIST) std::abort();
    if (!ZYRCreateDirectory(folder)) std::abort();
    return {pipe, folder};
}

/// Once a run, gives the reader the paths of NoFiles as `name`; it must take neither.
template <class Reads>
void ExpectNoFilesRefused(const std::string& name, Reads reads) {
    static const bool refused = [&] {
        for (const std::string& path : NoFiles(name))
            if (reads(path)) std::abort();
        return true;
    }();
    (void)refused;
}
