// An album page pointer: a small button that leads to its page.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Group;

class Pointer : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Pointer)

    /// The page it leads to.
    platform::Ref<Group> group;

    /// A pointer from `pointerTemplate` under `pointersParent`, named "Pointer-" and the page's
    /// two-digit number, leading to the page `levelsGroup`; its click hands it to the scene's
    /// UIEvents, looked up at the click. Nothing when an object is missing.
    static void CreatePointer(int groupIndex, platform::GameObject* levelsGroup,
                              const platform::GameObject* pointerTemplate,
                              platform::Transform* pointersParent);
};

}  // namespace game
