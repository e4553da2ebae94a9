/*
 * Canvases and grid layouts enter the pointer module's registries when enabled and leave them when
 * disabled. ForceUpdateCanvases goes through the registered layouts in scene order, and each one
 * writes anchors, size and position straight into its children's rectangles. Cells are worked out
 * afresh on each pass; what carries over is the lookup of each child's rectangle.
 */
#include "platform/ui/layout.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"
#include "platform/ui/pointer_events.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

void Canvas::Awake() {
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        // A screen-space root covers the screen.
        RectTransform* rt = gameObject()->GetOrAddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {0, 0};
    }
}

void Canvas::OnEnable() {
    UIPointerState().canvases.Add(this);
}

void Canvas::OnDisable() {
    UIPointerState().canvases.Remove(this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ForceUpdateCanvases() {
    UIPointerModule& ui = UIPointerState();
    if (ui.layouts.empty()) return;
    // A copy, in case a layout pass turns a layout off.
    for (GridLayoutGroup* g : ui.layouts.SceneOrdered())
        if (g->isActiveAndEnabled()) g->SetLayout();
}

void GridLayoutGroup::OnEnable() {
    UIPointerState().layouts.Add(this);
}

void GridLayoutGroup::OnDisable() {
    UIPointerState().layouts.Remove(this);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* own = GetComponent<RectTransform>();
    const auto& children = transform()->children();
    children_.resize(children.size());
    std::vector<RectTransform*>& cells = cells_;
    cells.clear();
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* child = children[i];
        // An inactive child takes no cell, so the ones after it move up. Its cache slot stays,
        // since slots go by child index.
        if (!child->gameObject()->activeSelf()) continue;
        Child& known = children_[i];
        RectTransform* rt = known.transform == child ? known.rect.get() : nullptr;
        // Components are only ever appended, so a live rectangle stays the first one.
        if (!rt || rt->destroyRequested()) {
            rt = child->gameObject()->GetComponent<RectTransform>();
            known = {child, rt};
        }
        if (rt) cells.push_back(rt);
    }
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    // Without a rectangle of its own the group counts as one cell wide, which gives a flexible
    // grid one column.
    Rect area = own ? own->rect() : Rect{0, 0, cellSize.x, cellSize.y};
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up, yet cells still fill row by row: 5 children in 4 rows give 2 columns and
            // use only 3 rows.
            columns = (count + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            float step = cellSize.x + spacing.x;
            // The last column needs no spacing after it, so one spacing is added to the width: 320
            // wide with cells of 100 and spacing 10 gives 330 / 110 = 3.
            columns = step > 0 ? static_cast<int>((area.width + spacing.x) / step) : count;
            columns = std::clamp(columns, 1, count);
            break;
        }
    }
    for (int i = 0; i < count; ++i) {
        RectTransform* rt = cells[static_cast<size_t>(i)];
        int col = i % columns, row = i / columns;
        rt->anchorMin = {0, 1};
        rt->anchorMax = {0, 1};
        rt->sizeDelta = cellSize;
        float x = static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = static_cast<float>(row) * (cellSize.y + spacing.y);
        // The position is that of the pivot, with y falling from the top edge: row 1, height 100,
        // no spacing and pivot 0.5 give -150.
        rt->anchoredPosition = {x + cellSize.x * rt->pivot.x,
                                -(y + cellSize.y * (1 - rt->pivot.y))};
    }
}

}  // namespace platform
