/*
 * Exposes InteractCall by name so that the event list can be fired through the method table;
 * Interact::ActOn invokes interactEvent directly instead.
 */
#include "gameplay/interact_call_event.hpp"

namespace game {

using namespace platform;

const MethodTable& InteractCallEvent::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"InteractCall", &InteractCallEvent::InteractCall},
                                   });
    return table;
}

void InteractCallEvent::InteractCall() {
    interactEvent.Invoke();
}

}  // namespace game
