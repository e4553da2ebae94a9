/*
 * Runs one instance of the app for a test and judges its log at the end. The constructor picks the
 * data folder and creates the app; scenes then reach it through a build list kept here and handed
 * over whole after each change. Loading only requests a scene, so the helpers step a frame to have
 * it built. Shutdown ends the run, unloads the scenes, checks the logged errors and drops the app,
 * in that order; the destructor calls it too.
 */
#include "support/test_world.hpp"

#include <cstdlib>

#include "scenes/scenes.hpp"

namespace testing_support {

using namespace platform;

TempDir::TempDir() {
    // mkdtemp replaces the six X in place, so it needs a writable, null-terminated copy of the
    // template.
    std::string tmpl = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(std::filesystem::path data, uint64_t seed) {
    // Only a folder made here is removed with the world. One passed in stays, so a second world
    // can run on the same data.
    if (data.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        data = ownDir_->path();
    }
    dataPath_ = data;
    RunOptions o;
    o.dataPath = dataPath_;
    o.seed = seed;
    app_ = std::make_unique<Application>(o);
}

TestWorld::~TestWorld() {
    Shutdown();
}

void TestWorld::CheckErrors() {
    if (checked_ || !app_) return;
    checked_ = true;
    for (const auto& line : app_->log().lines()) {
        if (line.type != LogType::Error && line.type != LogType::Exception) continue;
        // Exception lines always count as failures, Error lines only when they mention a
        // NullReferenceException; other errors may be logged freely.
        bool isFailure = line.text.find("NullReferenceException") != std::string::npos ||
                         line.type == LogType::Exception;
        if (!isFailure) continue;
        bool expected = false;
        for (const auto& e : expectedErrors_)
            if (line.text.find(e) != std::string::npos) expected = true;
        if (!expected) ADD_FAILURE() << "unexpected error in the run: " << line.text;
    }
}

// A second call returns at once. After the first the app is gone, so `app()` and the helpers that
// use it must not be called any more.
void TestWorld::Shutdown() {
    if (!app_) return;
    // The run's end as the app's own teardown does it, so that the quit, disable and destroy
    // calls it makes are checked too.
    app_->Shutdown();
    app_->scenes().UnloadAll();
    CheckErrors();
    app_.reset();
}

void TestWorld::UseGameBuild() {
    // Replaces the whole list, so scenes added before this call are lost; add fixtures after it.
    build_ = scenes::GameBuild();
    app_->SetBuild(build_);
}

int TestWorld::AddScene(const std::string& name, SceneBuilder build) {
    build_.push_back({name, std::move(build)});
    app_->SetBuild(build_);
    return static_cast<int>(build_.size() - 1);
}

void TestWorld::LoadFixture(SceneBuilder build, const std::string& name) {
    // When the name is already in the build, that scene is loaded and `build` is ignored.
    int index = app_->scenes().BuildIndexOf(name);
    if (index < 0) index = AddScene(name, std::move(build));
    SceneManager::LoadScene(index);
    Step();
}

void TestWorld::TouchAt(Vector2 p, TouchPhase phase) {
    Touch t;
    t.position = p;
    t.phase = phase;
    InputState().SetTouches({t});
    Step();
}

void TestWorld::HoldSticks(float x, float y, float climb, float seconds) {
    InputModule& in = InputState();
    in.SetTouchAxis("Horizontal", x);
    in.SetTouchAxis("Vertical", y);
    in.SetTouchAxis(DroneFlightController::kClimbAxis, climb);
    RunFor(seconds);
    // No frame is stepped after the release, so the app sees the sticks at rest only from the next
    // step on.
    in.SetTouchAxis("Horizontal", 0);
    in.SetTouchAxis("Vertical", 0);
    in.SetTouchAxis(DroneFlightController::kClimbAxis, 0);
}

void TestWorld::Open(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Step();
}

void TestWorld::StartWithAds() {
    // Frames enough for the remote fetch, the ad start and every simulated first answer.
    constexpr int kSettle = 20;
    // Stored before the start, so the splash doesn't stop at the consent panel.
    PlayerPrefs::SetInt("gdprok", 1);
    UseGameBuild();
    app_->Start();
    Step(kSettle);
}

std::vector<std::string> TestWorld::LogLines() const {
    std::vector<std::string> out;
    for (const auto& l : app_->log().lines())
        out.push_back(l.text);
    return out;
}

GameObject* FindAny(const std::string& name) {
    GameObject* found = nullptr;
    VisitSceneObjects(true, [&](GameObject* g) {
        if (g->name() == name) found = g;
        // Returning false ends the visit, so the first match wins when several objects share the
        // name.
        return found == nullptr;
    });
    return found;
}

}  // namespace testing_support
