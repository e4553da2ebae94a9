// A component the ad manager's object carries with no behaviour of its own.
#pragma once

#include "platform/platform.hpp"

namespace game {

class SolarEngineMMP : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(SolarEngineMMP)
};

}  // namespace game
