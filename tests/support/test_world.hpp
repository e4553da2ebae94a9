// The test world: one run of the app per test, a temporary data folder, fixture scenes and a
// check that no component call failed unless the test expected it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace testing_support {

/// A fresh temporary folder, removed with everything in it when this goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// One run. Scenes come from the game's build, from fixtures, or both.
class TestWorld {
  public:
    /// A run on `data` (a fresh temporary folder when empty).
    explicit TestWorld(std::filesystem::path data = {}, uint64_t seed = 1);
    ~TestWorld();

    platform::Application& app() { return *app_; }
    const std::filesystem::path& dataPath() const { return dataPath_; }

    /// The game's own scene list.
    void UseGameBuild();
    /// Adds a scene to the build; returns its build index.
    int AddScene(const std::string& name, platform::SceneBuilder build);
    /// Builds a one-off scene and makes it active at once (a frame is stepped).
    void LoadFixture(platform::SceneBuilder build, const std::string& name = "Fixture");
    /// Requests a scene by name and steps one frame so it is built and started.
    void Open(const std::string& scene);
    /// Plays the game's build from the splash with consent given, until the remote fetch has
    /// started the kept ad manager and both ad networks have answered their first loads.
    void StartWithAds();

    void Step(int frames = 1) { app_->StepFrames(frames, dt); }
    /// One frame with a single touch (finger 0) at screen point `p` in `phase`.
    void TouchAt(platform::Vector2 p, platform::TouchPhase phase);
    void RunFor(float seconds) { app_->RunFor(seconds, dt); }
    /// Holds the touch sticks "Horizontal" and "Vertical" and the drone's climb axis for
    /// `seconds`, then lets them go.
    void HoldSticks(float x, float y, float climb, float seconds);

    bool LogContains(const std::string& text) const { return app_->log().Contains(text); }
    int LogCount(const std::string& text) const { return app_->log().Count(text); }
    std::vector<std::string> LogLines() const;
    /// Error lines of failed component calls are test failures unless expected here.
    void ExpectErrorContaining(const std::string& text) { expectedErrors_.push_back(text); }
    /// Ends the run now (quit, preferences saved); the destructor then does nothing more.
    void Shutdown();

    float dt = 1.0f / 60.0f;

  private:
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataPath_;
    std::unique_ptr<platform::Application> app_;
    std::vector<platform::BuildEntry> build_;
    std::vector<std::string> expectedErrors_;
    bool checked_ = false;
    void CheckErrors();
};

/// Finds an object of the loaded or kept scenes by name, active or not.
platform::GameObject* FindAny(const std::string& name);

/// Counts how often its object is switched on: shows that an effect was restarted.
class Restarts : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Restarts)
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

}  // namespace testing_support
