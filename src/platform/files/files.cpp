/*
 * Reads and replaces whole files, splits streams into bounded lines, and guards a data folder
 * against a second run. A write goes to a synced temporary beside its destination and is then
 * renamed over it, so the old content stays until the new is complete. DataFolderLock relies on
 * the temporaries' naming pattern to sweep up leftovers once it holds the lock. Low-level
 * functions hand back a reason, while the File functions log it.
 */
#include "platform/files/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/core/application.hpp"
#include "platform/core/debug.hpp"

namespace platform {

// One instance serves the whole process, so a fault switched on here affects every WriteFileAtomic
// call until it is switched off.
FileFaults& fileFaults() {
    static FileFaults faults;
    return faults;
}

namespace {
constexpr const char* kLockName = ".lock";
// A temporary's name: the file's name, this infix, then six letters or digits.
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr size_t kTemporarySuffix = 6;

// Returning false lets a caller store the reason and fail in one statement. A null error pointer
// just drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Syncing a file does not make its directory entry durable, so the folder is synced after the
// rename. This is best effort: by then the new file is already in place, and a failure is not
// reported. An empty path means the current folder.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string RandomSuffix() {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Seeded per process from the clock, the process and a counter, so processes started
    // together draw different names; a taken name is drawn again anyway.
    static std::atomic<uint64_t> counter{0};
    std::seed_seq seed{
        static_cast<uint64_t>(::getpid()),
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
        counter.fetch_add(1), static_cast<uint64_t>(std::random_device{}())};
    std::mt19937_64 draw(seed);
    std::string out(kTemporarySuffix, 'x');
    for (char& c : out)
        c = kChars[draw() % (sizeof kChars - 1)];
    return out;
}

bool IsTemporaryName(std::string_view name) {
    size_t at = name.rfind(kTemporaryInfix);
    // The length must match exactly: ".lock.tmp.aB3xY9" has the infix at 5, and 5 + 5 + 6 is its
    // 16 characters. A name that starts with the infix has no file name before it and is refused.
    if (at == std::string_view::npos || at == 0 ||
        name.size() != at + kTemporaryInfix.size() + kTemporarySuffix)
        return false;
    for (char c : name.substr(at + kTemporaryInfix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Opens a new temporary beside `path`: created exclusively, never through a link.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& tmp,
                  std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path;
        tmp += std::string(kTemporaryInfix) + RandomSuffix();
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another draw; other errors, such as a missing folder or no
        // permission, end the search at once.
        if (errno != EEXIST) {
            Fail(error, "cannot create " + tmp.string() + ": " + std::strerror(errno));
            return -1;
        }
    }
    Fail(error, "cannot find a free temporary name beside " + path.string());
    return -1;
}
}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error) {
    if (fileFaults().failAll) return Fail(error, "write refused (injected fault)");
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // A link, a device or a folder in the file's place is not ours to replace.
    struct stat st;
    // lstat looks at a link itself rather than at what it points to. A path that does not exist
    // passes, since there is nothing to replace.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Fail(error, "will not replace " + path.string() + ": it is not a regular file");
    std::filesystem::path tmp;
    int fd = OpenTemporary(path, tmp, error);
    if (fd < 0) return false;
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop advances by what was accepted. An
        // interrupted call is repeated from the same place.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The reason is copied first because close and remove can overwrite errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(tmp, ec);
            return Fail(error, "cannot write " + tmp.string() + ": " + why);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        std::filesystem::remove(tmp, ec);
        return Fail(error, "cannot sync " + tmp.string() + ": " + why);
    }
    ::close(fd);
    if (fileFaults().failBeforeRename) {
        std::filesystem::remove(tmp, ec);
        return Fail(error, "rename refused (injected fault)");
    }
    // Being in the same folder keeps both names on one file system, where rename replaces the old
    // file in a single step.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::filesystem::remove(tmp, ec);
        return Fail(error, "cannot replace " + path.string() + ": " + why);
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         size_t maxBytes) {
    // Non-blocking, so a pipe with no writer cannot hold the open; only regular files are read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, std::strerror(errno));
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, "not a regular file");
        return std::nullopt;
    }
    // This refuses an oversized file before any reading; the check in the loop covers growth after
    // this point.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            Fail(error, why);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            Fail(error, "larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

