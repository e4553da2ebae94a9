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

    /// Calls LoadScene after sleepTime.
    void Start() override;
    /// Loads nextSceneName, unless it is empty.
    void LoadScene();
};

}  // namespace game
