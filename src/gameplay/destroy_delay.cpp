/*
 * Start launches a coroutine that sleeps for the delay and then destroys the whole object, not
 * just this component.
 */
#include "gameplay/destroy_delay.hpp"

namespace game {

using namespace platform;

const MethodTable& DestroyDelay::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"WaitAndDestroy", &DestroyDelay::WaitAndDestroy},
                                   });
    return table;
}

void DestroyDelay::Start() {
    StartCoroutine(WaitAndDestroy());
}

Routine DestroyDelay::WaitAndDestroy() {
    // The delay is read when the wait begins, so a later change has no effect.
    co_await WaitForSeconds(destroyDelay);
    Destroy(gameObject());
}

}  // namespace game
