// The player's look-and-touch interaction, owner of the popup line through which every player
// message of the level is shown. The interaction ray and its buttons join this class later.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class Interact : public platform::Behaviour {
    PLATFORM_COMPONENT(Interact)

    /// Background of the popup line; shown anew with each message.
    platform::Ref<platform::GameObject> popupTextBg;
    /// Text of the popup line.
    platform::Ref<platform::Text> popupText;

    /// Shows `text` on the popup line at once, replacing what it showed, and restarts the
    /// line's own show-and-fade by showing its background anew.
    void SpecificText(std::string text);
    /// Shows the quest text of the current quest step (steps 0 to 5; others change nothing).
    void QuestText();
};

}  // namespace game
