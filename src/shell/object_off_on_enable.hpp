// Hides a list of objects while it is enabled and shows them again when it is disabled.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class ObjectOffOnEnable : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ObjectOffOnEnable)

    /// Hidden while this is enabled, in list order.
    std::vector<platform::Ref<platform::GameObject>> objectToOff;

    /// Hides every listed object.
    void OnEnable() override;
    /// Shows every listed object, whatever its state before.
    void OnDisable() override;
};

}  // namespace game
