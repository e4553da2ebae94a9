// Loads a named scene in the background behind a progress bar that fills at a set speed; the
// new scene appears only once the bar is full.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace game {

class Loading : public platform::Behaviour {
    PLATFORM_COMPONENT(Loading)

    /// The progress bar; its fill amount goes from 0 to 1.
    platform::Ref<platform::Image> fillBar;
    /// Fill added per second of scaled time.
    float speed = 0.01f;
    /// The scene loaded unless SceneToLoad names another.
    std::string sceneNameToLoad;
    /// When not "-1", loaded in place of sceneNameToLoad.
    static std::string SceneToLoad;

    /// The bar has filled and the new scene may show.
    bool _loadingComplete = false;
    /// The load in progress; none before Start or for a scene outside the build.
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;

    /// Starts loading the scene, held back from showing until the bar is full.
    void Start() override;
    /// Fills the bar (FakeLoading).
    void Update() override;
    /// Starts the loading routine again with sceneNameToLoad.
    void LoadSceneAsync();
    /// The per-frame bar step.
    void FakeLoading();
    /// Marks the bar complete and lets the loaded scene activate.
    void LoadingComplete();

    /// SceneToLoad back to "-1" (a new run).
    static void ResetStatics();

  private:
    platform::Routine LoadAsynchronously(std::string sceneName);
};

}  // namespace game
