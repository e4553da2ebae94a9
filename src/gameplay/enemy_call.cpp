/*
 * Finds the mother once, at creation, and hands her this object's position as it is at the moment
 * of each CallEnemy, so an object that has moved calls her to its new place.
 */
#include "gameplay/enemy_call.hpp"

#include "gameplay/enemy.hpp"

namespace game {

using namespace platform;

const MethodTable& EnemyCall::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"CallEnemy", &EnemyCall::CallEnemy},
                                   });
    return table;
}

void EnemyCall::Awake() {
    GameObject* mother = GameObject::FindWithTag("Enemy");
    enemy = mother ? mother->GetComponent<Enemy>() : nullptr;
    if (!enemy)
        Debug::LogWarning("EnemyCall on '" + name() + "' finds no Enemy on an object tagged " +
                          "\"Enemy\"; its noises call nobody.");
}

void EnemyCall::CallEnemy() {
    if (Enemy* mother = enemy.get()) mother->CallEnemy(transform()->position());
}

}  // namespace game
