/*
 * Keeps the first manager, with its picture list and current index, across scene loads and looks
 * pictures up by index.
 */
#include "colouring/shapes_manager.hpp"

namespace game {

using namespace platform;

Ref<ShapesManager> ShapesManager::instance;

namespace {
const bool registered = RegisterStaticReset(&ShapesManager::ResetStatics);
}

void ShapesManager::ResetStatics() {
    instance = nullptr;
}

void ShapesManager::Awake() {
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
        lastSelectedShape = 0;
    } else {
        Object::Destroy(gameObject());
    }
}

GameObject* ShapesManager::ShapeAt(int index) const {
    // With 5 pictures the indices 0 to 4 are valid; -1 and 5 give null.
    if (index < 0 || index >= count()) return nullptr;
    return shapes[static_cast<size_t>(index)].gameTemplate.get();
}

}  // namespace game
