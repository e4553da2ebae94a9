/*
 * Builds one run of the app, drives its frames and takes it down again. The constructor publishes
 * the run through g_current and then creates its parts in dependency order; the static facades at
 * the end of the code read the state of that run. Step is the heart: it advances the clock, then
 * calls the world, the schedulers and the module hooks in a fixed order that game code can rely
 * on. The destructor finishes worker work and unloads scenes before it frees what they use.
 */
#include "platform/core/application.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/main_thread_queue.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/task_pool.hpp"
#include "platform/core/world.hpp"
#include "platform/device/build_settings.hpp"
#include "platform/files/files.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/physics/physics.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/random/random.hpp"
#include "platform/render/material.hpp"
#include "platform/services/ad_network.hpp"
#include "platform/services/ad_revenue.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/mediation.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/immediate_gui.hpp"
#include "platform/ui/pointer_events.hpp"

namespace platform {

namespace {
Application* g_current = nullptr;

// A function-local static is built on first use, so a registration made during another file's
// static initialization finds the list ready.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

// The result is always true; it lets a registration be written as the initializer of a static
// variable.
bool RegisterStaticReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

Application::Application(RunOptions options) : options_(std::move(options)) {
    if (g_current) throw std::logic_error("Only one Application may run at a time");
    // Set before the parts are made, so code running during construction, such as the resets
    // below, can already call Current().
    g_current = this;
    try {
        fileFaults() = {};
        device_ = std::make_unique<DeviceState>();
        device_->screenWidth = options_.screenWidth;
        device_->screenHeight = options_.screenHeight;
        settings_ = std::make_unique<BuildSettings>();
        settings_->Load(options_.settingsFile);
        if (!options_.dataPath.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options_.dataPath, ec);
        }
        // Without a data folder the store gets an empty path instead of a bare "prefs.xml", which
        // would land in the working directory.
        prefs_ = std::make_unique<PreferenceStore>(
            options_.dataPath.empty() ? std::filesystem::path() : options_.dataPath / "prefs.xml");
        mainThread_ = std::make_shared<MainThreadQueue>();
        // A failure on a worker is logged on the main thread, where the run's log lives.
        std::weak_ptr<MainThreadQueue> queue = mainThread_;
        // The handler holds the queue weakly: a failure reported after the queue is gone is
        // dropped, and the pool does not keep the queue alive.
        tasks_ = std::make_unique<TaskPool>([queue](std::exception_ptr error) {
            if (auto q = queue.lock())
                q->Post([error] { LogFailure("work on the task pool", error); });
        });
        random_ = std::make_unique<RandomSource>(options_.seed);
        invokes_ = std::make_unique<InvokeScheduler>(*this);
        routines_ = std::make_unique<RoutineScheduler>(*this);
        world_ = std::make_unique<World>(*this);
        scenes_ = std::make_unique<SceneManager>(*world_);
        // The modules, in the order every frame hook calls them (see Module).
        AddModule<InputModule>();
        AddModule<UIPointerModule>();
        AddModule<ImmediateGuiModule>();
        AddModule<PhysicsModule>();
        AddModule<AudioModule>();
        AddModule<MaterialLibrary>();
        AddModule<TweenModule>();
        AddModule<NavigationModule>();
        AddModule<AnimatorModule>();
        AddModule<SimulatedMediation>();
        AddModule<SimulatedAdNetwork>();
        AddModule<SimulatedAnalytics>();
        AddModule<SimulatedAdRevenue>();
        AddModule<SimulatedRemoteConfig>();
        // Catches a slot added to ModuleSlot but left out of the list above, which GetModule would
        // otherwise dereference as null.
        for (const auto& m : modules_)
            if (!m) throw std::logic_error("A module slot has no module in the list");
        scenes_->SetBeforeUnload([this] {
            tasks_->WaitIdle();  // no worker runs while the scene's objects are freed
            RunPhase([](Module& m) { m.SceneUnloading(); });
        });
        // Runs last, when each reset can reach a fully built run.
        for (auto reset : Resets())
            reset();
    } catch (...) {
        // A run that failed to start is no run: the next one must be able to start.
        g_current = nullptr;
        throw;
    }
}

// The order matters. Scenes unload while the modules still exist, since the unload hook calls
// SceneUnloading on them. The scene manager goes before the world it refers to, and g_current is
// cleared after both, so that code run by their teardown can still find the run.
Application::~Application() {
    // Work still queued for the workers runs now, while everything it may reach still lives.
    tasks_->Join();
    Shutdown();
    scenes_->UnloadAll();
    // Modules go in the reverse of the order they were made.
    for (auto it = moduleOrder_.rbegin(); it != moduleOrder_.rend(); ++it)
        for (auto& m : modules_)
            if (m.get() == *it) m.reset();
    moduleOrder_.clear();
    scenes_.reset();
    world_.reset();
    routines_.reset();
    invokes_.reset();
    g_current = nullptr;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("No Application is running");
    return *g_current;
}

Application* Application::TryCurrent() {
    return g_current;
}

void Application::SetBuild(std::vector<BuildEntry> scenes) {
    scenes_->SetBuild(std::move(scenes));
}

void Application::Start() {
    SceneManager::LoadScene(0);
}

void Application::Start(std::string_view sceneName) {
    SceneManager::LoadScene(sceneName);
}

template <class T>
void Application::AddModule() {
    // The slot number gives the place for lookup; moduleOrder_ separately keeps the call order, so
    // the enum's order does not affect the hooks.
    auto& slot = modules_[static_cast<size_t>(T::kSlot)];
    if (slot) throw std::logic_error("Two modules share a slot");
    slot = std::make_unique<T>();
    moduleOrder_.push_back(slot.get());
}

template <class Call>
void Application::RunPhase(Call call) {
    for (Module* m : moduleOrder_)
        call(*m);
}

// Each stage sees the results of those before it: queued main-thread work and a pending scene load
// come before Start calls, fixed steps before Update, and delayed calls and routines between
// Update and LateUpdate. Moving a stage changes what scripts observe within a frame.
void Application::Step(float dt) {
    if (dt < 0) dt = 0;
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = dt;
    // Real time takes the whole dt, even when the scaled delta below is capped or the time scale
    // is 0.
    t.unscaledTime += dt;
    // Capped once here: Update, waits and fixed steps all follow the same capped time.
    t.deltaTime = std::min(dt * t.timeScale, t.maximumDeltaTime);
    t.time += t.deltaTime;
    // The first frame seeds the average; later each frame weighs a fifth. From 0.020, a frame of
    // 0.030 gives 0.016 + 0.006 = 0.022.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;

    mainThread_->Drain(t.unscaledTime);
    RunPhase([](Module& m) { m.FrameStart(); });
    scenes_->ProcessPendingLoad();
    world_->RunStarts();

    t.fixedAccumulator += t.deltaTime;
    // Runs as many fixed steps as fit and carries the rest. With a step of 0.02, a frame of 0.05
    // runs two and leaves 0.01; another 0.05 makes 0.06 and runs three. The small tolerance keeps
    // rounding from delaying a step that is just due, and a step of 0 or less runs none, as the
    // loop would not end.
    while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        // While set, Time::deltaTime() and Time::time() answer with the fixed clock, so the same
        // script code works in both kinds of update.
        t.inFixedStep = true;
        world_->RunFixedUpdate();
        RunPhase([&](Module& m) { m.FixedStep(t.fixedDeltaTime); });
        routines_->ResumeAfterFixedStep();
        t.inFixedStep = false;
    }

