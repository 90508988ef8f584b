#include "support/OpenedLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace {

std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

/// The folder of the mapped library of that file name; empty when none is mapped.
std::filesystem::path FolderOf(std::string_view fileName) {
    struct Search {
        std::string_view fileName;
        std::filesystem::path folder;
    } search{fileName, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            const std::filesystem::path path = info->dlpi_name ? info->dlpi_name : "";
            if (path.filename() != search.fileName) return 0;
            search.folder = path.parent_path();
            return 1;
        },
        &search);
    return search.folder;
}

}  // namespace

// Stands before the C library's dlopen for every library of the program, records the path and hands it on.
extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file) {
        const std::lock_guard lock(Guard());
        Opened().emplace_back(file);
    }
    return next(file, mode);
}

std::vector<std::string> OpenedLibraries() {
    const std::lock_guard lock(Guard());
    return Opened();
}

bool OpenedBesideTheProduct(std::string_view fileName) {
    const std::filesystem::path folder = FolderOf("libZYRVivoExpHumanUI.so");
    if (folder.empty()) return false;
    const std::filesystem::path expected = std::filesystem::weakly_canonical(folder / fileName);
    return std::ranges::any_of(OpenedLibraries(), [&](const std::string& path) {
        return std::filesystem::weakly_canonical(path) == expected;
    });
}
