// Template objects: scene objects that stand for prefab assets. A template remembers the scene
// data function that built it, so copies of it can be made like copies of a prefab.
#pragma once

#include "platform/core/game_object.hpp"

namespace platform {

/// Carried by a template object and by its copies: how to build another one.
class PrefabSource : public Component {
  public:
    const char* className() const override { return "PrefabSource"; }
    Prefab prefab;
};

/// Builds a template object from `prefab` under `parent`. Put templates under an inactive
/// holder, so that they never run and lookups of active objects do not find them; their
/// components and fields can still be read.
GameObject* MakeTemplate(const Prefab& prefab, Transform* parent);

/// A copy of `original`, built anew by the prefab it was made from, named as `original` and
/// active (as a copy of a prefab asset is), at the pose given. The copy is built from scene
/// data, so changes made to `original` after it was built are not copied. Null, with an error
/// line, when `original` is missing or was not made from a prefab.
GameObject* Instantiate(const GameObject* original, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace platform
