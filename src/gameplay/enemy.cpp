#include "gameplay/enemy.hpp"

namespace game {

using namespace platform;

const MethodTable& Enemy::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"RestartEnemyStats", &Enemy::RestartEnemyStats},
                                   });
    return table;
}

void Enemy::RestartEnemyStats() {}

void Enemy::SendHidePlace() {}

void Enemy::CallEnemy(Vector3 /*pos*/) {}

}  // namespace game
