#include "gameplay/inventory.hpp"

namespace game {

using namespace platform;

const MethodTable& Inventory::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"DropItem", &Inventory::DropItem},
                                   });
    return table;
}

void Inventory::DropItem() {}

}  // namespace game
