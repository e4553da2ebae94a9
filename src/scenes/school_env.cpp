#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildSchoolEnv(platform::Scene&) {}

}  // namespace scenes
