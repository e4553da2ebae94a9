#include "runner.hpp"

#include <signal.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scenes/scenes.hpp"

#ifndef GAME_SETTINGS_FILE
#define GAME_SETTINGS_FILE ""
#endif
#ifndef GAME_EXAMPLES_DIR
#define GAME_EXAMPLES_DIR "examples"
#endif

namespace runner {

using namespace platform;

std::string DefaultScript() {
    return std::string(GAME_EXAMPLES_DIR) + "/first-run.txt";
}

int Worse(int a, int b) {
    auto rank = [](int code) {
        switch (code) {
            case kUsageError:
                return 3;
            case kExpectFailed:
                return 2;
            case kWriteFailed:
                return 1;
            default:
                return 0;
        }
    };
    return rank(b) > rank(a) ? b : a;
}

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}
}  // namespace

void InstallStopSignals() {
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No restart, so a read of typed input returns; reset, so a second signal acts at once.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

int StopSignal() {
    return g_stopSignal;
}

namespace {
// An object that is live in the hierarchy wins over inactive ones of the same name (the
// templates a scene holds are named like the objects made from them).
GameObject* FindExact(const std::string& name, const Scene* in = nullptr) {
    GameObject* active = nullptr;
    GameObject* any = nullptr;
    VisitSceneObjects(true, [&](GameObject* g) {
        if (g->name() != name || g->destroyRequested() || (in && g->scene() != in)) return true;
        if (!any) any = g;
        if (g->activeInHierarchy()) active = g;
        return active == nullptr;
    });
    return active ? active : any;
}
}  // namespace

GameObject* FindAnyObject(const std::string& name) {
    if (GameObject* g = FindExact(name)) return g;
    if (std::string bare = Unquoted(name); bare != name) return FindAnyObject(bare);
    // "Shape-2/Lock/watchVideoBtn": a path of child names below the object named first, for
    // objects that share their name with others (the parts of copies of one template).
    if (size_t slash = name.find('/'); slash != std::string::npos && slash > 0) {
        GameObject* root = FindAnyObject(name.substr(0, slash));
        Transform* t = root ? root->transform()->Find(name.substr(slash + 1)) : nullptr;
        return t && !t->gameObject()->destroyRequested() ? t->gameObject() : nullptr;
    }
    // "field[3]": the entry of a list field, named after the field and its index ("field3").
    size_t open = name.rfind('[');
    if (open != std::string::npos && open > 0 && name.back() == ']' && open + 2 < name.size() &&
        name.find_first_not_of("0123456789", open + 1) == name.size() - 1)
        return FindAnyObject(name.substr(0, open) + name.substr(open + 1, name.size() - open - 2));
    // "Owner.field": the object named after a field of an Owner component, looked for in the
    // scene that holds one, whether or not another field of that scene shares the name.
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return nullptr;
    std::string owner = name.substr(0, dot);
    const Scene* scene = nullptr;
    VisitSceneObjects(true, [&](GameObject* g) {
        for (const auto& c : g->components())
            if (owner == c->className()) scene = g->scene();
        return scene == nullptr;
    });
    return scene ? FindExact(name.substr(dot + 1), scene) : nullptr;
}

Runner::Runner(Options options, std::ostream& out, std::ostream* err)
    : options_(std::move(options)), out_(out), err_(err ? *err : out) {
    if (options_.settings.empty()) options_.settings = GAME_SETTINGS_FILE;
    if (options_.data.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (char* made = ::mkdtemp(buf.data())) {
            dataPath_ = made;
            ownsData_ = true;
        } else {
            dataPath_ = std::filesystem::temp_directory_path() / "game-data";
        }
    } else {
        dataPath_ = options_.data;
    }
    AddCoreCommands(*this);
    AddExpectCommands(*this);
    AddInputCommands(*this);
    AddSnapshotCommands(*this);
    AddWorldCommands(*this);
    AddServiceOptions(*this);
}

Runner::~Runner() {
    EndRun();
    if (ownsData_) {
        std::error_code ec;
        std::filesystem::remove_all(dataPath_, ec);
    }
}

void Runner::StartRun() {
    EndRun();  // only one run at a time: a second Play starts afresh on the same data
    RunOptions ro;
    ro.dataPath = dataPath_;
    ro.settingsFile = options_.settings;
    ro.seed = options_.seed;
    ro.screenWidth = options_.screenWidth;
    ro.screenHeight = options_.screenHeight;
    app_ = std::make_unique<Application>(ro);
    // What the run logged while it started (a damaged preference file set aside, an unreadable
    // settings file) comes before the listener; each line is flushed, so a crash loses none.
    for (const LogLine& l : app_->log().lines())
        out_ << FormatLogLine(l) << "\n";
    app_->log().SetListener([this](const LogLine& l) { out_ << FormatLogLine(l) << std::endl; });
    app_->device().reachability = options_.online
                                      ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable;
    app_->device().systemMemoryMB = options_.memoryMB;
    app_->device().isMobilePlatform = !options_.desktop;
    app_->SetBuild(scenes::GameBuild());
    for (auto& setup : runSetups_)
        setup(*this);
    if (options_.scene.empty())
        app_->Start();
    else
        app_->Start(options_.scene);
    logMark = {};
    eventMark = {};
    soundMark = {};
    lastScene_.clear();
    StepFrames(1);
}

void Runner::EndRun() {
    if (!app_) return;
    app_->Shutdown();
    failedWritesBefore_ += app_->failedWrites();
    app_.reset();
}

void Runner::Restart() {
    out_ << "-- restart on the same data folder\n";
    EndRun();
    StartRun();
}

int Runner::FramesFor(float seconds) const {
    double frames = static_cast<double>(seconds) * options_.fps + 0.5;
    if (!(frames >= 0)) return 0;  // negative, or not a number
    return frames >= INT_MAX ? INT_MAX : static_cast<int>(frames);
}

bool Runner::quit() const {
    return app_ && app_->device().quitRequested;
}

void Runner::NoteSceneChange() {
    const std::string& now = SceneManager::GetActiveScene().name();
    if (now != lastScene_) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%9.3f] ", app_->time().unscaledTime);
        out_ << stamp << "-- scene \"" << now << "\"\n";
        lastScene_ = now;
    }
}

