/*
 * Gives the pickup marker a method table without entries of its own.
 */
#include "gameplay/mission_pickup.hpp"

namespace game {

using namespace platform;

const MethodTable& MissionPickup::Methods() {
    static const MethodTable table("MissionPickup", &Behaviour::Methods(), {});
    return table;
}

}  // namespace game
