// Hides its own object some seconds after it is enabled, unless it is disabled first.
#pragma once

#include "platform/platform.hpp"

namespace game {

class OffObjectAfterTime : public platform::Behaviour {
    PLATFORM_COMPONENT(OffObjectAfterTime)

    /// Seconds of scaled time before hiding.
    float time = 0;

    /// Hides the object `time` seconds from now.
    void OnEnable() override;
    /// Cancels the pending hide.
    void OnDisable() override;
    /// Hides the object.
    void OffObj();
};

}  // namespace game
