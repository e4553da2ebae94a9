// Creates the book's kept managers and canvases once per run from their templates.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class SingletonManager : public platform::Behaviour {
    PLATFORM_COMPONENT(SingletonManager)

    /// Templates of the kept objects, in dependency order (the picture manager before the
    /// picture canvas).
    std::vector<platform::Ref<platform::GameObject>> values;

    /// Runs InitManagers.
    void Awake() override;
    /// Creates, from each template, an object of the template's name unless an active one of
    /// that name exists already.
    void InitManagers();
};

}  // namespace game
