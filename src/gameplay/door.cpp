#include "gameplay/door.hpp"

namespace game {

using namespace platform;

const MethodTable& Door::Methods() {
    static const MethodTable table("Door", &Behaviour::Methods(), {});
    return table;
}

}  // namespace game
