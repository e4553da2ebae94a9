// On the hoop's trigger zone: lights while a thing tagged "Interact" is inside it, with
// confetti at the first entry.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class BasketballHoop : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(BasketballHoop)

    /// Shown while something is inside.
    std::vector<platform::Ref<platform::GameObject>> hoops;
    /// Shown when something enters; left on (showing it again does not restart it).
    platform::Ref<platform::GameObject> confetti;

    void OnTriggerEnter(platform::Collider* other) override;
    /// The first tagged thing to leave turns the highlights off, even with another inside.
    void OnTriggerExit(platform::Collider* other) override;
};

}  // namespace game
