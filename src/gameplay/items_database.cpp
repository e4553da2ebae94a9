/*
 * Gives ItemsDatabase a method table with no entries beyond Behaviour's.
 */
#include "gameplay/items_database.hpp"

namespace game {

using namespace platform;

const MethodTable& ItemsDatabase::Methods() {
    static const MethodTable table("ItemsDatabase", &Behaviour::Methods(), {});
    return table;
}

}  // namespace game
