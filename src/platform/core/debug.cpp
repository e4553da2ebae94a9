/*
 * Turns log calls and caught failures into log text. The Debug functions share one helper, which
 * hands the text to the current Application, or to stderr when there is none. LogFailure sorts an
 * exception by type and reports it through Debug.
 */
#include "platform/core/debug.hpp"

#include <cstdio>

#include "platform/core/application.hpp"
#include "platform/core/object.hpp"

namespace platform {

// The line is stored before the listener runs, so it is kept even if the listener throws.
void LogSink::Write(LogType type, std::string text, double time, uint64_t frame) {
    lines_.push_back({type, std::move(text), time, frame});
    if (listener_) listener_(lines_.back());
}

bool LogSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one. Empty text matches every
// line.
int LogSink::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

std::string FormatLogLine(const LogLine& line) {
    char stamp[32];
    // Pads the time to nine characters so the texts line up: 3.5 becomes "[    3.500] ".
    std::snprintf(stamp, sizeof stamp, "[%9.3f] ", line.time);
    const char* level = "";
    switch (line.type) {
        case LogType::Log:
            break;
        case LogType::Warning:
            level = "warning: ";
            break;
        case LogType::Error:
            level = "error: ";
            break;
        case LogType::Exception:
            level = "exception: ";
            break;
    }
    return std::string(stamp) + level + line.text;
}

namespace {
void Write(LogType type, std::string_view text) {
    if (Application* app = Application::TryCurrent()) {
        app->WriteLog(type, std::string(text));
    } else {
        // A string_view need not end in a null character, so the length is passed explicitly. The
        // level is not printed here.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}
}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogType::Log, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogType::Error, text);
}
void Debug::LogException(std::string_view text) {
    Write(LogType::Exception, text);
}

void LogFailure(std::string_view where, std::exception_ptr error) {
    std::string in(where);
    try {
        // Rethrowing is how the stored exception's type is recovered. The pointer must not be
        // null, which holds for CallLogged because it passes the exception it is handling.
        std::rethrow_exception(error);
    } catch (const NullReference& e) {
        Debug::LogError("NullReferenceException in " + in + ": " + e.what());
    } catch (const std::exception& e) {
        Debug::LogException("Exception in " + in + ": " + e.what());
    } catch (...) {
        Debug::LogException("Exception in " + in);
    }
}

}  // namespace platform
