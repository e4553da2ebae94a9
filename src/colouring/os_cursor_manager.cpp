/*
 * Supplies an empty method table that falls back on the one of Behaviour.
 */
#include "colouring/os_cursor_manager.hpp"

namespace game {

const platform::MethodTable& OSCursorManager::Methods() {
    static const platform::MethodTable t("OSCursorManager", &platform::Behaviour::Methods(), {});
    return t;
}

}  // namespace game
