// The colouring screen's white overlay, shown and hidden by its animation's "Running"
// parameter.
#pragma once

#include "platform/platform.hpp"

namespace game {

class WhiteArea : public platform::Behaviour {
    PLATFORM_COMPONENT(WhiteArea)

    /// The overlay's animation; reads as absent once its scene is gone.
    static platform::Ref<platform::Animator> WhiteAreaAnimator;

    /// Takes the object's animation when none is registered.
    void Awake() override;
    /// The overlay is hidden each time it is enabled.
    void OnEnable() override;
    /// Sets the trigger "Running"; nothing without an animation.
    void Show();
    /// Clears the flag "Running"; nothing without an animation.
    void Hide();

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();
};

}  // namespace game
