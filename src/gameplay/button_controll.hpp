// A named on-screen button's hook into the touch-control input: its press and release events
// ask whether the button was pressed or let go this frame, and keep nothing.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class ButtonControll : public platform::Behaviour {
    PLATFORM_COMPONENT(ButtonControll)

    /// The touch-control button asked about.
    std::string Name;

    /// For the button's press event: asks whether `Name` went down this frame.
    void SetDownState();
    /// For the button's release event: asks whether `Name` went up this frame.
    void SetUpState();
};

}  // namespace game
