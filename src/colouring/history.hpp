// One picture's undo and redo pool: strokes, stamps and fills in the order they were made, and a
// pointer to the newest one in effect.
#pragma once

#include <vector>

#include "platform/platform.hpp"

namespace game {

class History : public platform::Behaviour {
    PLATFORM_COMPONENT(History)

    enum class EType { Object = 0, Color = 1 };

    /// One action: a placed stroke or stamp, or the colour a part was given.
    struct Element {
        EType type = EType::Object;
        /// The stroke or stamp object, or the part object.
        platform::Ref<platform::GameObject> transform;
        /// For a colour: the colour the part was given.
        platform::Color color;
        /// The drawing order the object was given.
        int sortingOrder = 0;
    };

    /// The screen's undo and redo buttons, looked up by name whenever they are missing (so a
    /// later visit of the screen finds its own buttons).
    platform::Ref<platform::Button> undoBtn;
    platform::Ref<platform::Button> redoBtn;

    /// Discards the undone elements (destroying undone strokes and stamps) and appends.
    void AddToPool(const Element& element);
    /// Undoes the element at the pointer; nothing when none is in effect.
    void UnDo();
    /// Re-applies the element after the pointer; nothing when none is undone.
    void Redo();
    /// Removes the newest element without touching its object (the caller destroys it).
    void RemoveLastElement();
    /// Empties the pool without touching any object.
    void CleanPool();
    /// The newest element, in effect or undone; null when the pool is empty.
    const Element* GetLastElement() const;
    /// Number of elements, in effect or undone.
    int GetPoolSize() const { return static_cast<int>(pool.size()); }
    /// Index of the newest element in effect; -1 when none is.
    int GetPointer() const { return pointer; }
    /// The newest element at or before `index` with the same type and object as `element`.
    const Element* getPreviousElementOf(const Element& element, int index) const;
    /// The drawing order of the object's sprite renderer, or else of its polyline.
    void SetSortingOrder(platform::GameObject* target, int sortingOrder);
    /// Undo is clickable while an element is in effect, redo while one is undone.
    void CheckUnDoRedoButtonsStatus();
    /// Makes `btn` clickable or not; nothing for null.
    void EnableButton(platform::Button* btn);
    void DisableButton(platform::Button* btn);

    /// Every element, oldest first.
    const std::vector<Element>& elements() const { return pool; }

  private:
    int pointer = -1;
    std::vector<Element> pool;
};

}  // namespace game
