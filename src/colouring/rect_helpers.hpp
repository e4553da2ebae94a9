// Placement helpers shared by the book's components.
#pragma once

#include "platform/platform.hpp"

namespace game {

/// Puts an object at an anchored position: its interface rectangle's when it has one, and its
/// local position in any case, so objects drawn in the world sit where their rectangle says.
void SetAnchoredPosition3D(platform::GameObject* go, platform::Vector3 position);

/// Local scale 1 and both corner offsets 0: the object's rectangle fills what its anchors span
/// of its parent. Gives the object a rectangle when it has none.
void FillParent(platform::GameObject* go);

/// Gives the kept canvas on `kept` the current main camera when its own camera is gone.
void GiveMainCameraIfLost(platform::GameObject* kept);

}  // namespace game
