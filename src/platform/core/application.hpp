// One run of the app: owns the world, time, delayed calls and routines, the preference store,
// the data folder, device state, the log, the main-thread queue and the platform modules.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/debug.hpp"
#include "platform/core/time.hpp"
#include "platform/device/device.hpp"

namespace platform {

class World;
class SceneManager;
class InvokeScheduler;
class RoutineScheduler;
class PreferenceStore;
class BuildSettings;
class MainThreadQueue;
class TaskPool;
class RandomSource;
struct BuildEntry;

/// The run's modules, one fixed slot each, so that GetModule<T> is an index. A module class
/// names its slot as `static constexpr ModuleSlot kSlot = ModuleSlot::Input;`. To add a
/// module: a slot here, that line in the class, and its place in the Application
/// constructor's list (which is the order its hooks run in).
enum class ModuleSlot : size_t {
    Input,
    UIPointer,
    ImmediateGui,
    Physics,
    Audio,
    Materials,
    Tweens,
    Navigation,
    Animator,
    Mediation,
    AdNetwork,
    Analytics,
    AdRevenue,
    RemoteConfig,
    Count
};

/// A part of the platform with per-frame work (input, physics, audio ...). Every run makes one
/// of each, in the fixed list of the Application constructor, and calls each hook on the
/// modules in that list's order: input, UI pointer, immediate GUI, physics, audio, materials,
/// tweens, navigation, animator, then the service backends. Each hook says which modules use it
/// and in what order. Code reaches the current run's module in one way only: its accessor
/// beside it, `<Name>State()` (InputState(), PhysicsState(), MediationState() ...).
class Module {
  public:
    virtual ~Module() = default;
    /// After service events, before the scene switch: input advances here (input).
    virtual void FrameStart() {}
    /// Once per fixed step, after FixedUpdate: physics and its contacts (physics).
    virtual void FixedStep(float /*dt*/) {}
    /// After Start calls, before Update: the scripted interface presses (input), then the
    /// pointer's events (UI pointer), so that a press queued by a script and a touch of the
    /// same frame arrive in the same order in every scene.
    virtual void PreUpdate() {}
    /// After Update, due delayed calls and resumed routines, before LateUpdate, in the frame's
    /// scaled time: tweens advance (tweens), navigation agents move (navigation), then
    /// animators run their states, events and IK pass (animator).
    virtual void PreLateUpdate() {}
    /// After LateUpdate and teardown of destroyed objects (UI pointer: a lifted touch leaves,
    /// the canvases lay out again; then the immediate-mode interface's passes).
    virtual void FrameEnd() {}
    /// The current scene is about to be unloaded (UI pointer: forgets its hover and press;
    /// navigation: drops the scene's mesh).
    virtual void SceneUnloading() {}
};

/// What a run is started with.
struct RunOptions {
    /// The app's persistent data folder; created when missing.
    std::filesystem::path dataPath;
    /// The build's settings file; a missing file means built-in defaults.
    std::filesystem::path settingsFile;
    uint64_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

/// Registers a reset of a class's run-long statics; every new run calls each reset once.
bool RegisterStaticReset(void (*reset)());

/// One run of the app; only one exists at a time, and the platform's facades reach it.
class Application {
  public:
    explicit Application(RunOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The current run; raises when none exists.
    static Application& Current();
    /// The current run, or null outside one.
    static Application* TryCurrent();

    // Running.
    /// The build's scene list.
    void SetBuild(std::vector<BuildEntry> scenes);
    /// Requests the first scene (build index 0 unless named); it is built in the next Step.
    void Start();
    void Start(std::string_view sceneName);
    /// One frame of `dt` real seconds.
    void Step(float dt);
    /// `frames` frames of `dt` each.
    void StepFrames(int frames, float dt = 1.0f / 60);
    /// Steps frames of `dt` until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60);
    /// Delivers a focus change to every behaviour; focus loss also saves the preferences.
    void SetFocus(bool hasFocus);
    /// Delivers a pause change to every behaviour; pausing also saves the preferences.
    void SetPaused(bool paused);
    /// Ends the run as the app's quit does: the quit calls, then the preferences are saved.
    void Shutdown();

    // Parts of the run.
    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }
    TimeState& time() { return time_; }
    PreferenceStore& prefs() { return *prefs_; }
    DeviceState& device() { return *device_; }
    BuildSettings& settings() { return *settings_; }
    LogSink& log() { return log_; }
    MainThreadQueue& mainThread() { return *mainThread_; }
    std::shared_ptr<MainThreadQueue> mainThreadShared() { return mainThread_; }
    /// The run's worker threads. The frame waits for their work before it switches scenes or
    /// tears down destroyed objects, so a worker never sees an object vanish under it, and
    /// what a worker posts to the main thread arrives in the next frame.
    TaskPool& tasks() { return *tasks_; }
    RandomSource& random() { return *random_; }
    InvokeScheduler& invokes() { return *invokes_; }
    RoutineScheduler& routines() { return *routines_; }
    const RunOptions& options() const { return options_; }

    /// The run's module of type T (made with the run, in the fixed list; see ModuleSlot).
    template <class T>
    T& GetModule() {
        static_assert(std::is_base_of_v<Module, T>, "GetModule takes a module type");
        return static_cast<T&>(*modules_[static_cast<size_t>(T::kSlot)]);
    }

    /// Adds a line to the run's log, stamped with the run's time.
    void WriteLog(LogType type, std::string text);
    /// Counts a write of a file in the data folder that failed (File::WriteAllText does).
    void NoteFailedWrite() { ++failedFileWrites_; }
    /// Writes that failed in this run: the preference file's and every other file's.
    int failedWrites() const;

    // The engine's Application facade.
    /// Opens a web page in the device's browser (recorded and logged here).
    static void OpenURL(std::string_view url);
    /// Asks the app to quit; the runner ends the run at the end of the frame.
    static void Quit();
    /// The run's data folder.
    static std::string persistentDataPath();
    /// What the game asked for (-1: the platform's default); the clock is not changed by it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isMobilePlatform();
    static bool isFocused();
    /// Read afresh on every call; the runner and tests set it.
    static NetworkReachability internetReachability();

  private:
    /// Makes the module of type T in its slot and appends it to the hooks' order.
    template <class T>
    void AddModule();
    template <class Call>
    void RunPhase(Call call);

    RunOptions options_;
    TimeState time_;
    LogSink log_;
    std::unique_ptr<DeviceState> device_;
    std::unique_ptr<BuildSettings> settings_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::shared_ptr<MainThreadQueue> mainThread_;
    std::unique_ptr<TaskPool> tasks_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::array<std::unique_ptr<Module>, static_cast<size_t>(ModuleSlot::Count)> modules_;
    std::vector<Module*> moduleOrder_;  // the constructor's list: the order of every hook
    bool shutDown_ = false;
    int failedFileWrites_ = 0;
};

}  // namespace platform
