/*
 * Checks that a file stays whole while the processes writing it are killed without warning. The
 * parent forks the writers, then loops: it reads the file, and at random moments kills one writer
 * and starts another in its place. The loop ends at the time limit or the kill limit, whichever
 * comes first; then all writers are killed and the file is read once more.
 */
#include "support/torn_write.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/files/files.hpp"

namespace testing_support {

namespace {

pid_t StartWriter(const std::filesystem::path& data, const TornWriteFile& file, long first) {
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The child must not return into the copied test run. `_exit` also skips the exit handlers
        // and static destructors it inherited from the parent.
        try {
            file.writeForever(data, first);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    return pid;
}

void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    // Waiting reaps the process and makes sure it has ended before a replacement starts or the
    // last read is made.
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

TornWriteResult RunTornWriteTrial(const std::filesystem::path& data, const TornWriteFile& file,
                                  TornWriteBounds bounds) {
    TornWriteResult result;
    std::mt19937 random(bounds.seed);
    std::uniform_int_distribution<int> pause(2, 40);  // milliseconds between kills
    std::uniform_int_distribution<int> pick(0, bounds.writers - 1);
    const std::filesystem::path path = data / file.name;

    std::vector<pid_t> writers;
    long starts = 0;
    // Each start of a writer gets a range of versions of its own, so a version names its writer.
    auto first = [&starts] { return ++starts * 1'000'000L; };
    for (int i = 0; i < bounds.writers; ++i)
        writers.push_back(StartWriter(data, file, first()));

    bool seen = false;  // once a version was there, the file must never be missing
    auto check = [&](bool counted) {
        std::optional<std::string> text = platform::ReadWholeFile(path);
        // Until a whole version has been seen, a missing file only means that no writer has
        // finished yet, so it isn't counted. A torn text counts from the beginning.
        if (!text && !seen) return std::optional<long>();
        std::optional<long> version = text ? file.versionOf(*text) : std::nullopt;
        if (counted) {
            ++result.reads;
            if (version)
                ++result.whole;
            else if (result.firstBad.empty())
                result.firstBad = text ? (text->empty() ? "(empty)" : *text) : "(missing)";
        }
        if (version) seen = true;
        return version;
    };

    const auto end = std::chrono::steady_clock::now() + bounds.duration;
    auto nextKill = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause(random));
    while (std::chrono::steady_clock::now() < end && result.kills < bounds.maxKills) {
        check(true);
        if (std::chrono::steady_clock::now() >= nextKill) {
            size_t victim = static_cast<size_t>(pick(random));
            Kill(writers[victim]);
            ++result.kills;
            writers[victim] = StartWriter(data, file, first());
            nextKill = std::chrono::steady_clock::now() + std::chrono::milliseconds(pause(random));
        }
    }
    for (pid_t pid : writers)
        Kill(pid);
    // Passing false keeps this read out of the counts, which cover only the time while writers
    // ran.
    result.last = check(false);
    return result;
}

}  // namespace testing_support
