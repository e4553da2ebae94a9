/*
 * Turns a stream of text into commands. ScriptReader::Next draws bounded lines, cuts comments,
 * trims, and passes over lines left empty until FirstWord can split one into verb and arguments.
 */
#include "script_reader.hpp"

#include <charconv>
#include <cmath>

namespace runner {

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::string FirstWord(const std::string& text, std::string& rest) {
    std::string t = Trim(text);
    size_t sp = t.find_first_of(" \t");
    if (sp == std::string::npos) {
        rest.clear();
        return t;
    }
    rest = Trim(t.substr(sp + 1));
    return t.substr(0, sp);
}

std::string Unquoted(const std::string& text) {
    // The size check keeps a lone quote mark, which is both front and back, from counting as a
    // pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

bool ParseNumber(const std::string& text, float& out) {
    float v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The parse must end exactly at the text's end: "1.5m" stops at the 'm' and is refused. `out`
    // changes on success only.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size() ||
        !std::isfinite(v))
        return false;
    out = v;
    return true;
}

ScriptReader::ScriptReader(std::istream& in, bool typed)
    : lines_(in, kMaxLineBytes, typed ? 0 : kMaxFileBytes) {}

bool ScriptReader::Next(ScriptLine& line) {
    std::string text;
    while (lines_.Next(text)) {
        // A '#' cuts the line even between double quotes, so no argument can hold one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        text = Trim(text);
        if (text.empty()) continue;
        line.number = lines_.lineNumber();
        line.text = text;
        line.verb = FirstWord(text, line.args);
        return true;
    }
    return false;
}

}  // namespace runner
