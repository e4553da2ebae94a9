// Interface rectangles: a rectangle laid out against its parent's by anchors, pivot, position and
// size, as interface objects are placed on a canvas.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Camera;

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// The rectangle of an interface object. Its place is measured against the parent's rectangle
/// (or the screen for an object with no rectangle above it); the object's local scale scales it
/// about its pivot. Rotation is not taken into account.
class RectTransform : public Component {
  public:
    const char* className() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Pivot position relative to the anchors' reference point.
    Vector2 anchoredPosition;
    /// Size beyond the anchors' span.
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    /// Anchored position with the object's local depth.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const {
        return anchoredPosition - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y);
    }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2(sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y));
    }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Vector2 size);

    /// The rectangle in the object's own space, its origin at the pivot.
    Rect rect() const;
    /// The rectangle in screen pixels.
    Rect screenRect() const;
    /// The rectangle above this one: the parent's, or the screen.
    RectTransform* parentRect() const;

    /// Screen pixels of a point given in this rectangle's own space.
    Vector2 LocalToScreen(Vector2 local) const;
    /// This rectangle's own space of a screen point.
    Vector2 ScreenToLocal(Vector2 screen) const;
};

/// The engine's helpers for interface rectangles.
struct RectTransformUtility {
    /// True when the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    /// The screen point in the rectangle's own space; false when there is no rectangle.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    /// The same through the camera of the pointer's press. Screen-space canvases, with a
    /// camera or without, are laid out in screen pixels, so the camera changes nothing there;
    /// a rectangle on a world-space canvas is not on the screen: false.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
};

}  // namespace platform
