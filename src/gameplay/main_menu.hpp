// The escape gameplay's own start menu: continue or start the level anew (through the loader
// scene), quit, and the volume and look-sensitivity sliders.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class MainMenu : public platform::Behaviour {
    PLATFORM_COMPONENT(MainMenu)

    /// The level that continue and new game open.
    std::string levelSceneName;
    /// Usable only when a saved game exists.
    platform::Ref<platform::Button> continueButton;
    /// Master volume, stored as "Volume".
    platform::Ref<platform::Slider> volumeSlider;
    /// Look sensitivity, stored as "Sensitivity".
    platform::Ref<platform::Slider> sensitivitySlider;

    /// Time runs, continue is offered only after a save, and the sliders show the stored
    /// values (first start: 50 and 1, stored at once).
    void Awake() override;

    /// 0 starts a new game, 1 continues; other values do nothing.
    void StartGame(int state);
    /// After 2 s of game time opens the loader for the level, with its save file read.
    platform::Routine ContinueGame();
    /// After 2 s of game time opens the loader for the level, which starts fresh.
    platform::Routine StartNewGame();
    /// Quits the app.
    void QuitGame();
    /// Stores both sliders' values (they apply when the level starts).
    void Configure();

  private:
    platform::Routine OpenLevel(int loadGame);
};

}  // namespace game
