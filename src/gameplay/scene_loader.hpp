// The loader scene's component: loads a scene in the background behind a progress bar, the
// level named in "SceneName" or, as a start scene, the escape start menu.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace game {

class SceneLoader : public platform::Behaviour {
    PLATFORM_COMPONENT(SceneLoader)

    /// This loader opens the escape start menu instead of a level.
    bool isStartScene = false;
    /// The scene to load, set at creation.
    std::string sceneName;
    /// The escape start menu's scene, loaded when isStartScene is set.
    std::string mainMenuSceneName;
    /// The progress bar.
    platform::Ref<platform::Image> loadingBar;
    /// Loaded in place of an empty or unknown scene name, so the bar never waits for ever.
    static constexpr const char* kFallbackScene = "MainMenu";

    /// Takes the scene to load.
    void Awake() override;
    /// Starts the load.
    void Start() override;

    /// Loads sceneName, filling the bar with the load's progress (full at 0.9) every frame
    /// until the new scene replaces this one.
    platform::Routine SceneLoad();
};

}  // namespace game
