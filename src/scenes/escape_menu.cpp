// "Escape Menu": the escape gameplay's start menu, with continue, new game and quit, and the
// volume and sensitivity sliders with the button that stores them.
#include "gameplay/main_menu.hpp"
#include "scenes/builder.hpp"
#include "scenes/scenes.hpp"

namespace scenes {

using namespace platform;

void BuildEscapeMenu(Scene&) {
    MakeMainCamera();
    Transform* canvas = NewObject("Canvas")->transform();
    auto* menu = NewObject("MainMenu", canvas)->AddComponent<game::MainMenu>();
    menu->levelSceneName = "School Env";
    MakeText("Title", canvas, "Escape");
    menu->continueButton = MakeButton("continueButton", canvas, menu, "StartGame", 1);
    MakeButton("NewGame", canvas, menu, "StartGame", 0);
    MakeButton("Quit", canvas, menu, "QuitGame");
    Transform* settings = NewObject("Settings", canvas)->transform();
    menu->volumeSlider = MakeSlider("volumeSlider", settings, 0, 1);
    // The level's own settings share the range of its sensitivity slider.
    menu->sensitivitySlider = MakeSlider("sensitivitySlider", settings, 10, 300);
    MakeButton("Apply", settings, menu, "Configure");
}

}  // namespace scenes
