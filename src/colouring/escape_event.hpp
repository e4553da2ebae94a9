// The device's back key (escape) runs an action set in the scene.
#pragma once

#include "platform/platform.hpp"

namespace game {

class EscapeEvent : public platform::Behaviour {
    PLATFORM_COMPONENT(EscapeEvent)

    /// What the back key does; set in the scene.
    platform::Event escapeEvent;

    /// Raises escapeEvent in a frame in which the back key went down.
    void Update() override;
    /// Raises escapeEvent (a button may call it).
    void OnEscapeClick();
};

}  // namespace game
