/*
 * Enabling schedules OffObj by its name in the method table and disabling withdraws it, so a hide
 * never carries over into a later enabling with its own delay.
 */
#include "shell/off_object_after_time.hpp"

namespace game {

using namespace platform;

const MethodTable& OffObjectAfterTime::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {{"OffObj", &OffObjectAfterTime::OffObj}});
    return table;
}

void OffObjectAfterTime::OnEnable() {
    Invoke("OffObj", time);
}

void OffObjectAfterTime::OnDisable() {
    CancelInvoke("OffObj");
}

void OffObjectAfterTime::OffObj() {
    gameObject()->SetActive(false);
}

}  // namespace game
