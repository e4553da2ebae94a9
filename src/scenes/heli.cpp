#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildHeli(platform::Scene&) {}

}  // namespace scenes
