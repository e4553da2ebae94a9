/*
 * Turns the first collision with a tagged target into a hit effect, a reaction of the target and a
 * delayed removal of the bullet. Both branches go through Score, whose flag closes them for the
 * bullet's remaining seconds.
 */
#include "missions/toy_bullet.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kLifeAfterHit = 3;
constexpr float kExplosionForce = 10;
constexpr float kExplosionRadius = 5;
constexpr float kUpwards = 1;
}  // namespace

void ToyBullet::Score() {
    Instantiate(Particle.get(), transform()->position(), transform()->rotation());
    isCollided = true;
}

void ToyBullet::OnCollisionEnter(const Collision& collision) {
    GameObject* target = collision.gameObject();
    if (!target) return;
    if (target->CompareTag("ballon") && !isCollided) {
        Score();
        target->SetActive(false);
        Destroy(gameObject(), kLifeAfterHit);
    }
    if (target->CompareTag("bottles") && !isCollided) {
        Score();
        Rigidbody* body = target->GetComponent<Rigidbody>();
        if (!body) body = target->AddComponent<Rigidbody>();
        // Runs on the bullet itself, whose three seconds of remaining life outlast the one-frame
        // wait.
        StartCoroutine(ApplyExplosion(body));
        Destroy(gameObject(), kLifeAfterHit);
    }
}

Routine ToyBullet::ApplyExplosion(Ref<Rigidbody> rb) {
    co_await NextFrame();
    rb->AddExplosionForce(kExplosionForce, transform()->position(), kExplosionRadius, kUpwards,
                          ForceMode::Impulse);
}

}  // namespace game
