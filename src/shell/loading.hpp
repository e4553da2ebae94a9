// Loads a named scene in the background behind a progress bar that fills at a set speed; the
// new scene appears only once the bar is full.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace game {

class Loading : public platform::Behaviour {
    PLATFORM_COMPONENT(Loading)

    platform::Ref<platform::Image> fillBar;
    /// Fill added per second of scaled time.
    float speed = 0.01f;
    std::string sceneNameToLoad;
    /// When not "-1", loaded in place of sceneNameToLoad.
    static std::string SceneToLoad;

    bool _loadingComplete = false;
    std::shared_ptr<platform::AsyncOperation> _asyncOperation;

    void Start() override;
    void Update() override;
    /// Starts the loading routine again with sceneNameToLoad.
    void LoadSceneAsync();
    /// The per-frame bar step.
    void FakeLoading();
    /// Marks the bar complete and lets the loaded scene activate.
    void LoadingComplete();

    static void ResetStatics();

  private:
    platform::Routine LoadAsynchronously(std::string sceneName);
};

}  // namespace game
