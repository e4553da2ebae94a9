#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildGame(platform::Scene&) {}

}  // namespace scenes
