// Writers of one file in several processes, killed at random while a reader checks that the
// file is always one writer's whole version. Any file the game writes plugs in by saying how to
// write a version and how to tell a whole version from a torn one.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

/// One file under test.
struct TornWriteFile {
    /// The file, in the data folder the writers share.
    std::string name;
    /// Runs in a writer process, forever: writes version after version of the file whole,
    /// each version from `first` on, by the game's own code (a store, a save).
    std::function<void(const std::filesystem::path& data, long first)> writeForever;
    /// The version a text of the file holds, when it holds one whole, with every entry;
    /// nothing for a torn, empty or partial text.
    std::function<std::optional<long>(const std::string& text)> versionOf;
};

/// What one run saw.
struct TornWriteResult {
    long reads = 0;        // reads of the file while the writers ran
    long whole = 0;        // of those, a whole version
    int kills = 0;         // writers killed and started again
    std::string firstBad;  // the first text that was no whole version, when there was one
    /// The file after every writer was killed: a whole version, or nothing.
    std::optional<long> last;
};

/// Bounds of a run; each writer starts from a version range of its own.
struct TornWriteBounds {
    int writers = 3;
    int maxKills = 40;
    std::chrono::milliseconds duration{2000};
    unsigned seed = 1;
};

/// Starts `bounds.writers` writer processes on `data`, reads the file over and over while
/// killing a random writer (SIGKILL) at random moments and starting it again, within the count
/// and time of `bounds`; then kills them all and reads the file one last time.
TornWriteResult RunTornWriteTrial(const std::filesystem::path& data, const TornWriteFile& file,
                                  TornWriteBounds bounds = {});

}  // namespace testing_support
