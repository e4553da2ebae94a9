/*
 * Runs an event's scene bindings in the order bound, then its run-time listeners. A binding whose
 * target is missing or has no operations is logged and skipped, so the rest still run.
 */
#include "platform/core/event.hpp"

#include "platform/core/debug.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace platform {

void Event::Invoke(const CallArg* argOverride) const {
    // Copies, so a call that changes this list cannot break the walk.
    auto bindings = bindings_;
    // A listener added during the walk first runs at the next Invoke, and one removed during it
    // still runs this time.
    auto listeners = listeners_;
    for (const EventBinding& b : bindings) {
        Object* target = b.target.get();
        const CallArg& arg = argOverride ? *argOverride : b.arg;
        if (!target) {
            Debug::LogError("A scene event calls '" + b.method + "' on an object that is missing.");
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            // SetActive is handled here instead of being sent as a message. A binding with no
            // argument converts to false and so deactivates the object.
            if (b.method == "SetActive")
                go->SetActive(detail::ConvertArg<bool>(arg));
            else
                go->SendMessage(b.method, arg);
            continue;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(target);
        if (!behaviour) {
            Debug::LogError("A scene event calls '" + b.method + "' on '" + target->name() +
                            "', which has no operations.");
            continue;
        }
        World::SafeCall(behaviour, b.method.c_str(), [&] { behaviour->CallByName(b.method, arg); });
    }
    for (auto& l : listeners)
        detail::RunListener(l);
}

// Shared with ValueEvent, which wraps each listener and its value in a call without arguments.
void detail::RunListener(const std::function<void()>& call) {
    CallLogged("an event listener", call);
}

}  // namespace platform
