// A timed switch to the next scene.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class Logo : public platform::Behaviour {
    PLATFORM_COMPONENT(Logo)

    /// Seconds of scaled time before the switch.
    float sleepTime = 5;
    /// The scene to load; empty loads nothing.
    std::string nextSceneName;

    void Start() override;
    void LoadScene();
};

}  // namespace game
