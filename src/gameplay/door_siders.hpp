// One clickable side of a door, on an object that carries the interaction tag.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Door;

class DoorSiders : public platform::Behaviour {
    PLATFORM_COMPONENT(DoorSiders)

    /// 0 for side A; any other value for side B.
    int doorSideID = 0;
    /// The door of this side.
    platform::Ref<Door> genDoor;

    /// Operates the door from this side (the interaction, the mother and the car call it).
    void InteractWithDoor();
};

}  // namespace game
