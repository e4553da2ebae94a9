// A pickable escape item of the level: a key, a tool or anything that opens a lock or a door.
// Its object also carries a rigid body, kinematic while held and dynamic when dropped.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class Item : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Item)

    /// Id of the item; locks and doors name the id that opens them.
    int itemID = 0;
    /// Display name (no behaviour reads it).
    std::string itemName;
    /// Played once at the camera when the item is picked up.
    platform::AudioClipRef pickupSound;
};

}  // namespace game
