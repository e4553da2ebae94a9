// Pointer events of interface objects: enter, exit, down, up and click, found by the
// rectangles of raycast-target graphics on screen-space canvases and delivered before the
// frame's Update calls.
#pragma once

#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

/// Scene bindings run on pointer events of its object (and, for enter and exit, of its
/// children). Removable like any component.
class EventTrigger : public Behaviour {
  public:
    const char* className() const override { return "EventTrigger"; }

    struct Entry {
        EventTriggerType eventID;
        Event callback;
    };
    std::vector<Entry> triggers;

    /// Binds `method` of `target` to the event `type`.
    void Add(EventTriggerType type, Ref<Object> target, std::string method, CallArg arg = {});
    /// Runs the bindings of `type`.
    void Raise(EventTriggerType type) const;
};

/// The run's pointer: hover, press and click over interface objects. Touch input drives it on
/// a mobile platform (the first touch; no hover without a touch), the mouse elsewhere.
class UIPointerModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::UIPointer;
    void PreUpdate() override;
    void SceneUnloading() override;

    /// The topmost raycast-target object under a screen point, or null.
    static GameObject* RaycastAt(Vector2 screenPoint);
    /// The object under the pointer now, or null.
    GameObject* hovered() const { return hover_.empty() ? nullptr : hover_.front().get(); }
    /// True while the pointer is over an interface object.
    bool IsPointerOverGameObject() const { return hovered() != nullptr; }

  private:
    void UpdateHover(GameObject* target);
    void Press(GameObject* target);
    void Release(GameObject* target);

    std::vector<Ref<GameObject>> hover_;  // the hovered object and its parents, innermost first
    Ref<GameObject> pressed_;
    bool pressing_ = false;
};

}  // namespace platform
