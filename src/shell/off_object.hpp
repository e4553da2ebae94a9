// Hides its own object a whole number of seconds after each enabling.
#pragma once

#include "platform/platform.hpp"

namespace game {

class OffObject : public platform::Behaviour {
    PLATFORM_COMPONENT(OffObject)

    /// Whole seconds of scaled time before hiding.
    int time = 0;

    /// Replaces a pending hide by one `time` seconds from now; disabling cancels nothing.
    void OnEnable() override;
    /// Hides the object.
    void off();
};

}  // namespace game
