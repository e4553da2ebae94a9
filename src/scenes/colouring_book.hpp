// The colouring book's kept objects, shared by its two scenes: the pictures (drawn in code from
// simple shapes), the picture manager, the picture and drawing canvases and the sounds. Each book
// scene holds the same templates; the first one opened makes the objects, the next finds them by
// name.
#pragma once

#include "platform/platform.hpp"

namespace scenes {

/// The layer of the pictures and of everything drawn on them: only the colouring screen's
/// drawing camera (and its magnifier) draw it there.
inline constexpr int kDrawingLayer = 8;

/// Templates of the kept objects under `held` (the picture manager first), and an object
/// "SingletonManager" that makes those not made yet.
void BuildBookSingletonManager(platform::Transform* held);

}  // namespace scenes
