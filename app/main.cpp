// game: the headless runner.
#include <fstream>
#include <iostream>

#include <unistd.h>

#include "runner.hpp"

int main(int argc, char** argv) {
    runner::Options options;
    std::string error;
    bool help = false;
    if (!runner::ParseOptions(argc, argv, options, error, help)) {
        std::cerr << "game: " << error << "\n\n" << runner::UsageText();
        return runner::kUsageError;
    }
    if (help) {
        std::cout << runner::UsageText();
        return runner::kRan;
    }
    std::string scriptName = options.script.empty() ? runner::DefaultScript() : options.script;
    std::ifstream file;
    std::istream* script = &std::cin;
    if (scriptName != "-") {
        file.open(scriptName);
        if (!file) {
            std::cerr << "game: cannot read the script " << scriptName << "\n";
            return runner::kUsageError;
        }
        script = &file;
    }
    runner::InstallStopSignals();
    runner::Runner session(options, std::cout, &std::cerr);
    // Lines typed at a terminal are a person's play, which goes on after a mistake; lines
    // piped in are a script like any file.
    int code = session.Play(*script, scriptName, scriptName == "-" && ::isatty(STDIN_FILENO));
    std::cout.flush();
    return code;
}
