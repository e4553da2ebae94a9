#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/device/device.hpp"

namespace platform {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The size of the rectangle above `rt` and the position of `rt`'s pivot in that rectangle's
// own space (origin at the parent's pivot).
struct Placement {
    Vector2 parentSize;
    Vector2 parentPivot;
};

Placement PlacementOf(const RectTransform* rt) {
    if (RectTransform* p = rt->parentRect()) return {p->rect().size(), p->pivot};
    // The screen: its own space has the origin at the lower-left corner.
    return {Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
            Vector2(0, 0)};
}

Vector2 PivotInParent(const RectTransform* rt, const Placement& pl) {
    Vector2 parentMin = -Mul(pl.parentPivot, pl.parentSize);
    Vector2 anchorRef =
        parentMin +
        Mul(rt->anchorMin + Mul(rt->anchorMax - rt->anchorMin, rt->pivot), pl.parentSize);
    return anchorRef + rt->anchoredPosition;
}

Vector2 LocalScale(const RectTransform* rt) {
    Vector3 s = rt->transform()->localScale();
    return {s.x, s.y};
}
}  // namespace

Vector3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition.x, anchoredPosition.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    anchoredPosition = {p.x, p.y};
    Vector3 lp = transform()->localPosition();
    lp.z = p.z;
    transform()->SetLocalPosition(lp);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Mul(offset, Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Mul(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    Placement pl = PlacementOf(this);
    sizeDelta = size - Mul(anchorMax - anchorMin, pl.parentSize);
}

Rect RectTransform::rect() const {
    Placement pl = PlacementOf(this);
    Vector2 size = Mul(anchorMax - anchorMin, pl.parentSize) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    const RectTransform* rt = this;
    Vector2 p = local;
    while (rt) {
        Placement pl = PlacementOf(rt);
        p = PivotInParent(rt, pl) + Mul(p, LocalScale(rt));
        rt = rt->parentRect();
    }
    return p;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    // Undo the chain from the top: each level is a scale about the pivot and a shift.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = this; rt; rt = rt->parentRect())
        chain.push_back(rt);
    Vector2 p = screen;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* rt = *it;
        Placement pl = PlacementOf(rt);
        Vector2 s = LocalScale(rt);
        Vector2 d = p - PivotInParent(rt, pl);
        p = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
    }
    return p;
}

Rect RectTransform::screenRect() const {
    Rect r = rect();
    Vector2 a = LocalToScreen(r.min()), b = LocalToScreen(r.max());
    Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint) {
    return rect && rect->screenRect().Contains(screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rect) return false;
    localPoint = rect->ScreenToLocal(screenPoint);
    return true;
}

}  // namespace platform
