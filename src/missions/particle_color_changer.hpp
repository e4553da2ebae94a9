// Gives the particle system on its object a random start colour from a list.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class ParticleColorChanger : public platform::Behaviour {
    PLATFORM_COMPONENT(ParticleColorChanger)

    std::vector<platform::Color> particleColor;

    /// The start colour of the particle system on this object: an entry of particleColor,
    /// uniformly at random; an empty list is logged and changes nothing.
    void ChangeColor();
};

}  // namespace game
