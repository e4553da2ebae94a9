/*
 * Makes a thrown item provoke an enemy: a collision with an object tagged "Enemy" plays its hit
 * animation and sound. ApplyExplosion separately pushes a body away from the item, one frame after
 * it is called.
 */
#include "gameplay/tease_item.hpp"

#include "gameplay/enemy.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kExplosionForce = 10;
constexpr float kExplosionRadius = 5;
constexpr float kExplosionUpwards = 1;
}  // namespace

void TeaseItem::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Enemy")) return;
    auto* animator = other->GetComponent<Animator>();
    auto* source = other->GetComponent<AudioSource>();
    auto* enemy = other->GetComponent<Enemy>();
    // All three parts are required before anything plays, so there is no half reaction; the
    // warning names the first one absent.
    if (!animator || !source || !enemy) {
        Debug::LogWarning("TeaseItem '" + name() + "' hit '" + other->name() +
                          "', an \"Enemy\" without " +
                          (!animator ? "an animator"
                           : !source ? "an audio source"
                                     : "Enemy") +
                          "; no reaction.");
        return;
    }
    animator->Play("Hit");
    source->PlayOneShot(enemy->hitSound);
}

Routine TeaseItem::ApplyExplosion(Rigidbody* rb) {
    // The body may be destroyed during the wait, so a reference is held and tested afterwards
    // instead of the raw pointer.
    Ref<Rigidbody> body(rb);
    co_await NextFrame();
    if (body)
        body->AddExplosionForce(kExplosionForce, transform()->position(), kExplosionRadius,
                                kExplosionUpwards, ForceMode::Impulse);
}

}  // namespace game
