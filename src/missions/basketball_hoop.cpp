/*
 * Switches scene objects on and off from trigger contacts, keeping no count of what is inside.
 */
#include "missions/basketball_hoop.hpp"

namespace game {

using namespace platform;

void BasketballHoop::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Interact")) return;
    for (const Ref<GameObject>& h : hoops)
        h->SetActive(true);
    confetti->SetActive(true);
}

void BasketballHoop::OnTriggerExit(Collider* other) {
    // The same filter as on entry, so a thing with another tag cannot switch the hoops off.
    if (!other || !other->CompareTag("Interact")) return;
    for (const Ref<GameObject>& h : hoops)
        h->SetActive(false);
}

}  // namespace game
