/*
 * Each enabling schedules a delayed call of off, by its name in the method table.
 */
#include "shell/off_object.hpp"

namespace game {

using namespace platform;

const MethodTable& OffObject::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(), {{"off", &OffObject::off}});
    return table;
}

void OffObject::OnEnable() {
    // A hide left from an earlier enabling would otherwise come before the new delay is over.
    CancelInvoke("off");
    Invoke("off", static_cast<float>(time));
}

void OffObject::off() {
    gameObject()->SetActive(false);
}

}  // namespace game
