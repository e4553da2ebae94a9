// Gives a scene object an action for the "Interact" button (hiding places, switches, puzzle
// blocks): the interaction fires its event list.
#pragma once

#include "platform/platform.hpp"

namespace game {

class InteractCallEvent : public platform::Behaviour {
    PLATFORM_COMPONENT(InteractCallEvent)

    /// What pressing "Interact" on the object does; set in the scene.
    platform::Event interactEvent;

    /// Fires `interactEvent`.
    void InteractCall();
};

}  // namespace game