    RunPhase([](Module& m) { m.PreUpdate(); });
    world_->RunUpdate();
    invokes_->RunDue(t.time, t.frameCount);
    routines_->ResumeDue();
    RunPhase([](Module& m) { m.PreLateUpdate(); });
    world_->RunLateUpdate();
    routines_->ResumeEndOfFrame();
    // Workers must be idle before the next line frees objects they may still be using.
    tasks_->WaitIdle();
    world_->TearDownDestroyed();
    RunPhase([](Module& m) { m.FrameEnd(); });
    prefs_->SaveIfChanged();
}

void Application::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Application::RunFor(float seconds, float dt) {
    // Rounds to the nearest whole frame, so a quotient of 59.99 still gives 60 frames, while 0.02
    // seconds at 1/60 gives 1. dt must be above 0.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(frames, dt);
}

void Application::SetFocus(bool hasFocus) {
    // Stored before the broadcast, so a handler that asks isFocused() gets the new value.
    device_->focused = hasFocus;
    world_->Broadcast("OnApplicationFocus",
                      [hasFocus](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
    if (!hasFocus) prefs_->Save();
}

void Application::SetPaused(bool paused) {
    device_->paused = paused;
    world_->Broadcast("OnApplicationPause",
                      [paused](Behaviour* b) { b->OnApplicationPause(paused); });
    if (paused) prefs_->Save();
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set before the broadcast, so a quit handler that calls Shutdown again returns at once. The
    // destructor calls it too, and the quit calls still go out once.
    shutDown_ = true;
    world_->Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
    prefs_->Save();
}

void Application::WriteLog(LogType type, std::string text) {
    log_.Write(type, std::move(text), time_.unscaledTime, time_.frameCount);
}

int Application::failedWrites() const {
    return failedFileWrites_ + prefs_->failedWrites();
}

void Application::OpenURL(std::string_view url) {
    Application& app = Current();
    app.device_->openedUrls.emplace_back(url);
    Debug::Log("Application.OpenURL: " + std::string(url));
}

// Only raises a flag and logs; the current frame runs to its end.
void Application::Quit() {
    Application& app = Current();
    app.device_->quitRequested = true;
    Debug::Log("Application.Quit");
}

std::string Application::persistentDataPath() {
    return Current().options_.dataPath.string();
}
int Application::targetFrameRate() {
    return Current().device_->targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Current().device_->targetFrameRate = fps;
}
bool Application::isMobilePlatform() {
    return Current().device_->isMobilePlatform;
}
bool Application::isFocused() {
    return Current().device_->focused;
}
NetworkReachability Application::internetReachability() {
    return Current().device_->reachability;
}

// ---- Time facade ------------------------------------------------------------------------

namespace {
TimeState& T() {
    return Application::Current().time();
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return T().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::time() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
// Equal to unscaledTime(): it moves once per Step and stands still within a frame, so it cannot
// time work done inside one.
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
float Time::timeScale() {
    return T().timeScale;
}
// Negative scales become 0, which keeps scaled time from running backwards.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
    return static_cast<int>(T().frameCount);
}
// Derived from the run's start and its unscaled time, not read from the system clock, so it
// follows the dt values given to Step: 60 frames of 1 second move it a minute.
UtcTime Time::utcNow() {
    const TimeState& t = T();
    auto elapsed = std::chrono::duration<double>(t.unscaledTime);
    return t.utcAtStart + std::chrono::round<std::chrono::microseconds>(elapsed);
}

}  // namespace platform
