// The main menu: coins, the mode choice and the selection steps before the item shop.
#pragma once

#include "platform/platform.hpp"

namespace game {

class MainMenuHandler : public platform::Behaviour {
    PLATFORM_COMPONENT(MainMenuHandler)

    /// The menu of the loaded "MainMenu" scene; absent once that scene is gone.
    static platform::Ref<MainMenuHandler> Instance;
    /// Set by a game scene's exit to the menu: the menu opens on its mode panel (consumed once).
    static bool gameplayback;
    /// The piano scene was opened from the menu, so its exit returns to the menu.
    static bool pianoFromMainMenu;

    static void ResetStatics();
};

}  // namespace game
