// The enabled interface components of one kind, kept by their own OnEnable and OnDisable, so
// that a frame walks them instead of searching the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/game_object.hpp"

namespace platform {

template <class T>
class EnabledRegistry {
  public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) { std::erase(items_, c); }
    /// The enabled ones in scene order, as FindObjectsOfType lists them.
    std::vector<T*> SceneOrdered() const {
        std::vector<T*> out = items_;
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
            return ::platform::InSceneOrder(a->gameObject(), b->gameObject());
        });
        return out;
    }
    /// The enabled ones in no particular order.
    const std::vector<T*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

  private:
    std::vector<T*> items_;
};

}  // namespace platform
