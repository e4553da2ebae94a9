// A scroll view: a content rectangle that the pointer drags about and that glides on after a
// release, slowing down.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"
#include "platform/ui/pointer_events.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

/// Moves `content` with drags that begin on its object or its children, along the axes it is
/// allowed to; after a release the content keeps its speed and slows down (`inertia`). The
/// content is not held within any bounds.
class ScrollRect : public Behaviour, public DragHandler {
  public:
    const char* className() const override { return "ScrollRect"; }

    /// The rectangle that moves (by its anchored position).
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    /// The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;

    /// The content's speed in pixels per second: measured while dragged, gliding after.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// Ends the glide at once.
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// Glides, or measures the speed of a drag, in real time.
    void LateUpdate() override;
    void OnDisable() override;

  private:
    Vector2 LocalPointer(Vector2 screen) const;
    void MoveContentTo(Vector2 position);

    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previous_;
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

/// Places its object in the world where the interface rectangle above it shows on screen, each
/// frame: at the world point of the rectangle's centre through the main camera, scaled so that
/// `size` (its own extent in local units; its sprite's size when zero) fits in the rectangle
/// with its proportions kept. Sprites under interface objects (thumbnails) show in their
/// rectangles this way. It never changes a rectangle, so it belongs on an object without one.
class RectWorldPose : public Behaviour {
  public:
    const char* className() const override { return "RectWorldPose"; }
    Vector2 size;
    void LateUpdate() override;
    /// Places the object now.
    void Apply();
};

}  // namespace platform
