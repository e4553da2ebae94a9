// Canvases, grid layouts and the shadow effect of interface objects.
#pragma once

#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of an interface. A screen-space root canvas covers the whole screen; its objects
/// take pointer events (world-space canvases do not here).
class Canvas : public Behaviour {
  public:
    const char* className() const override { return "Canvas"; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    /// Canvases with a higher order lie over lower ones for pointer events.
    int sortingOrder = 0;
    /// True for a canvas with no canvas above it.
    bool isRootCanvas() const;

    /// Runs every pending layout pass at once (grid layouts place their children).
    static void ForceUpdateCanvases();
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Places the active children of its object in a grid of equal cells, row by row from the
/// upper-left corner. Runs before pointer events and at the end of each frame, and on
/// ForceUpdateCanvases.
class GridLayoutGroup : public Behaviour {
  public:
    const char* className() const override { return "GridLayoutGroup"; }
    void OnEnable() override;
    void OnDisable() override;

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    /// Places the children now.
    void SetLayout();

  private:
    // Each child as of the last pass with its rectangle, so that a pass (two a frame) looks a
    // child's rectangle up again only when the child or its rectangle changed.
    struct Child {
        Transform* transform = nullptr;
        Ref<RectTransform> rect;
    };
    std::vector<Child> children_;
    std::vector<RectTransform*> cells_;  // kept for its capacity
};

/// A drop shadow drawn behind an interface graphic; only its on/off state matters here.
class Shadow : public Behaviour {
  public:
    const char* className() const override { return "Shadow"; }
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
};

}  // namespace platform