void Runner::StepFrames(int frames) {
    const float dt = 1.0f / static_cast<float>(options_.fps);
    for (int i = 0; i < frames && !quit() && !StopSignal(); ++i) {
        app_->Step(dt);
        NoteSceneChange();
    }
}

void Runner::Wait(float seconds) {
    const int frames = FramesFor(seconds);
    StepFrames(frames);
    // A scene load asked for in the wait's last frame switches at the start of the next one;
    // that frame is played too, so a script that waits out "loads 8 s later" sees the new
    // scene, as a person watching would.
    if (frames > 0 && app_ && !quit() && !StopSignal() && app_->scenes().pendingLoad() >= 0)
        StepFrames(1);
}

int Runner::Fail(const std::string& expected, const std::string& found) {
    out_ << "FAILED at line " << line_ << ": expected " << expected << "\n  found: " << found
         << "\n";
    return kExpectFailed;
}

int Runner::UsageError(const std::string& why) {
    err_ << "error at line " << line_ << ": " << why << std::endl;
    return kUsageError;
}

void Runner::PrintSummary() {
    if (!app_) return;
    out_ << "== session end: scene \"" << SceneManager::GetActiveScene().name() << "\", time "
         << FloatToString(static_cast<float>(app_->time().unscaledTime)) << " s, frame "
         << app_->time().frameCount << "\n";
    if (app_->prefs().lastWriteFailed())
        out_ << "== preferences (NOT stored: the last write of the preference file failed)\n";
    else
        out_ << "== preferences stored\n";
    for (const auto& [key, value] : app_->prefs().entries()) {
        (void)value;
        out_ << "  " << key << " = " << app_->prefs().TextOf(key) << "\n";
    }
    out_ << "== analytics events sent\n";
    for (const auto& e : AnalyticsState().events()) {
        out_ << "  " << e.name;
        for (const auto& p : e.parameters) {
            if (p.name == "ad_unit_name") continue;  // unit ids stay out of the output
            out_ << " " << p.name << "=";
            std::visit(
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>)
                        out_ << FloatToString(float(v));
                    else
                        out_ << v;
                },
                p.value);
        }
        out_ << "\n";
    }
    out_ << "== pages opened\n";
    for (const auto& url : app_->device().openedUrls)
        out_ << "  " << url << "\n";
    for (auto& section : summaries_)
        section(*this);
}

int Runner::RunLine(const ScriptLine& line, const std::string& scriptName) {
    line_ = line.number;
    if (options_.echo) out_ << "> " << line.text << "\n";
    auto it = commands_.find(line.verb);
    if (it == commands_.end())
        return UsageError("unknown line \"" + line.text + "\" in " + scriptName +
                          " (\"help\" lists the lines)");
    try {
        return it->second(*this, line.args);
    } catch (const std::exception& e) {
        return UsageError(std::string("the line failed: ") + e.what());
    }
}

int Runner::Play(std::istream& script, const std::string& scriptName, bool typed) {
    if (!lock_) {
        std::string why;
        lock_ = DataFolderLock::Acquire(dataPath_, why);
        if (!lock_) {
            err_ << "game: " << why << std::endl;
            return kUsageError;
        }
    }
    StartRun();
    failedWritesBefore_ = 0;
    int result = kRan;
    ScriptReader reader(script, typed);
    ScriptLine line;
    line_ = 0;
    bool ended = false;  // a script ends at its first error
    while (!ended && !quit() && !StopSignal() && reader.Next(line)) {
        int code = RunLine(line, scriptName);
        out_.flush();
        result = Worse(result, code);
        ended = code != kRan && !typed;
    }
    // The game itself quit (a quit button): say so when the script had more to play.
    if (ScriptLine next; quit() && line.verb != "quit" && !typed && reader.Next(next))
        out_ << "-- the app quit at line " << line_ << "; line " << next.number
             << " and the lines after it were not played" << std::endl;
    if (!reader.error().empty() && !StopSignal()) {
        err_ << "error in " << scriptName << ": " << reader.error() << std::endl;
        result = kUsageError;
        ended = true;
    }
    // The run ends as a quit would, so the last write of the preferences counts too.
    app_->Shutdown();
    if (int signal = StopSignal()) {
        out_ << "-- stopped by signal " << signal << std::endl;
        return 128 + signal;
    }
    if (!(ended && result == kUsageError)) PrintSummary();
    int failedWrites = failedWritesBefore_ + app_->failedWrites();
    if (failedWrites > 0) {
        err_ << "game: " << failedWrites
             << " write(s) to the data folder failed in this session; see the error lines"
             << std::endl;
        result = Worse(result, kWriteFailed);
    }
    out_.flush();
    return result;
}

}  // namespace runner
