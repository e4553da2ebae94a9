#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildCutscene(platform::Scene&) {}

}  // namespace scenes
