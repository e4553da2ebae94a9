// Marks an object that offers a mission entry: looking at it shows that mission's button.
#pragma once

#include "platform/platform.hpp"

namespace game {

class MissionPickup : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(MissionPickup)

    // Declared in this order; the interaction tests them car, heli, gun, music.
    bool carPick = false;
    bool gunPick = false;
    bool heliPick = false;
    bool musicPick = false;
};

}  // namespace game
