/*
 * Reports the win to GameControll when a collider tagged "Player" enters; others are ignored.
 */
#include "gameplay/complete_game.hpp"

#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

void CompleteGame::OnTriggerEnter(Collider* other) {
    if (other->CompareTag("Player")) GameControll::instance->GameWin();
}

}  // namespace game
