// An animated confirmation dialog over a white overlay.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ConfirmDialog : public platform::Behaviour {
    PLATFORM_COMPONENT(ConfirmDialog)

    /// The dialog's animation; its own unless the scene sets one.
    platform::Ref<platform::Animator> animator;
    /// The overlay's animation; the one on the object named "whiteArea" unless set.
    platform::Ref<platform::Animator> whiteAreaAnimator;
    /// Set by Show, cleared by Hide.
    bool visible = false;

    /// Finds the two animations that the scene left unset.
    void Start() override;
    /// Overlay trigger "Running"; dialog flag "Off" cleared and trigger "On".
    void Show();
    /// Overlay flag "Running" cleared; dialog flag "On" cleared and trigger "Off".
    void Hide();
};

}  // namespace game
