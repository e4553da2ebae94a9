/*
 * Replaces only how a coin reward is stored: the saved amount is read, increased and written back
 * at once.
 */
#include "missions/small_ball.hpp"

#include "shell/constants.hpp"

namespace game {

using namespace platform;

const MethodTable& SmallBall::Methods() {
    static const MethodTable table(ClassName, &BoardThrow::Methods(), {});
    return table;
}

void SmallBall::AddCash(int amount) {
    Constants::SetPref(Constants::Cash, Constants::Getprefs(Constants::Cash) + amount);
}

}  // namespace game
