// A setting for the platform's own pointer; it has no behaviour, the pointer is left as it is.
#pragma once

#include "platform/platform.hpp"

namespace game {

class OSCursorManager : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(OSCursorManager)

    enum class CursorStatus { ENABLED, DISABLED };
    CursorStatus status = CursorStatus::ENABLED;
};

}  // namespace game
