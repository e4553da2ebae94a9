// Stands for the open and close animations of a panel, which the colouring screen's dialogs
// and overlay drive through animator parameters.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

/// A trigger shows `panel`, and either a second trigger or a flag turned off hides it again.
class PanelAnimation : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(PanelAnimation)

    platform::Ref<platform::GameObject> panel;
    std::string showTrigger;
    std::string hideTrigger;  // empty: hide when the flag `hideFlag` is off
    std::string hideFlag;

    /// Reads the animator on this object after the frame's Update calls have set it.
    void LateUpdate() override;
};

}  // namespace game