LineReader::LineReader(std::istream& in, size_t maxLine, size_t maxTotal)
    : in_(in), maxLine_(maxLine), maxTotal_(maxTotal) {}

// Returns false both at the end of the text and on a broken limit; error_ tells them apart and
// makes every later call fail too. "a\n\nb" gives "a", "" and "b", and a final newline adds no
// extra empty line.
bool LineReader::Next(std::string& line) {
    line.clear();
    if (!error_.empty()) return false;
    bool any = false;
    for (;;) {
        int c = in_.get();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        // A maxTotal_ of zero means no limit. Line breaks count towards the total.
        if (maxTotal_ && ++total_ > maxTotal_) {
            error_ = "the text is longer than " + std::to_string(maxTotal_) + " bytes";
            return false;
        }
        if (c == '\n') break;
        // Checked before the byte is stored, so a line of exactly maxLine_ bytes passes. A
        // trailing carriage return or leading byte order mark still counts, as both are stripped
        // later.
        if (line.size() >= maxLine_) {
            error_ = "line " + std::to_string(line_ + 1) + " is longer than " +
                     std::to_string(maxLine_) + " bytes";
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    ++line_;
    if (line_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Picks a name without touching the file: for "a.txt" it tries "a.txt.bad", then "a.txt.bad.1",
// "a.txt.bad.2" and so on.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path target = path;
    target += ".bad";
    for (int i = 1; std::filesystem::exists(target, ec) && i < 1000; ++i) {
        target = path;
        target += ".bad." + std::to_string(i);
    }
    return target;
}

// An empty path reports that the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path target = AsideName(path);
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path() : target;
}

// The folder is created and proved writable before the lock is tried, so an unusable folder gets
// its own message rather than a locking one. Each failure after the open closes the descriptor.
std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + folder.string() + " is not a folder" +
                (ec ? " (" + ec.message() + ")" : std::string());
        return nullptr;
    }
    std::filesystem::path lockPath = folder / kLockName;
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the data folder " + folder.string() + " cannot be written (" +
                std::strerror(errno) + ")";
        return nullptr;
    }
    // Creating the lock file does not prove that the folder takes new files for a user who
    // may create that one file only; a probe temporary does.
    std::filesystem::path probe;
    std::string why;
    int probeFd = OpenTemporary(folder / kLockName, probe, &why);
    if (probeFd < 0) {
        ::close(fd);
        error = "the data folder " + folder.string() + " cannot be written (" + why + ")";
        return nullptr;
    }
    ::close(probeFd);
    std::filesystem::remove(probe, ec);
    // Non-blocking, so a second run is told at once instead of waiting for the first to finish.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK
                    ? "the data folder " + folder.string() + " is in use by another run"
                    : "the data folder " + folder.string() + " cannot be locked (" +
                          std::strerror(err) + ")";
        return nullptr;
    }
    // Nobody else writes here now, so a temporary still present was left by a killed writer.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && IsTemporaryName(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), ec);
    // The descriptor passes to the returned object, so the lock lasts exactly as long as that
    // object. The lock file itself stays in the folder.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);  // closing the only descriptor releases the lock
}

// A folder gives false, as does a path that cannot be examined.
bool File::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// An empty file and a failed read both return an empty string; only the failure is logged.
std::string File::ReadAllText(const std::string& path) {
    std::string error;
    auto text = ReadWholeFile(path, &error);
    if (!text) {
        Debug::LogError("Could not read the file " + path + " (" + error + ").");
        return "";
    }
    return *text;
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
    std::string error;
    if (WriteFileAtomic(path, text, &error)) return true;
    Debug::LogError("Could not write the file " + path + ": " + error);
    // Files can also be written with no Application current; the failure is then logged but not
    // noted.
    if (Application* app = Application::TryCurrent()) app->NoteFailedWrite();
    return false;
}

}  // namespace platform
