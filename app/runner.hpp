// The headless runner: plays the game from the splash scene with scripted or typed input.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace runner {

/// What the command line chose.
struct Options {
    std::filesystem::path data;  // empty: a fresh temporary folder, removed at the end
    std::string script;          // empty: the default session; "-": standard input
    std::string scene;           // start at this scene instead of the splash
    int fps = 60;
    uint64_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::filesystem::path settings;  // the build's settings file
    bool online = true;
    int memoryMB = 4096;
    bool echo = true;  // print each script line as it runs
    /// Options the runner does not know itself, for the service backends (--ads, --remote ...).
    std::map<std::string, std::string> extra;
};

/// Exit codes of a session.
enum ExitCode { kRan = 0, kExpectFailed = 1, kUsageError = 2 };

class Runner;

/// One script verb. `args` is the rest of the line after the verb; a handler returns
/// kRan to go on, kExpectFailed or kUsageError to end the session (after printing why).
using Command = std::function<int(Runner& runner, const std::string& args)>;

/// One session: a run of the game (or several, with restarts) driven by script lines.
class Runner {
  public:
    Runner(Options options, std::ostream& out);
    ~Runner();

    /// Plays `script` line by line in a new run; `scriptName` names it in messages.
    int Play(std::istream& script, const std::string& scriptName);

    /// The current run, where the session's output goes, the options, and the script line
    /// being played.
    platform::Application& app() { return *app_; }
    std::ostream& out() { return out_; }
    const Options& options() const { return options_; }
    int line() const { return line_; }

    /// Steps `frames` frames at the session's frame rate; stops early when the app quits.
    void StepFrames(int frames);
    /// Steps frames for `seconds` of real time.
    void Wait(float seconds);
    /// Frames of the session's rate in `seconds` (never negative).
    int FramesFor(float seconds) const;
    /// True once the game, or the script, asked to quit.
    bool quit() const;

    /// Ends this run as a quit would and starts a fresh one on the same data folder.
    void Restart();

    /// Reports a failed expectation: what was expected and what was found.
    int Fail(const std::string& expected, const std::string& found);
    /// Reports a malformed line.
    int UsageError(const std::string& why);

    /// Registers a verb; later registrations replace earlier ones.
    void AddCommand(const std::string& verb, Command command) {
        commands_[verb] = std::move(command);
    }
    /// Adds a block to the end-of-session summary.
    void AddSummary(std::function<void(Runner&)> section) {
        summaries_.push_back(std::move(section));
    }
    /// Runs after every new Application is made (start and restart), before its first frame.
    void AddRunSetup(std::function<void(Runner&)> setup) { runSetups_.push_back(std::move(setup)); }

    // Marks for `expect log` and `expect event`: what was matched so far.
    size_t logMark = 0;
    size_t eventMark = 0;

  private:
    void StartRun();
    void EndRun();
    void PrintSummary();
    void NoteSceneChange();

    Options options_;
    std::ostream& out_;
    std::filesystem::path dataPath_;
    bool ownsData_ = false;
    std::unique_ptr<platform::Application> app_;
    std::map<std::string, Command> commands_;
    std::vector<std::function<void(Runner&)>> summaries_;
    std::vector<std::function<void(Runner&)>> runSetups_;
    std::string lastScene_;
    int line_ = 0;
};

/// Reads the command line; returns false (with a message in `error`) on a usage error.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool& help);
/// The text of --help.
std::string UsageText();
/// Names of the options (without "--") that the service backends take.
const std::set<std::string>& ExtraOptionNames();

/// The default session's script path.
std::string DefaultScript();

/// One kind of `expect` line: its name (one word, or two as "no log"), the arguments its usage
/// shows, what it checks (both for --help), and the check, given the rest of the line after
/// the name. To add an expectation, add its row to the table in expect_commands.cpp (its check
/// may live beside the verbs it belongs with); the verb and --help both read that table.
struct Expectation {
    std::string name;
    std::string usage;
    std::string help;
    Command check;
};
/// Every expectation, in the order --help lists them.
const std::vector<Expectation>& Expectations();
/// The --help lines of `expect`, one per expectation.
std::string ExpectationUsage();

// Verb groups, each in its own source file.
void AddCoreCommands(Runner& runner);
void AddExpectCommands(Runner& runner);
void AddInputCommands(Runner& runner);
void AddSnapshotCommands(Runner& runner);
/// The simulated services' options (run setup) and the summary of what was asked of them.
void AddServiceOptions(Runner& runner);
/// Checks the value of a service option; false with a message in `error` when it is wrong.
bool CheckServiceOption(const std::string& name, const std::string& value, std::string& error);

/// The object named `name` in the loaded or kept scenes: one active in the hierarchy when there
/// is one, else the first of that name; failing that, for a name "Owner.field", the object named
/// "field" in the scene of a component of class Owner; an entry of a list field, "field[3]", is
/// the object "field3".
platform::GameObject* FindAnyObject(const std::string& name);
/// Splits off the first word of `text`; `rest` gets what follows, trimmed.
std::string FirstWord(const std::string& text, std::string& rest);
/// Reads `text` as a whole finite number ("1.5", "-2", "1e3"); false for anything else, "nan"
/// and "inf" included.
bool ParseNumber(const std::string& text, float& out);

}  // namespace runner
