#include "gameplay/wiper.hpp"

#include "gameplay/footstep_mark.hpp"

namespace game {

using namespace platform;

const MethodTable& Wiper::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"OnWiperButtonPressed", &Wiper::OnWiperButtonPressed},
                                       {"MoveWiper", &Wiper::MoveWiper},
                                   });
    return table;
}

void Wiper::OnWiperButtonPressed() {
    // One wipe button serves every tool; only the one taken out can sweep.
    if (!gameObject()->activeInHierarchy()) return;
    if (!isWiping) StartCoroutine(MoveWiper());
}

Routine Wiper::MoveWiper() {
    isWiping = true;
    isWiping2 = true;
    // The tool's local position moves by a world vector: under an unrotated parent that is the
    // player's right.
    Vector3 start = wiper->localPosition();
    Vector3 target = start + player->right() * moveDistance;
    // Out, then back, each half `moveDuration` long; each ends exactly on its end point.
    const Vector3 ends[2][2] = {{start, target}, {target, start}};
    for (const auto& half : ends) {
        float elapsed = 0;
        while (elapsed < moveDuration) {
            wiper->SetLocalPosition(
                Vector3::Lerp(half[0], half[1], Mathf::Clamp01(elapsed / moveDuration)));
            elapsed += Time::deltaTime();
            co_await NextFrame();
        }
        wiper->SetLocalPosition(half[1]);
    }
    isWiping = false;
    isWiping2 = false;
}

void Wiper::OnTriggerStay(Collider* other) {
    auto* mark = other->gameObject()->GetComponent<FootstepMark>();
    if (!mark || !isWiping || !isWiping2) return;
    Debug::Log("Trigger stay wipe");
    isWiping2 = false;
    particle->Play();
    mark->Wipe();
}

}  // namespace game
