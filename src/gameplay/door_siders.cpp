/*
 * Passes a click on one side of a door to the shared Door together with that side's number, which
 * decides the opening direction.
 */
#include "gameplay/door_siders.hpp"

#include "gameplay/door.hpp"

namespace game {

using namespace platform;

const MethodTable& DoorSiders::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"InteractWithDoor", &DoorSiders::InteractWithDoor},
                                   });
    return table;
}

void DoorSiders::InteractWithDoor() {
    // genDoor must be set before this is called.
    genDoor->InteractDoor(doorSideID);
}

}  // namespace game
