// A thing the child throws or knocks at the mother: when it hits her she plays her hit
// reaction and her hit sound.
#pragma once

#include "platform/platform.hpp"

namespace game {

class TeaseItem : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(TeaseItem)

    void OnCollisionEnter(const platform::Collision& collision) override;
    /// One frame later, an explosion impulse on `rb` from this item: force 10, radius 5,
    /// upward modifier 1. Started with StartCoroutine (it takes a body, so no scene binding).
    platform::Routine ApplyExplosion(platform::Rigidbody* rb);
};

}  // namespace game
