// Scene data of "Piano Game": what opens its first ad break, "PianoAdTimeInterval" seconds
// after the scene starts (the piano controller arms every later one as a break closes).
#pragma once

#include "platform/platform.hpp"

namespace game {

class PianoAdBreakTrigger : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(PianoAdBreakTrigger)

    /// Asks the scene's piano controller for its ad break "PianoAdTimeInterval" seconds from
    /// now (the value at this moment).
    void Start() override;
};

}  // namespace game
