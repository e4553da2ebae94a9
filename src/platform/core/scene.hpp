// Scenes are data built in code: the build's list gives each a name, a build index and a builder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.hpp"

namespace platform {

/// One loaded scene, or the kept objects' scene: the owner of its objects.
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    /// Index in the build's scene list; -1 for the kept objects' scene.
    int buildIndex() const { return buildIndex_; }
    /// True once its builder has run, until it is unloaded.
    bool isLoaded() const { return loaded_; }
    /// Its objects with no parent, in scene order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every object of the scene in scene order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Fills a new scene with its objects (GameObject::New creates them in that scene).
using SceneBuilder = std::function<void(Scene&)>;

/// One scene of the build's list: its name and the code that fills it.
struct BuildEntry {
    std::string name;
    SceneBuilder build;
};

/// A background scene load (the engine's AsyncOperation).
class AsyncOperation {
  public:
    /// While false the loaded scene waits and isDone stays false.
    bool allowSceneActivation = true;
    /// True once the new scene is active.
    bool isDone() const { return done_; }
    /// 0 to 0.9 while loading, 0.9 once loaded and held, 1 when done.
    float progress() const;
    const std::string& sceneName() const { return sceneName_; }

  private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    int framesLoading_ = 0;
    int framesNeeded_ = 1;
    bool done_ = false;
    bool loaded() const { return framesLoading_ >= framesNeeded_; }
};

/// The run's scenes: the build list, the active scene, the kept objects and pending loads.
class SceneManager {
  public:
    explicit SceneManager(class World& world);
    ~SceneManager();

    /// Sets the build's scene list; its order gives the build indices.
    void SetBuild(std::vector<BuildEntry> scenes);
    const std::vector<BuildEntry>& build() const { return build_; }
    /// Build index of the named scene, or -1 when it is not in the build.
    int BuildIndexOf(std::string_view name) const;

    /// Frames a background load takes before it reports loaded (tests set it).
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 0 ? 0 : frames; }
    /// Holds every background load at "not yet loaded" until released (tests use it).
    void HoldAsyncLoads(bool hold) { holdAsync_ = hold; }

    /// The build index that a LoadScene asked for, until the switch; -1 when none is pending.
    int pendingLoad() const { return pending_; }
    /// Performs a requested switch; called by the frame loop at the start of a frame.
    void ProcessPendingLoad();
    /// The loaded scene (null before the first), and the kept objects' scene.
    Scene* activeScene() const { return active_.get(); }
    Scene* keptScene() const { return kept_.get(); }
    /// The scene that GameObject::New fills right now.
    Scene* buildTarget() const { return building_ ? building_ : active_.get(); }
    /// Unloads the active scene and the kept objects (the run's end).
    void UnloadAll();
    /// Called just before the active scene is unloaded for a switch.
    void SetBeforeUnload(std::function<void()> call) { beforeUnload_ = std::move(call); }

    // The engine's SceneManager facade.
    /// Replaces the current scene at the start of the next frame; an unknown name logs an
    /// error and the current scene stays.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    /// Starts a background load; null (and an error line) for a scene not in the build. A
    /// second request while one is held back is ignored with a log line and gets the first.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// The loaded scene, or an unnamed empty one before the first load.
    static const Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    /// Whether the build's list has a scene of this name.
    static bool IsInBuild(std::string_view name);

  private:
    /// The build index, or -1 with an error line when the scene is not in the build.
    int Resolve(std::string_view name) const;
    int Resolve(int buildIndex) const;
    void Request(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestAsync(int buildIndex);
    void SwitchTo(int buildIndex);

    World& world_;
    std::vector<BuildEntry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    Scene* building_ = nullptr;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    std::function<void()> beforeUnload_;
    int asyncLoadFrames_ = 3;
    bool holdAsync_ = false;
};

}  // namespace platform
