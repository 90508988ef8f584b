/*
 * Finds, lists, reads and writes files, and splits and joins their paths. Lookups go through
 * StatusOf, which turns errors into a plain "no" instead of an exception. Reading and writing go
 * through a handle: ZYRFOpen makes it, reads and writes record failure in it, and ZYRFClose judges
 * the whole and, for a written file, puts the new content in place. A handle that is dropped
 * without ZYRFClose therefore leaves the former file as it was.
 */
#include "core/Files.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Catalogues.h"
#include "core/Text.h"

namespace fs = std::filesystem;

namespace {

// 1 GiB. ZYRFCopy holds the whole file in memory, so larger sources are refused.
constexpr std::size_t kMaxCopiedFileSize = std::size_t{1} << 30;

// Folders from the environment variable come first, so a file there hides one of the same name in
// the resources. For the install path, the parent of the resource folder precedes the folder
// itself.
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

// Follows symbolic links, so callers learn about the target and not the link.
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
    // An error while advancing ends the loop, and the paths found so far are still returned.
    for (; !error && entry != DirectoryIterator(); entry.increment(error)) {
        const std::string& path = entry->path().native();
        // The extension is compared as a bare suffix, without regard to case and with no dot
        // added: "png" matches "a.PNG" and also "xpng". An empty one matches every regular file.
        if (ToLowerAscii(path).ends_with(suffix) && ZYRFileAccess(path)) paths.push_back(path);
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

// Goes up two levels from the running program: "/opt/x/bin/tool" gives "/opt/x/resources". If the
// link cannot be read, the result is the relative path "resources".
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
    // An absolute name is checked as it stands and never searched for in the folders. Folders
    // count as found too, here and below.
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
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the result.
    return IsDirectory(path);
}

// Refuses folders, even empty ones. For a symbolic link to a regular file, the link is removed and
// its target stays.
bool RemoveFile(std::string_view path) {
    std::error_code ignored;
    return ZYRFileAccess(path) && fs::remove(path, ignored);
}

class ZYRFile {
public:
    /// Open for reading; -1 for writing.
    int descriptor = -1;
    // The size when the file was opened for reading; 0 for writing.
    std::size_t size = 0;
    std::unique_ptr<QSaveFile> written{};
    std::string path;
    bool failed = false;
};

namespace {

/// Says why a file cannot be used, when the caller asked.
bool Refuse(std::string* error, std::string_view key, std::string_view path) {
    if (error) *error = ZYRMsgCatalog::BuildMessage("ZYRFiles", key, {std::string(path)}, "{1} cannot be used.");
    return false;
}

}  // namespace

void ZYRFileCloser::operator()(ZYRFile* file) const {
    if (file && file->descriptor >= 0) ::close(file->descriptor);
    delete file;  // a file written but not closed is dropped, and the former one stays
}

ZYRFileHandle ZYRFOpen(std::string_view path, ZYRFMode mode, std::string* error) {
    const std::string name(path);
    ZYRFileHandle file(new ZYRFile{.path = name});
    if (mode == ZYRFMode::Write) {
        // Only a regular file is replaced: writing to a pipe would wait for a reader, and a folder holds other files.
        struct stat status {};
        // When stat fails, as for a file that does not exist yet, the open goes on and QSaveFile
        // decides.
        if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return Refuse(error, "NotAFile", path), nullptr;
        // QSaveFile collects the bytes in a temporary file; the target changes only at commit.
        file->written = std::make_unique<QSaveFile>(QString::fromStdString(name));
        if (!file->written->open(QIODevice::WriteOnly)) return Refuse(error, "CannotWrite", path), nullptr;
        return file;
    }
    // Opened without waiting, so that a pipe without a writer is refused rather than waited for; then only a regular
    // file is kept, whatever the path named when it was looked at.
    file->descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file->descriptor < 0) return Refuse(error, errno == ENOENT ? "Missing" : "CannotRead", path), nullptr;
    struct stat status {};
    if (::fstat(file->descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return Refuse(error, "NotAFile", path), nullptr;
    ::fcntl(file->descriptor, F_SETFL, ::fcntl(file->descriptor, F_GETFL) & ~O_NONBLOCK);
    file->size = std::size_t(status.st_size);
    return file;
}

// Repeats because one read may give fewer bytes than asked. A result below size means the end of
// the file or an error, and failed tells which. A handle open for writing gives 0.
std::size_t ZYRFRead(ZYRFile& file, char* buffer, std::size_t size) {
    std::size_t read = 0;
    while (file.descriptor >= 0 && read < size) {
        const ssize_t count = ::read(file.descriptor, buffer + read, size - read);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            file.failed = count < 0;
            break;
        }
        read += std::size_t(count);
    }
    return read;
}

// A failure sticks: later writes return false even if their own bytes go through, and ZYRFClose
// then does not commit.
bool ZYRFWrite(ZYRFile& file, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.written || (size > 0 && file.written->write(bytes.data(), size) != size)) file.failed = true;
    return !file.failed;
}

