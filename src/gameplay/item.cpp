/*
 * Gives Item a method table that adds nothing to Behaviour's.
 */
#include "gameplay/item.hpp"

namespace game {

using namespace platform;

const MethodTable& Item::Methods() {
    static const MethodTable table("Item", &Behaviour::Methods(), {});
    return table;
}

}  // namespace game
