// Reads a session script: one command a line, '#' starting a comment, within bounds so that a
// folder, a file without line ends or a device that never ends is a clear error.
#pragma once

#include <istream>
#include <string>

#include "platform/files/files.hpp"

namespace runner {

/// One command of a script.
struct ScriptLine {
    int number = 0;    // from 1
    std::string text;  // the line without its comment, trimmed
    std::string verb;  // its first word
    std::string args;  // the rest, trimmed
};

/// Gives the commands of a script in order, skipping empty and comment lines and a byte-order
/// mark at the start.
class ScriptReader {
  public:
    /// The longest line, and the most a script file may hold (typed input has no total bound).
    static constexpr size_t kMaxLineBytes = size_t{64} << 10;
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    /// `typed`: standard input read as a person types it, bounded by line only.
    ScriptReader(std::istream& in, bool typed);
    /// The next command; false at the end of the script or when a bound was passed, which
    /// error() then tells.
    bool Next(ScriptLine& line);
    const std::string& error() const { return lines_.error(); }

  private:
    platform::LineReader lines_;
};

/// Splits off the first word of `text`; `rest` gets what follows, trimmed.
std::string FirstWord(const std::string& text, std::string& rest);
/// `text` without the double quotes around it, when it has them: quotes are never needed, as
/// the last argument takes the rest of the line, but a name or text written in quotes
/// ("School Env") means the same.
std::string Unquoted(const std::string& text);
/// Reads `text` as a whole finite number ("1.5", "-2", "1e3"); false for anything else, "nan"
/// and "inf" included.
bool ParseNumber(const std::string& text, float& out);

}  // namespace runner
