#include "core/Files.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxCopiedFileSize = std::size_t{1} << 30;

std::vector<std::string> FoldersOf(ZYRSearchPath searchPath) {
    const bool graphic = searchPath == ZYRGraphicPath;
    std::vector<std::string> folders;
    if (const char* list = std::getenv(graphic ? "ZYRGraphicPath" : "ZYRInstallPath")) {
        for (std::string_view folder : splitAtAnyChar(list, ":")) folders.emplace_back(folder);
    }
    if (graphic) {
        folders.insert(folders.end(), {ResourceFolder(), ResourcePath("icons"), ResourcePath("postures"),
                                       ResourcePath("humans/pictures")});
    } else {
        // Script twins are found under the resource folder itself.
        folders.insert(folders.end(), {ZYRFilePath(ResourceFolder()).directory, ResourceFolder()});
    }
    return folders;
}

fs::file_status StatusOf(std::string_view path) {
    std::error_code ignored;
    return fs::status(path, ignored);
}

template <class DirectoryIterator>
std::vector<std::string> ListPaths(std::string_view folder, std::string_view extension) {
    const std::string suffix = ToLowerAscii(extension);
    std::vector<std::string> paths;
    std::error_code error;
    DirectoryIterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != DirectoryIterator(); entry.increment(error)) {
        const std::string& path = entry->path().native();
        if (ToLowerAscii(path).ends_with(suffix) && ZYRFileAccess(path)) paths.push_back(path);
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

const std::string& ResourceFolder() {
    static const std::string folder = [] {
        std::error_code ignored;
        return (fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "resources").string();
    }();
    return folder;
}

std::string ResourcePath(std::string_view relativePath) {
    return JoinPath(ResourceFolder(), relativePath);
}

std::string UserCachePath(std::string_view relativePath) {
    const std::string cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
    return JoinPath(JoinPath(cache, "manikin"), relativePath);
}

std::optional<std::string> ZYRFindPath(std::string_view name, ZYRSearchPath searchPath) {
    if (name.empty()) return std::nullopt;
    if (name.starts_with('/')) return fs::exists(StatusOf(name)) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& folder : FoldersOf(searchPath)) {
        if (std::string path = JoinPath(folder, name); fs::exists(StatusOf(path))) return path;
    }
    return std::nullopt;
}

bool ZYRFileAccess(std::string_view path) {
    return fs::is_regular_file(StatusOf(path));
}

bool IsDirectory(std::string_view path) {
    return fs::is_directory(StatusOf(path));
}

bool ZYRCreateDirectory(std::string_view path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return IsDirectory(path);
}

bool RemoveFile(std::string_view path) {
    std::error_code ignored;
    return ZYRFileAccess(path) && fs::remove(path, ignored);
}

std::optional<std::string> ReadEntireFile(std::string_view path, std::size_t maxSize) {
    // Asking for the size fails on folders, pipes and devices, whose reading might never end.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > maxSize) return std::nullopt;

    std::string bytes(size, '\0');
    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

bool WriteEntireFile(std::string_view path, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    QSaveFile file(QString::fromStdString(std::string(path)));
    return file.open(QIODevice::WriteOnly) && (size == 0 || file.write(bytes.data(), size) == size) && file.commit();
}

bool ZYRFCopy(std::string_view source, std::string_view target) {
    const std::optional<std::string> bytes = ReadEntireFile(source, kMaxCopiedFileSize);
    return bytes && WriteEntireFile(target, *bytes);
}

std::vector<std::string> ListFileNames(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names = listFilesInDirectory(folder, false, extension);
    for (std::string& name : names) name = ZYRFilePath(name).basename;
    return names;
}

std::vector<std::string> listFilesInDirectory(std::string_view folder, bool recursive, std::string_view extension) {
    return recursive ? ListPaths<fs::recursive_directory_iterator>(folder, extension)
                     : ListPaths<fs::directory_iterator>(folder, extension);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty()) return std::string(name);
    if (!path.ends_with('/')) path += '/';
    return path.append(name.substr(name.starts_with('/') ? 1 : 0));
}

ZYRFilePath::ZYRFilePath(std::string_view path) {
    size_t separator = path.rfind('/');
    if (separator == std::string_view::npos) separator = path.rfind('\\');
    if (separator != std::string_view::npos) {
        directory = path.substr(0, std::max<size_t>(separator, 1));  // the root keeps its "/"
        path.remove_prefix(separator + 1);
    }
    const size_t dot = path.rfind('.');
    basename = path;
    stem = path.substr(0, dot);
    if (dot != std::string_view::npos) extension = path.substr(dot + 1);
}

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "manikin-XXXXXX").string();
    if (!error && mkdtemp(pattern.data())) _path = std::move(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
}

std::optional<std::string> TemporaryFolder::CreateFile(std::string_view name) {
    const std::string basename = ZYRFilePath(name).basename;
    if (_path.empty() || basename.empty() || basename == "." || basename == "..") return std::nullopt;

    const std::string folder = JoinPath(_path, std::to_string(++_fileCount));
    std::string path = JoinPath(folder, basename);
    if (!ZYRCreateDirectory(folder) || !std::ofstream(path)) return std::nullopt;
    return path;
}
