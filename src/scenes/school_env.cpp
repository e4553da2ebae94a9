#include "scenes/level.hpp"
#include "scenes/scenes.hpp"

namespace scenes {

// The escape level.
void BuildSchoolEnv(platform::Scene&) {
    BuildLevel(false);
}

}  // namespace scenes
