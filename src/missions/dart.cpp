/*
 * Supplies the payment step of BoardThrow by adding the coins to the stored total, counting a
 * missing entry as 0.
 */
#include "missions/dart.hpp"

#include "shell/constants.hpp"

namespace game {

using namespace platform;

const MethodTable& Dart::Methods() {
    static const MethodTable table(ClassName, &BoardThrow::Methods(), {});
    return table;
}

void Dart::AddCash(int amount) {
    PlayerPrefs::SetInt(Constants::Cash, PlayerPrefs::GetInt(Constants::Cash, 0) + amount);
}

}  // namespace game
