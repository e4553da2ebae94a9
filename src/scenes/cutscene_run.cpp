#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildCutsceneRun(platform::Scene&) {}

}  // namespace scenes
