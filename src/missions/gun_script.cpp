/*
 * Spawns a copy of the bullet at the muzzle and pushes it off with a single impulse.
 */
#include "missions/gun_script.hpp"

namespace game {

using namespace platform;

const MethodTable& GunScript::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(), {{"Fire", &GunScript::Fire}});
    return table;
}

void GunScript::Fire() {
    GameObject* shot = Instantiate(bullet.get(), bulletPos->position(), bulletPos->rotation());
    audio->Play();
    if (!shot) return;
    // An impulse acts once and is divided by the mass: 10 on a body of mass 2 adds a speed of 5.
    if (auto* body = shot->GetComponent<Rigidbody>())
        body->AddForce(bulletPos->forward() * bulletForce, ForceMode::Impulse);
}

}  // namespace game
