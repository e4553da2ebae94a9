// The scene's list of item entries: every item id that can be picked up has one.
#pragma once

#include <vector>

#include "gameplay/database.hpp"
#include "platform/platform.hpp"

namespace game {

class ItemsDatabase : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ItemsDatabase)

    /// The entries, filled in the scene.
    std::vector<Database> Items;
};

}  // namespace game
