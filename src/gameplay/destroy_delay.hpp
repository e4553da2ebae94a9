// Removes its object a fixed time of game time after the object starts.
#pragma once

#include "platform/platform.hpp"

namespace game {

class DestroyDelay : public platform::Behaviour {
    PLATFORM_COMPONENT(DestroyDelay)

    /// Seconds of game time before the object is destroyed.
    float destroyDelay = 0;

    /// Starts WaitAndDestroy.
    void Start() override;
    /// Waits `destroyDelay` seconds of game time (standing still while paused), then destroys
    /// the object.
    platform::Routine WaitAndDestroy();
};

}  // namespace game
