// Files and folders: where the resources are, search paths, and reads and writes that cannot half succeed.
// Paths are UTF-8. Folders are returned without a trailing separator.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The folder "resources" beside the folder of the executable, whatever the working folder is.
const std::string& ResourceFolder();
/// The path of a shipped file, such as "styles/Panel.sypstyle". It need not exist.
std::string ResourcePath(std::string_view relativePath);
/// The path of a file of the user's own cache, which can be made again, such as "bricks/a.png". It need not exist.
std::string UserCachePath(std::string_view relativePath);

/// A list of folders to search: those of an environment variable (separated by ':'), then the program's own.
enum ZYRSearchPath {
    /// "ZYRGraphicPath", then the resource folder and its "icons", "postures" and "humans/pictures".
    ZYRGraphicPath,
    /// "ZYRInstallPath", then the folder that holds the resource folder, then the resource folder.
    ZYRInstallPath,
};

/// The first file or folder of that name along a search path. An absolute name is only tested. A trailing "/" is kept.
std::optional<std::string> ZYRFindPath(std::string_view name, ZYRSearchPath searchPath);

/// Whether there is a regular file, or a folder, at `path`.
bool ZYRFileAccess(std::string_view path);
bool IsDirectory(std::string_view path);
/// Creates a folder with its missing parents. True when it exists afterwards.
bool ZYRCreateDirectory(std::string_view path);
bool RemoveFile(std::string_view path);

inline constexpr std::size_t kMaxTextFileSize = 16 << 20;

/// A file opened through the platform's file access, which takes regular files only: a folder, a named pipe or a
/// device is refused at once, so that no reader waits for a writer that never comes. A file opened for writing
/// replaces the former one only when it is closed whole.
class ZYRFile;
enum class ZYRFMode { Read, Write };
struct ZYRFileCloser {
    void operator()(ZYRFile* file) const;
};
using ZYRFileHandle = std::unique_ptr<ZYRFile, ZYRFileCloser>;

/// Nothing when the file cannot be opened; then `error`, when given, says why in words for the user.
ZYRFileHandle ZYRFOpen(std::string_view path, ZYRFMode mode, std::string* error = nullptr);
/// Reads at most `size` bytes; the count read, 0 at the end or on an error.
std::size_t ZYRFRead(ZYRFile& file, char* buffer, std::size_t size);
[[nodiscard]] bool ZYRFWrite(ZYRFile& file, std::string_view bytes);
/// The size of a file opened for reading, in bytes.
std::size_t ZYRFSize(const ZYRFile& file);
/// Closes a file; for one opened for writing, puts what was written in place of the former file. False when that
/// failed, and the former file is then as it was.
[[nodiscard]] bool ZYRFClose(ZYRFileHandle file, std::string* error = nullptr);

/// The bytes of a regular file. Nothing when it cannot be read or is larger than `maxSize`; then `error`, when given,
/// says why.
std::optional<std::string> ReadEntireFile(std::string_view path, std::size_t maxSize = kMaxTextFileSize,
                                          std::string* error = nullptr);
/// Writes a file, replacing an older one only once the new content is whole. Creates no folder, and replaces nothing
/// that is not a regular file.
[[nodiscard]] bool WriteEntireFile(std::string_view path, std::string_view bytes, std::string* error = nullptr);
/// Copies a file with the same guarantee.
[[nodiscard]] bool ZYRFCopy(std::string_view source, std::string_view target);

/// The bare names of the files of a folder, sorted. `extension` (".qdp", in any case) filters them unless empty.
std::vector<std::string> ListFileNames(std::string_view folder, std::string_view extension = {});
/// The full paths, each beginning with `folder`, of the files of a folder and perhaps of its subfolders, sorted.
std::vector<std::string> listFilesInDirectory(std::string_view folder, bool recursive, std::string_view extension = {});

/// `folder` and `name` with one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);

/// The parts of a path, with "/" as separator, or "\" in a path without any: "a/b.tar.gz" has the directory "a", the
/// base name "b.tar.gz", the stem "b.tar" and the extension "gz". A missing part is empty.
struct ZYRFilePath {
    explicit ZYRFilePath(std::string_view path);

    std::string directory;
    std::string basename;
    std::string stem;
    std::string extension;
};

/// A private folder in the system's temporary folder, removed with all it holds by the destructor.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Empty when the folder could not be made.
    const std::string& Path() const { return _path; }

    /// Creates an empty file called as the last part of `name`, and gives its path. Files of one name do not overwrite
    /// each other, and no name leads out of the folder.
    std::optional<std::string> CreateFile(std::string_view name);

private:
    std::string _path;
    int _fileCount = 0;
};
