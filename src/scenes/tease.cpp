#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildTease(platform::Scene&) {}

}  // namespace scenes
