#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildLoadScene(platform::Scene&) {}

}  // namespace scenes
