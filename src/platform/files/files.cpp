#include "platform/files/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/debug.hpp"

namespace platform {

FileFaults& fileFaults() {
    static FileFaults faults;
    return faults;
}

namespace {
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error) {
    if (fileFaults().failAll) return Fail(error, "write refused (injected fault)");
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string() + ": " + std::strerror(errno));
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(tmp, ec);
            return Fail(error, "cannot write " + tmp.string() + ": " + why);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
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
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::filesystem::remove(tmp, ec);
        return Fail(error, "cannot replace " + path.string() + ": " + why);
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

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

std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path target = AsideName(path);
    std::filesystem::rename(path, target, ec);
    return ec ? std::filesystem::path() : target;
}

bool File::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string File::ReadAllText(const std::string& path) {
    auto text = ReadWholeFile(path);
    if (!text) {
        Debug::LogError("Could not read the file " + path + ".");
        return "";
    }
    return *text;
}

bool File::WriteAllText(const std::string& path, std::string_view text) {
    std::string error;
    if (WriteFileAtomic(path, text, &error)) return true;
    Debug::LogError("Could not write the file " + path + ": " + error);
    return false;
}

}  // namespace platform
