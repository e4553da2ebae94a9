/*
 * Supplies a method table that adds no names to those of Behaviour.
 */
#include "shell/quest_update.hpp"

namespace game {

const platform::MethodTable& QuestUpdate::Methods() {
    static const platform::MethodTable table("QuestUpdate", &platform::Behaviour::Methods(), {});
    return table;
}

}  // namespace game
