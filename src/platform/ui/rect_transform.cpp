#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/device/device.hpp"
#include "platform/ui/layout.hpp"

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

Placement ScreenPlacement() {
    // The screen: its own space has the origin at the lower-left corner.
    return {Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
            Vector2(0, 0)};
}

Vector2 SizeIn(const RectTransform* rt, const Placement& pl) {
    return Mul(rt->anchorMax - rt->anchorMin, pl.parentSize) + rt->sizeDelta;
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

// A rectangle and every rectangle above it, each with its placement, worked out once from the
// screen down: each size depends on the one above, so asking each level for its parent's
// rectangle would make a deep tree's walk quadratic.
class RectChain {
  public:
    explicit RectChain(const RectTransform* rt) {
        for (; rt; rt = rt->parentRect())
            Push({rt, {}});
        Placement pl = ScreenPlacement();
        for (size_t i = size_; i-- > 0;) {
            Level& l = at(i);
            l.placement = pl;
            pl = {SizeIn(l.rt, pl), l.rt->pivot};
        }
        ownSize_ = pl.parentSize;
    }
    /// The bottom rectangle in its own space, its origin at the pivot.
    Rect rect() const {
        const RectTransform* rt = at(0).rt;
        return {-rt->pivot.x * ownSize_.x, -rt->pivot.y * ownSize_.y, ownSize_.x, ownSize_.y};
    }
    /// The placement of the bottom rectangle's parent.
    const Placement& placement() const { return at(0).placement; }
    Vector2 ToScreen(Vector2 p) const {
        for (size_t i = 0; i < size_; ++i) {
            const Level& l = at(i);
            p = PivotInParent(l.rt, l.placement) + Mul(p, LocalScale(l.rt));
        }
        return p;
    }
    Vector2 FromScreen(Vector2 p) const {
        // Undo the chain from the top: each level is a scale about the pivot and a shift.
        for (size_t i = size_; i-- > 0;) {
            const Level& l = at(i);
            Vector2 s = LocalScale(l.rt);
            Vector2 d = p - PivotInParent(l.rt, l.placement);
            p = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
        }
        return p;
    }

  private:
    struct Level {
        const RectTransform* rt;
        Placement placement;
    };
    // Interface trees are shallow: the levels live in the object unless one is deeper.
    static constexpr size_t kInline = 16;
    void Push(Level l) {
        if (size_ < kInline)
            inline_[size_] = l;
        else
            more_.push_back(l);
        ++size_;
    }
    Level& at(size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
    const Level& at(size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }

    std::array<Level, kInline> inline_;
    std::vector<Level> more_;
    size_t size_ = 0;
    Vector2 ownSize_;
};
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
    Placement pl = RectChain(this).placement();
    sizeDelta = size - Mul(anchorMax - anchorMin, pl.parentSize);
}

Rect RectTransform::rect() const {
    return RectChain(this).rect();
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return RectChain(this).ToScreen(local);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return RectChain(this).FromScreen(screen);
}

Rect RectTransform::screenRect() const {
    RectChain chain(this);
    Rect r = chain.rect();
    Vector2 a = chain.ToScreen(r.min()), b = chain.ToScreen(r.max());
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

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* /*camera*/,
                                                              Vector2& localPoint) {
    if (!rect) return false;
    for (const Transform* t = rect->transform(); t; t = t->parent()) {
        const Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->isRootCanvas()) {
            if (c->renderMode == RenderMode::WorldSpace) return false;
            break;
        }
    }
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, localPoint);
}

}  // namespace platform
