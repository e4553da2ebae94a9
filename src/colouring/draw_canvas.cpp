#include "colouring/draw_canvas.hpp"

#include "colouring/rect_helpers.hpp"

namespace game {

using namespace platform;

Ref<DrawCanvas> DrawCanvas::instance;

namespace {
const bool registered = RegisterStaticReset(&DrawCanvas::ResetStatics);
}

const MethodTable& DrawCanvas::Methods() {
    static const MethodTable t("DrawCanvas", &Behaviour::Methods(), {});
    return t;
}

void DrawCanvas::ResetStatics() {
    instance = nullptr;
}

void DrawCanvas::Awake() {
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
        return;
    }
    GiveMainCameraIfLost(instance->gameObject());
    Object::Destroy(gameObject());
}

}  // namespace game
