// A marker on the objective's text: no data and no behaviour of its own.
#pragma once

#include "platform/platform.hpp"

namespace game {

class QuestUpdate : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(QuestUpdate)
};

}  // namespace game
