// An album page: the page object made from the page template, and its position in the album.
#pragma once

#include "platform/platform.hpp"

namespace game {

class Group : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Group)

    /// The page's position, counted from 0.
    int Index = 0;

    /// A page from `groupTemplate` under `groupsParent`, named "Group-" and its two-digit
    /// number counted from 1, filling its parent, its grid laid out in `columnsPerGroup`
    /// columns. Null (with an error line) when the template cannot be copied.
    static platform::GameObject* CreateGroup(const platform::GameObject* groupTemplate,
                                             platform::Transform* groupsParent, int groupIndex,
                                             int columnsPerGroup);
};

}  // namespace game
