// A line-thickness button of the colouring screen.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ThicknessSize : public platform::Behaviour {
    PLATFORM_COMPONENT(ThicknessSize)

    /// Base stroke width in world units.
    float value = 0.025f;

    /// The button's image keeps its red, green and blue and takes alpha 0.5.
    void EnableSelection();
    /// The same with alpha 1.
    void DisableSelection();
};

}  // namespace game
