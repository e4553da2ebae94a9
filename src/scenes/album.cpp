#include "scenes/scenes.hpp"

namespace scenes {

// Empty until its game components are built.
void BuildAlbum(platform::Scene&) {}

}  // namespace scenes
