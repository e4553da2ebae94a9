// The way from the colouring book back to the level: the loading overlay, then "School Env"
// 2 s later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class SceneStartup : public platform::Behaviour {
    PLATFORM_COMPONENT(SceneStartup)

    /// The loading overlay.
    platform::Ref<platform::GameObject> Loading;

    /// The back-to-level button: shows the overlay and loads the level 2 s later.
    void SchoolScene();
    /// Loads "School Env".
    void SceneLoad();
    /// Kept for the scene's bindings; shows nothing.
    void ShowAd();
};

}  // namespace game
