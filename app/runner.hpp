// The headless runner: plays the game from the splash scene with scripted or typed input.
#pragma once

#include <algorithm>
#include <cstdint>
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
#include "script_reader.hpp"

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
    /// A desktop build (mouse and keys) instead of a phone (touches).
    bool desktop = false;
    /// The ad test panel is on the ad manager's object (a development build).
    bool adTestPanel = false;
    int memoryMB = 4096;
    bool echo = true;  // print each script line as it runs
    /// Options the runner does not know itself, for the service backends (--ads, --remote ...).
    std::map<std::string, std::string> extra;
};

/// Exit codes of a session. When several apply (typed play goes on after an error), the first
/// of 2, 1, 3 in this order is the session's. A session stopped by a signal exits 128 + its
/// number.
enum ExitCode { kRan = 0, kExpectFailed = 1, kUsageError = 2, kWriteFailed = 3 };

/// The more serious of two exit codes, as above.
int Worse(int a, int b);

/// Bounds of script lines, so no line can step for hours or reach coordinates no screen has.
struct ScriptBounds {
    /// The longest a line may let time pass (wait, move, drag): one day of game time.
    static constexpr float kMaxSeconds = 86400;
    /// Screen points of click and drag: within this many screens' sides of the screen.
    static constexpr float kMaxScreens = 100;
    /// The touch-control axes of move, as a joystick gives them.
    static constexpr float kMaxMoveAxis = 1;
    /// One frame of the look axes, in pixels of a swipe.
    static constexpr float kMaxLookAxis = 1000;
};

/// Catches SIGINT, SIGTERM and SIGHUP from now on: the session stops at the next frame or line,
/// ends its run and removes its temporary data folder; a second signal acts as usual.
void InstallStopSignals();
/// The signal that asked the session to stop, or 0.
int StopSignal();

class Runner;

/// What one kind of `expect log`, `expect event` or `expect sound` has matched in a run of
/// records (log lines, events, sounds). Each expectation looks at the records after the last
/// one it matched. The expectations of one frame (consecutive lines, no time passing between)
/// also share what came since the first of them looked, so records made in the same frame can
/// be expected in any order; a record is matched once.
struct SinceMark {
    size_t mark = 0;              // after the last record matched
    size_t groupStart = 0;        // `mark` when the first expectation of this frame looked
    std::vector<size_t> matched;  // records before `mark` matched in this frame
    int64_t frame = -1;           // the frame of the last expectation

    /// The index of the record among `count` that `matches` accepts, taken for good; or
    /// `count` when there is none to take. `frame` is the run's current frame.
    template <class Matches>
    size_t Take(size_t count, int64_t now, Matches matches) {
        if (now != frame) {
            groupStart = mark;
            matched.clear();
            frame = now;
        }
        for (size_t i = mark; i < count; ++i)
            if (matches(i)) {
                matched.push_back(i);
                mark = i + 1;
                return i;
            }
        for (size_t i = groupStart; i < mark && i < count; ++i)
            if (std::find(matched.begin(), matched.end(), i) == matched.end() && matches(i)) {
                matched.push_back(i);
                return i;
            }
        return count;
    }
};

/// One script verb. `args` is the rest of the line after the verb; a handler returns
/// kRan to go on, kExpectFailed or kUsageError to end the session (after printing why).
using Command = std::function<int(Runner& runner, const std::string& args)>;

/// One session: a run of the game (or several, with restarts) driven by script lines.
class Runner {
  public:
    /// Session output goes to `out`, script errors to `err` (`out` when none is given).
    Runner(Options options, std::ostream& out, std::ostream* err = nullptr);
    ~Runner();

    /// Plays `script` line by line in a new run; `scriptName` names it in messages. The data
    /// folder is held for the whole session; one that is not a writable folder, or that another
    /// run holds, is a usage error. A script ends at its first error; `typed` input (a person at
    /// the keyboard) reports an error and goes on.
    int Play(std::istream& script, const std::string& scriptName, bool typed = false);

    /// The current run, where the session's output goes, the options, and the script line
    /// being played.
    platform::Application& app() { return *app_; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }
    const std::filesystem::path& dataPath() const { return dataPath_; }
    const Options& options() const { return options_; }
    int line() const { return line_; }

    /// Steps `frames` frames at the session's frame rate; stops early when the app quits.
    void StepFrames(int frames);
    /// Steps frames for `seconds` of real time, and one more when a scene load is due then.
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

    /// What `expect log`, `expect event` and `expect sound` have matched so far.
    SinceMark logMark;
    SinceMark eventMark;
    SinceMark soundMark;

  private:
    void StartRun();
    void EndRun();
    void PrintSummary();
    void NoteSceneChange();

    Options options_;
    std::ostream& out_;
    int RunLine(const ScriptLine& line, const std::string& scriptName);

    std::ostream& err_;
    std::filesystem::path dataPath_;
    bool ownsData_ = false;
    std::unique_ptr<platform::DataFolderLock> lock_;
    int failedWritesBefore_ = 0;  // by the runs of this session that ended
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
/// The script lines part of it, which the `help` line prints.
std::string ScriptLinesText();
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
/// `walk`, and what `state` and `expect` show and check of the world's objects.
void AddWorldCommands(Runner& runner);
/// The world's active objects (those not part of the interface) with their poses and agents.
void PrintWorld(Runner& runner);
/// One object's components and their public fields (`state NAME`).
int PrintObject(Runner& runner, const std::string& name);
/// `expect near NAME NAME METRES` and `expect position NAME X Y Z [TOLERANCE]`.
int ExpectNear(Runner& runner, const std::string& args);
int ExpectPosition(Runner& runner, const std::string& args);
/// The simulated services' options (run setup) and the summary of what was asked of them.
void AddServiceOptions(Runner& runner);
/// Checks the value of a service option; false with a message in `error` when it is wrong.
bool CheckServiceOption(const std::string& name, const std::string& value, std::string& error);
/// `expect calls SERVICE OPERATION N`: the game has made exactly N calls of OPERATION of the
/// simulated service (mediation, adnetwork or analytics) so far in the run.
int ExpectCalls(Runner& runner, const std::string& args);

/// The object named `name` in the loaded or kept scenes: one active in the hierarchy when there
/// is one, else the first of that name; failing that, for a name "Owner.field", the object named
/// "field" in the scene of a component of class Owner; an entry of a list field, "field[3]", is
/// the object "field3"; a path "A/B/C" is the child C of the child B of the object A.
platform::GameObject* FindAnyObject(const std::string& name);

}  // namespace runner
