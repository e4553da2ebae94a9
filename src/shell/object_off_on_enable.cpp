#include "shell/object_off_on_enable.hpp"

namespace game {

using namespace platform;

const MethodTable& ObjectOffOnEnable::Methods() {
    static const MethodTable table("ObjectOffOnEnable", &Behaviour::Methods(), {});
    return table;
}

void ObjectOffOnEnable::OnEnable() {
    for (const auto& g : objectToOff)
        g->SetActive(false);
}

void ObjectOffOnEnable::OnDisable() {
    for (const auto& g : objectToOff)
        g->SetActive(true);
}

}  // namespace game
