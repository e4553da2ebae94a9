/*
 * Drives a scroll view's content rectangle from pointer drags and places world objects where
 * interface rectangles show on screen. A drag records where the pointer and the content started,
 * and each move sets the content from those two points. LateUpdate, on unscaled time, measures
 * speed during a drag and spends it as a glide afterwards, both through the same velocity. The
 * world placement shares no state with the scrolling: it recomputes its pose from the main camera
 * every frame.
 */
#include "platform/ui/scroll_rect.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"

namespace platform {

// Measured in the view's own rectangle, not the content's, so moving the content does not shift
// the pointer's reference.
Vector2 ScrollRect::LocalPointer(Vector2 screen) const {
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->ScreenToLocal(screen) : screen;
}

void ScrollRect::MoveContentTo(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition;
    c->anchoredPosition = {horizontal ? position.x : now.x, vertical ? position.y : now.y};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    pointerStart_ = LocalPointer(data.position);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content) return;
    // Taken from the drag's start rather than summed move by move, so no error builds up.
    MoveContentTo(contentStart_ + (LocalPointer(data.position) - pointerStart_));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Forgets the last position, so a move made while disabled is not measured as drag speed.
    hasPrevious_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0) return;
    Vector2 position = c->anchoredPosition;
    if (!dragging_ && !(velocity_ == Vector2())) {
        if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 falls to 135 after one second, in however many frames. Multiplying
            // alone never reaches zero, hence the cut-off below 1.
            velocity_ = velocity_ * std::pow(decelerationRate, dt);
            if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
            if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
            MoveContentTo(position + velocity_ * dt);
            // Read back because a locked axis keeps its old coordinate.
            position = c->anchoredPosition;
        } else {
            velocity_ = {};
        }
    }
    if (dragging_ && inertia && hasPrevious_) {
        // The drag's speed, smoothed over a few frames, so the release keeps a steady speed.
        Vector2 measured = (position - previous_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
    }
    // Recorded on idle frames too, so a drag's first frame has a position to measure from.
    previous_ = position;
    hasPrevious_ = true;
}

void RectWorldPose::LateUpdate() {
    Apply();
}

void RectWorldPose::Apply() {
    Transform* parent = transform()->parent();
    const RectTransform* rt =
        parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    const Camera* camera = Camera::main();
    if (!rt || !camera) return;
    Vector2 extent = size;
    if (extent.x <= 0 || extent.y <= 0)
        if (const SpriteRenderer* s = GetComponent<SpriteRenderer>(); s && s->sprite)
            extent = s->sprite->size();
    if (extent.x <= 0 || extent.y <= 0) return;
    // The rectangle's centre and corners in the world, at this object's distance in front of
    // the camera.
    const Transform* eye = camera->transform();
    float depth = Vector3::Dot(transform()->position() - eye->position(), eye->forward());
    // An object at or behind the near plane is brought one unit beyond it.
    if (depth <= camera->nearClipPlane) depth = camera->nearClipPlane + 1;
    Rect r = rt->screenRect();
    Vector3 centre = camera->ScreenToWorldPoint({r.center().x, r.center().y, depth});
    Vector3 right = camera->ScreenToWorldPoint({r.x + r.width, r.center().y, depth});
    Vector3 top = camera->ScreenToWorldPoint({r.center().x, r.y + r.height, depth});
    float width = 2 * Vector3::Distance(centre, right);
    float height = 2 * Vector3::Distance(centre, top);
    // The smaller ratio fits both sides: a 4 by 2 rectangle and a 1 by 1 extent give 2.
    float scale = std::min(width / extent.x, height / extent.y);
    transform()->SetPosition(centre);
    // The parents' scale comes first; the object's own makes up the rest.
    Vector3 above = parent->lossyScale();
    Vector3 local = transform()->localScale();
    // Under a parent scaled by 4, a wanted scale of 2 needs a local 0.5; a zero parent scale is
    // not divided by.
    transform()->SetLocalScale(
        {above.x != 0 ? scale / above.x : scale, above.y != 0 ? scale / above.y : scale, local.z});
}

}  // namespace platform
