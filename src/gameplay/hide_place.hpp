// A bed or a chest the child can hide in. Only the way out that the player controller calls is
// here; entering and the place's own data join this class later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class HidePlace : public platform::Behaviour {
    PLATFORM_COMPONENT(HidePlace)

    /// The child leaves the place (the "Unhide" button calls it through the player).
    void ExitHidePlace();
};

}  // namespace game
