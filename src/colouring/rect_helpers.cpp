/*
 * Small placement and camera fixes that do nothing for a null object.
 */
#include "colouring/rect_helpers.hpp"

namespace game {

using namespace platform;

void SetAnchoredPosition3D(GameObject* go, Vector3 position) {
    if (!go) return;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition3D(position);
    // Written after the rectangle's position, so the local position is the last one set.
    go->transform()->SetLocalPosition(position);
}

void FillParent(GameObject* go) {
    if (!go) return;
    go->transform()->SetLocalScale(Vector3::one());
    RectTransform* rt = go->GetOrAddComponent<RectTransform>();
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

// A camera that is still there is kept, so repeated calls change nothing.
void GiveMainCameraIfLost(GameObject* kept) {
    if (!kept) return;
    if (Canvas* canvas = kept->GetComponent<Canvas>())
        if (!canvas->worldCamera) canvas->worldCamera = Camera::main();
}

}  // namespace game
