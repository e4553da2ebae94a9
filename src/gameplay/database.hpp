// One entry of the items list: which hand position holds the item of an id.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

struct Database {
    /// Label of the entry.
    std::string name;
    /// The item id this entry describes.
    int id = 0;
    /// Template of the item's object (no behaviour reads it).
    platform::Prefab item;
    /// Index into `Inventory::handsPos` of the hand that holds this item.
    int handPosID = 0;
};

}  // namespace game
