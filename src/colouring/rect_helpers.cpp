#include "colouring/rect_helpers.hpp"

namespace game {

using namespace platform;

void SetAnchoredPosition3D(GameObject* go, Vector3 position) {
    if (!go) return;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition3D(position);
    go->transform()->SetLocalPosition(position);
}

void GiveMainCameraIfLost(GameObject* kept) {
    if (!kept) return;
    if (Canvas* canvas = kept->GetComponent<Canvas>())
        if (!canvas->worldCamera) canvas->worldCamera = Camera::main();
}

}  // namespace game
