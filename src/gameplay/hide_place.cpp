#include "gameplay/hide_place.hpp"

namespace game {

using namespace platform;

const MethodTable& HidePlace::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"ExitHidePlace", &HidePlace::ExitHidePlace},
                                   });
    return table;
}

void HidePlace::ExitHidePlace() {}

}  // namespace game
