// Whole-file reads, bounded line reads, the one atomic write that every file the game writes
// goes through, and the hold a run keeps on its data folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Faults that tests inject into the atomic write.
struct FileFaults {
    /// The write fails after the temporary file is complete, before it replaces the old file.
    bool failBeforeRename = false;
    /// The write fails before anything is written.
    bool failAll = false;
};
FileFaults& fileFaults();

/// Writes `content` to a new temporary file beside `path` (a name of its own, created
/// exclusively and never through a link, so two writers never share one), flushes and syncs
/// it, renames it over `path` and syncs the folder, so a crash or a second writer leaves either
/// the old or the new file whole. Refuses to replace anything but a regular file (a link, a
/// device, a folder). On failure returns false, sets `error`, and leaves any old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error = nullptr);

/// The largest file ReadWholeFile reads unless told otherwise.
inline constexpr size_t kMaxWholeFileBytes = size_t{256} << 20;

/// The whole file, or nothing (with the reason in `error`) when it cannot be read, is not a
/// regular file (a folder, a device, a pipe) or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr,
                                         size_t maxBytes = kMaxWholeFileBytes);

/// Reads text line by line within bounds, so a file without line ends (or a device that never
/// ends) cannot grow memory without limit. A UTF-8 byte-order mark before the first line is
/// skipped; a line's end may be "\n" or "\r\n".
class LineReader {
  public:
    /// `maxLine` bounds each line and `maxTotal` all that is read (0: no bound).
    LineReader(std::istream& in, size_t maxLine, size_t maxTotal = 0);
    /// The next line, without its end; false at the end of the text or when a bound was
    /// passed, which error() then tells.
    bool Next(std::string& line);
    /// Number of the line Next gave last, from 1.
    int lineNumber() const { return line_; }
    /// Why the reading stopped early; empty at a plain end.
    const std::string& error() const { return error_; }

  private:
    std::istream& in_;
    size_t maxLine_;
    size_t maxTotal_;
    size_t total_ = 0;
    int line_ = 0;
    std::string error_;
};

/// The first free name for a file set aside from `path`: its name plus ".bad", or ".bad.1",
/// ".bad.2" ... when that is taken, so nothing set aside before is overwritten.
std::filesystem::path AsideName(const std::filesystem::path& path);

/// Moves an unreadable file aside to AsideName(path) and returns the new path, or an empty
/// path when the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);

/// One process's hold on an app data folder. Two runs on one folder would overwrite each
/// other's files, so a second hold (from any process) is refused while this one lives.
class DataFolderLock {
  public:
    /// Creates `folder` when missing and holds it. Null, with the reason in `error`, when it is
    /// not a folder, cannot be written, or another run holds it. Temporary files that a killed
    /// writer left behind are removed once the hold is taken.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

/// The engine's File facade, for files in the app's persistent data folder.
struct File {
    static bool Exists(const std::string& path);
    /// The file's text, or "" (and an error line) when it cannot be read.
    static std::string ReadAllText(const std::string& path);
    /// Atomic replace; logs an error line, counts a failed write of the run and returns false
    /// on failure.
    static bool WriteAllText(const std::string& path, std::string_view text);
};

}  // namespace platform
