#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildPianoGame(platform::Scene&) {}

}  // namespace scenes
