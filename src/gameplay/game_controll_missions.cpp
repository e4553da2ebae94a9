// The game controller's mission entries and the carried mission item. Declared so that the
// interaction and the inventory can reach them; their steps come with the missions.
#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

void GameControll::AddItem(GameObject* /*ItemGO*/) {}

void GameControll::OnGunDeactivate() {}

}  // namespace game
