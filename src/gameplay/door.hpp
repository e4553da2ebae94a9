// A door, drawer or locker of the level. Only the lock flag that the quest checkpoint clears is
// here; opening, keys and sides join this class later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Door : public platform::Behaviour {
    PLATFORM_COMPONENT(Door)

    /// The door needs its key before it can be opened.
    bool locked = false;
};

}  // namespace game