std::size_t ZYRFSize(const ZYRFile& file) {
    return file.size;
}

// Takes the handle over, so it is gone afterwards whatever the result. A null handle gives false
// and leaves error untouched.
bool ZYRFClose(ZYRFileHandle file, std::string* error) {
    if (!file) return false;
    const bool whole = !file->failed && (!file->written || file->written->commit());
    return whole || Refuse(error, file->written ? "CannotWrite" : "CannotRead", file->path);
}

std::optional<std::string> ReadEntireFile(std::string_view path, std::size_t maxSize, std::string* error) {
    ZYRFileHandle file = ZYRFOpen(path, ZYRFMode::Read, error);
    if (!file) return std::nullopt;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (ZYRFSize(*file) > maxSize) return Refuse(error, "TooLarge", path), std::nullopt;
    // Bytes appended after the file was opened are not read.
    std::string bytes(ZYRFSize(*file), '\0');
    // A file that shrank while it was read is refused too: only a whole file is given.
    if (ZYRFRead(*file, bytes.data(), bytes.size()) != bytes.size() || !ZYRFClose(std::move(file), error))
        return Refuse(error, "CannotRead", path), std::nullopt;
    return bytes;
}

bool WriteEntireFile(std::string_view path, std::string_view bytes, std::string* error) {
    ZYRFileHandle file = ZYRFOpen(path, ZYRFMode::Write, error);
    return file && ZYRFWrite(*file, bytes) && ZYRFClose(std::move(file), error);
}

// The source is read completely before the target is opened, so both may name the same file. Only
// the bytes are copied.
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

// Puts one slash between the parts: "a/" and "/b" give "a/b". An empty folder returns the name
// unchanged, with its leading slash if it has one.
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty()) return std::string(name);
    if (!path.ends_with('/')) path += '/';
    return path.append(name.substr(name.starts_with('/') ? 1 : 0));
}

// "/a/b.tar.gz" gives directory "/a", basename "b.tar.gz", stem "b.tar" and extension "gz". A
// backslash separates only when the path has no "/". Without a dot the stem is the whole basename;
// ".profile" has an empty stem.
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
    // mkdtemp creates the folder and replaces the X's in place. On failure _path stays empty,
    // which CreateFile and the destructor test.
    if (!error && mkdtemp(pattern.data())) _path = std::move(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
}

std::optional<std::string> TemporaryFolder::CreateFile(std::string_view name) {
    // Folders in the name are dropped, so "../x" becomes "x" and the file stays inside this
    // folder.
    const std::string basename = ZYRFilePath(name).basename;
    if (_path.empty() || basename.empty() || basename == "." || basename == "..") return std::nullopt;

    // Each file gets a numbered folder of its own, so asking twice for "a.txt" gives "1/a.txt" and
    // "2/a.txt", both with the wanted basename.
    const std::string folder = JoinPath(_path, std::to_string(++_fileCount));
    std::string path = JoinPath(folder, basename);
    if (!ZYRCreateDirectory(folder) || !std::ofstream(path)) return std::nullopt;
    return path;
}
