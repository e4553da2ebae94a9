#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildMainMenu(platform::Scene&) {}

}  // namespace scenes
