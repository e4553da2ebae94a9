// The game controller's punishment after the last life. Declared so that the lives chain and
// the player's crouch toggle can reach it; its steps come with the punishment itself.
#include "gameplay/game_controll.hpp"

namespace game {

void GameControll::GameOver() {}

void GameControll::UpdatePunishSlider() {}

}  // namespace game
