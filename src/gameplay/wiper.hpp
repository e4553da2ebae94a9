// A cleaning tool of the punishment: its button sweeps it out and back (a stroke), and a
// stroke wipes at most one dirt mark that stays inside its trigger.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Wiper : public platform::Behaviour {
    PLATFORM_COMPONENT(Wiper)

    /// The part that moves.
    platform::Ref<platform::Transform> wiper;
    /// Its right vector gives the stroke's direction.
    platform::Ref<platform::Transform> player;
    /// Played at each wipe.
    platform::Ref<platform::ParticleSystem> particle;
    /// Length of a stroke, world units.
    float moveDistance = 0.5f;
    /// Seconds for each half of a stroke.
    float moveDuration = 0.2f;
    /// A stroke is running.
    bool isWiping = false;
    /// The running stroke has not wiped a mark yet.
    bool isWiping2 = false;

    /// The wipe button: a stroke, unless one is running.
    void OnWiperButtonPressed();
    /// One stroke, out and back.
    platform::Routine MoveWiper();
    void OnTriggerStay(platform::Collider* other) override;
};

}  // namespace game
