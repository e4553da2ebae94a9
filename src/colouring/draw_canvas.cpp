/*
 * Lets one canvas survive scene changes: the first to wake registers itself in instance, and a
 * later one finds it there, helps it to a camera and destroys itself.
 */
#include "colouring/draw_canvas.hpp"

#include "colouring/rect_helpers.hpp"

namespace game {

using namespace platform;

Ref<DrawCanvas> DrawCanvas::instance;

namespace {
const bool registered = RegisterStaticReset(&DrawCanvas::ResetStatics);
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
