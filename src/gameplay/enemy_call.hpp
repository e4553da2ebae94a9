// Turns its object's noise into a call of the mother to where the object is.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Enemy;

class EnemyCall : public platform::Behaviour {
    PLATFORM_COMPONENT(EnemyCall)

    /// The mother: the Enemy of the object tagged "Enemy", taken at creation.
    platform::Ref<Enemy> enemy;

    void Awake() override;
    /// Sends the mother to investigate this object's position; nothing without a mother.
    void CallEnemy();
};

}  // namespace game
