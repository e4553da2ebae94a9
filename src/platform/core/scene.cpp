/*
 * Keeps the build's scene list and swaps the active scene in two stages. The static load calls
 * check the scene against the list and record a request, either an index in `pending_` or an
 * operation in `async_`; nothing is unloaded at that point. ProcessPendingLoad later acts on the
 * request and hands the index to SwitchTo, which unloads the old scene and runs the new one's
 * builder. The kept scene stays outside this path and is unloaded in UnloadAll.
 */
#include "platform/core/scene.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/world.hpp"

namespace platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->transform()->parent()) out.push_back(g.get());
    return out;
}

float AsyncOperation::progress() const {
    if (done_) return 1.0f;
    // A load of zero frames counts as loaded from the start; returning here also avoids a division
    // by zero.
    if (framesNeeded_ <= 0) return 0.9f;
    // With 3 frames needed, 1 counted frame gives 0.3, 2 give 0.6 and 3 give 0.9; the step to 1
    // comes with the switch.
    return 0.9f *
           std::min(1.0f, static_cast<float>(framesLoading_) / static_cast<float>(framesNeeded_));
}

SceneManager::SceneManager(World& world)
    : world_(world), kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    kept_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuild(std::vector<BuildEntry> scenes) {
    build_ = std::move(scenes);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // Of two scenes with the same name the first is found; the second is reachable by index.
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::Request(int buildIndex) {
    async_.reset();  // a plain load replaces a background one
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestAsync(int buildIndex) {
    if (async_ && !async_->done_) {
        Debug::Log("A scene load of '" + async_->sceneName_ +
                   "' is already waiting; the load of '" +
                   build_[static_cast<size_t>(buildIndex)].name + "' is ignored.");
        return async_;
    }
    auto op = std::shared_ptr<AsyncOperation>(new AsyncOperation());
    op->sceneName_ = build_[static_cast<size_t>(buildIndex)].name;
    op->buildIndex_ = buildIndex;
    op->framesNeeded_ = asyncLoadFrames_;
    async_ = op;
    return op;
}

void SceneManager::ProcessPendingLoad() {
    if (pending_ >= 0) {
        int index = pending_;
        // Cleared before the switch, so a LoadScene made by code that SwitchTo runs stays pending
        // for the next call.
        pending_ = -1;
        SwitchTo(index);
        // A background load requested after the plain one stays in `async_` and counts its first
        // frame in the next call.
        return;
    }
    if (!async_ || async_->done_) return;
    if (!async_->loaded()) {
        if (!holdAsync_) ++async_->framesLoading_;
        // With the default of 3 and no hold, the first two calls return here and the third goes on
        // to the activation check at once.
        if (!async_->loaded()) return;
    }
    if (!async_->allowSceneActivation) return;
    // This reference keeps the operation alive if code run by the switch calls LoadScene, which
    // resets `async_`; the comparison below then leaves a newer operation in place.
    auto op = async_;
    SwitchTo(op->buildIndex_);
    op->done_ = true;
    if (async_ == op) async_.reset();
}

void SceneManager::SwitchTo(int buildIndex) {
    if (active_) {
        if (beforeUnload_) beforeUnload_();
        world_.UnloadScene(*active_);
        active_.reset();
    }
    active_ = std::make_unique<Scene>(build_[static_cast<size_t>(buildIndex)].name, buildIndex);
    building_ = active_.get();
    world_.BeginConstruction();
    if (const SceneBuilder& build = build_[static_cast<size_t>(buildIndex)].build)
        CallLogged("building scene '" + active_->name() + "'", [&] { build(*active_); });
    building_ = nullptr;
    active_->loaded_ = true;
    world_.EndConstruction();
}

void SceneManager::UnloadAll() {
    if (active_) {
        world_.UnloadScene(*active_);
        active_.reset();
    }
    world_.UnloadScene(*kept_);
}

// ---- facade -----------------------------------------------------------------------------

namespace {
SceneManager& Scenes() {
    return Application::Current().scenes();
}
}  // namespace

namespace {
void ReportNotInBuild(const std::string& which) {
    Debug::LogError(which +
                    " couldn't be loaded because it is not in the build's scene list; the current "
                    "scene stays.");
}
}  // namespace

int SceneManager::Resolve(std::string_view name) const {
    int index = BuildIndexOf(name);
    if (index < 0) ReportNotInBuild("Scene '" + std::string(name) + "'");
    return index;
}

int SceneManager::Resolve(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(build_.size())) return buildIndex;
    ReportNotInBuild("Scene with build index " + std::to_string(buildIndex));
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    SceneManager& sm = Scenes();
    if (int index = sm.Resolve(name); index >= 0) sm.Request(index);
}

void SceneManager::LoadScene(int buildIndex) {
    SceneManager& sm = Scenes();
    if (int index = sm.Resolve(buildIndex); index >= 0) sm.Request(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    SceneManager& sm = Scenes();
    int index = sm.Resolve(name);
    return index < 0 ? nullptr : sm.RequestAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager& sm = Scenes();
    int index = sm.Resolve(buildIndex);
    return index < 0 ? nullptr : sm.RequestAsync(index);
}

const Scene& SceneManager::GetActiveScene() {
    // One shared static object, so the returned reference stays valid when no scene is active.
    static const Scene none("", -1);
    Scene* s = Scenes().activeScene();
    return s ? *s : none;
}

bool SceneManager::IsInBuild(std::string_view name) {
    return Scenes().BuildIndexOf(name) >= 0;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Scenes().build_.size());
}

}  // namespace platform
