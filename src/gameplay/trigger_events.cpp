/*
 * Turns the player's first entry into a one-time event, with `activated` as the latch that both
 * the trigger and LoadState consult.
 */
#include "gameplay/trigger_events.hpp"

namespace game {

using namespace platform;

const MethodTable& TriggerEvents::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"LoadState", &TriggerEvents::LoadState},
                                   });
    return table;
}

void TriggerEvents::OnTriggerEnter(Collider* other) {
    if (!other->CompareTag("Player") || activated) return;
    interactEvent.Invoke();
    activated = true;
}

void TriggerEvents::LoadState() {
    // Reads the latch without changing it, so each call on a fired zone invokes the list again.
    if (activated) OnSaveEvent.Invoke();
}

}  // namespace game
