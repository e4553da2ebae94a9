/*
 * Filters collisions by impact speed, then plays the sound and passes the noise on to the
 * EnemyCall of the same object.
 */
#include "gameplay/collide_event.hpp"

#include "gameplay/enemy_call.hpp"

namespace game {

using namespace platform;

void CollideEvent::OnCollisionEnter(const Collision& collision) {
    // Exactly 2.0 is still silent; 2.1 is heard.
    if (collision.relativeVelocity.magnitude() <= kNoiseSpeed) return;
    if (collideSound) AudioSource::PlayClipAtPoint(collideSound, transform()->position());
    if (EnemyCall* call = GetComponent<EnemyCall>()) {
        call->CallEnemy();
    } else if (!warnedNoCall_) {
        // Warns once per object, however often it hits.
        warnedNoCall_ = true;
        Debug::LogWarning("'" + name() + "' has a CollideEvent but no EnemyCall; its noise " +
                          "calls nobody.");
    }
}

}  // namespace game
