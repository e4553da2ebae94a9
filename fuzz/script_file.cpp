// The runner's script reader on any text, with the words of each line read as numbers the way
// the verbs read them: lines come out trimmed, comment-free and split into a verb and the rest.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "script_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool typed : {false, true}) {
        std::istringstream in(text);
        runner::ScriptReader reader(in, typed);
        runner::ScriptLine line;
        int last = 0;
        while (reader.Next(line)) {
            if (line.number <= last || line.text.empty() || line.verb.empty() ||
                line.text.find('#') != std::string::npos || line.text.rfind(line.verb, 0) != 0 ||
                line.verb.find_first_of(" \t") != std::string::npos)
                std::abort();
            last = line.number;
            std::string rest = line.args, word;
            while (!(word = runner::FirstWord(rest, rest)).empty()) {
                float v = 0;
                runner::ParseNumber(word, v);
            }
        }
    }
    return 0;
}
