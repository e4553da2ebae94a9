// The play levels "School Env" and "Tease": one layout of simple boxes, built with the
// game controller, the player with his camera, the mother and the mission zones.
#pragma once

#include "platform/platform.hpp"

namespace scenes {

/// Layers of the levels' objects.
inline constexpr int kPlayerLayer = 8;

/// Fills the scene being built with a level; `tease` picks the tease mode.
void BuildLevel(bool tease);

}  // namespace scenes
