#include "colouring/world_space_render.hpp"

namespace game {

using namespace platform;

void WorldSpaceRender::Start() {
    RectTransform* rt = GetComponent<RectTransform>();
    Canvas* canvas = GetComponent<Canvas>();
    if (!rt || !canvas) return;
    const Vector2 position = rt->anchoredPosition, size = rt->sizeDelta;
    const Vector2 anchorMin = rt->anchorMin, anchorMax = rt->anchorMax, pivot = rt->pivot;
    const Vector3 scale = transform()->localScale();
    canvas->renderMode = RenderMode::WorldSpace;
    // Written back in this order, so the switch neither moves nor resizes the canvas.
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    transform()->SetLocalScale(scale);
}

}  // namespace game
