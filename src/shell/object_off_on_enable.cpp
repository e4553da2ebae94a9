/*
 * Keeps the active state of the listed objects opposite to this component's own, with no record of
 * what it was before.
 */
#include "shell/object_off_on_enable.hpp"

namespace game {

using namespace platform;

void ObjectOffOnEnable::OnEnable() {
    for (const auto& g : objectToOff)
        g->SetActive(false);
}

void ObjectOffOnEnable::OnDisable() {
    for (const auto& g : objectToOff)
        g->SetActive(true);
}

}  // namespace game
