// The goal zone of a level: the child entering it wins.
#pragma once

#include "platform/platform.hpp"

namespace game {

class CompleteGame : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(CompleteGame)

    void OnTriggerEnter(platform::Collider* other) override;
};

}  // namespace game
