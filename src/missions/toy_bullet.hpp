// On each toy bullet: the first balloon or bottle it hits scores; a balloon is popped (hidden),
// a bottle is thrown by an explosion. The bullet goes 3 s after it scored; one that hits only
// other things bounces on and stays.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ToyBullet : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ToyBullet)

    /// The hit effect made where the bullet scores.
    platform::Ref<platform::GameObject> Particle;
    /// Set by the first scoring hit; later hits are ignored.
    bool isCollided = false;

    /// "ballon": popped; "bottles": given a body if it has none and blown away.
    void OnCollisionEnter(const platform::Collision& collision) override;
    /// After a frame (the new body is in the world by then), an explosion impulse of 10 from
    /// where the bullet is, radius 5, thrown upwards.
    platform::Routine ApplyExplosion(platform::Ref<platform::Rigidbody> rb);

  private:
    void Score();
};

}  // namespace game
