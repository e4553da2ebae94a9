// A canvas of the colouring screen drawn in the world instead of over the screen.
#pragma once

#include "platform/platform.hpp"

namespace game {

/// Switches its canvas to world-space rendering when the scene starts, keeping the canvas's
/// rectangle and scale as they were.
class WorldSpaceRender : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(WorldSpaceRender)
    void Start() override;
};

}  // namespace game
