// The child's hand-held escape item. Only the drop the player controller calls is here; taking,
// holding and using items join this class later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Inventory : public platform::Behaviour {
    PLATFORM_COMPONENT(Inventory)

    /// Throws the held item, if any (the "Drop" button and a catch call it).
    void DropItem();
};

}  // namespace game
