// The mother of the level. Only what the game controller and the player call on her is here;
// her perception, patrol, chase and catch join this class later.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Enemy : public platform::Behaviour {
    PLATFORM_COMPONENT(Enemy)

    /// She sees the child now; the danger music and the child's hiding read it.
    bool seePlayer = false;

    /// Starts her over after a respawn (called by the game controller).
    void RestartEnemyStats();
    /// The child hid while she saw him: she is told where (called by the player).
    void SendHidePlace();
    /// A noise at `pos` calls her there (a thrown object's hit calls it).
    void CallEnemy(platform::Vector3 pos);
};

}  // namespace game
