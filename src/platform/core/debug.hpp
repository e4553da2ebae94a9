// The debug log: plain lines with a level, stamped with the run's time, sent to a sink.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

enum class LogType { Log, Warning, Error, Exception };

/// One line of the run's log.
struct LogLine {
    LogType type;
    std::string text;
    double time;  // real seconds since the run started
    uint64_t frame;
};

/// Keeps every line of the run and forwards each to a listener (the runner prints them).
class LogSink {
  public:
    /// Keeps the line and hands it to the listener.
    void Write(LogType type, std::string text, double time, uint64_t frame);
    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when a line of the run contains `text`.
    bool Contains(std::string_view text) const;
    /// Lines containing `text`.
    int Count(std::string_view text) const;
    /// The one listener told of each new line; replaces the previous one.
    void SetListener(std::function<void(const LogLine&)> listener) {
        listener_ = std::move(listener);
    }

  private:
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> listener_;
};

/// Text of a line as the runner prints it: "[   12.345] text", with a level for warnings and
/// errors.
std::string FormatLogLine(const LogLine& line);

/// The engine's Debug facade, writing to the current run's log.
struct Debug {
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(std::string_view text);
};

/// Logs a failure caught around a call the frame loop makes, so the frame can go on: a call
/// through a null handle as the error line "NullReferenceException in WHERE: ...", anything
/// else as the exception line "Exception in WHERE: ...".
void LogFailure(std::string_view where, std::exception_ptr error);

/// Runs `work`; whatever it throws is logged by LogFailure and the caller goes on: the one
/// catch-and-log of the platform. `where` is a text, or a function that makes it, called only
/// on a failure (for the frame loop's hot calls).
template <class Where, class F>
void CallLogged(Where&& where, F&& work) {
    try {
        std::forward<F>(work)();
    } catch (...) {
        if constexpr (std::is_invocable_v<Where>)
            LogFailure(where(), std::current_exception());
        else
            LogFailure(where, std::current_exception());
    }
}

}  // namespace platform
