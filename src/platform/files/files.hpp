// Whole-file reads and the one atomic write that every file the game writes goes through.
#pragma once

#include <filesystem>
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

/// Writes `content` to a temporary file beside `path`, flushes and syncs it, renames it over
/// `path` and syncs the folder, so a crash leaves either the old or the new file whole.
/// On failure returns false, sets `error`, and leaves any old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error = nullptr);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// The first free name for a file set aside from `path`: its name plus ".bad", or ".bad.1",
/// ".bad.2" ... when that is taken, so nothing set aside before is overwritten.
std::filesystem::path AsideName(const std::filesystem::path& path);

/// Moves an unreadable file aside to AsideName(path) and returns the new path, or an empty
/// path when the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& path);

/// The engine's File facade, for files in the app's persistent data folder.
struct File {
    static bool Exists(const std::string& path);
    /// The file's text, or "" (and an error line) when it cannot be read.
    static std::string ReadAllText(const std::string& path);
    /// Atomic replace; logs an error line and returns false on failure.
    static bool WriteAllText(const std::string& path, std::string_view text);
};

}  // namespace platform
