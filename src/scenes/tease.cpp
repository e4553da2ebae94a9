#include "scenes/level.hpp"
#include "scenes/scenes.hpp"

namespace scenes {

// The tease level.
void BuildTease(platform::Scene&) {
    BuildLevel(true);
}

}  // namespace scenes
