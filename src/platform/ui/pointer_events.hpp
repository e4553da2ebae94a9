// Pointer events of interface objects: enter, exit, down, up and click, found by the
// rectangles of raycast-target graphics on screen-space canvases and delivered before the
// frame's Update calls.
#pragma once

#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"
#include "platform/ui/enabled_registry.hpp"

namespace platform {

class Camera;
class Canvas;
class Graphic;
class GridLayoutGroup;

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
};

/// Where the pointer is during a press or a drag, in screen pixels.
struct PointerEventData {
    Vector2 position;
    /// Movement since the last drag event.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    /// The camera of the canvas pressed on: its world camera for a camera-space canvas, none
    /// for an overlay.
    Ref<Camera> pressEventCamera;
};

/// A component that takes the press and the release of a pointer on its object: the object
/// then takes presses as a button does (the nearest such object at or above the one under the
/// pointer). The release comes wherever the pointer is let go, and also when another object
/// takes the press's drag.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
};

/// A component that follows drags that begin on its object or its children: the pointer moved
/// beyond kDragThreshold pixels while pressed. Every one on the nearest object with one gets
/// the drag; when that is not the object that took the press, the press ends without a click.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    /// Pixels the pointer moves while pressed before a drag begins.
    static constexpr float kDragThreshold = 10;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    /// False when it would ignore drags (an event trigger without drag bindings).
    virtual bool HandlesDrags() const { return true; }
};

/// Scene bindings run on pointer events of its object (and, for enter and exit, of its
/// children). Removable like any component.
class EventTrigger : public Behaviour, public DragHandler {
  public:
    const char* className() const override { return "EventTrigger"; }
    void OnBeginDrag(const PointerEventData&) override { Raise(EventTriggerType::BeginDrag); }
    void OnDrag(const PointerEventData&) override { Raise(EventTriggerType::Drag); }
    void OnEndDrag(const PointerEventData&) override { Raise(EventTriggerType::EndDrag); }
    bool HandlesDrags() const override;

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

/// The run's pointer: hover, press, drag and click over interface objects. Touch input drives
/// it on a mobile platform (the first touch; no hover without a touch), the mouse elsewhere.
/// A lifted touch leaves what it was over at the end of that frame, after the frame's Update
/// calls, which still see it inside. The canvases' layouts run before the pointer's events and
/// again as the frame ends.
class UIPointerModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::UIPointer;
    void PreUpdate() override;
    void FrameEnd() override;
    void SceneUnloading() override;

    /// The topmost raycast-target object under a screen point, or null.
    static GameObject* RaycastAt(Vector2 screenPoint);
    /// The object under the pointer now, or null.
    GameObject* hovered() const { return hover_.empty() ? nullptr : hover_.front().get(); }
    /// True while the pointer is over an interface object.
    bool IsPointerOverGameObject() const { return hovered() != nullptr; }

    /// The enabled canvases, grid layouts and graphics, which enter and leave as they are
    /// enabled and disabled.
    EnabledRegistry<Canvas> canvases;
    EnabledRegistry<GridLayoutGroup> layouts;
    EnabledRegistry<Graphic> graphics;

  private:
    void UpdateHover(GameObject* target);
    /// Ends the press on `pressed`: its event triggers' and pointer handlers' release.
    void RaiseUp(GameObject* pressed);
    void Press(GameObject* target, Vector2 position);
    void Move(Vector2 position);
    void Release(GameObject* target, Vector2 position);

    std::vector<Ref<GameObject>> hover_;  // the hovered object and its parents, innermost first
    Ref<GameObject> pressed_;             // the object that takes the press and the click
    Ref<GameObject> pressedOn_;           // the object under the pointer at the press
    Ref<GameObject> dragged_;             // the object that follows the drag
    bool pressing_ = false;
    bool dragging_ = false;
    bool leaveAtFrameEnd_ = false;
    PointerEventData drag_;
};

/// The current run's interface pointer.
inline UIPointerModule& UIPointerState() {
    return Application::Current().GetModule<UIPointerModule>();
}

}  // namespace platform
