/*
 * Converts between screen pixels and world points for perspective and orthographic cameras, and
 * picks the main camera. Both conversions go through coordinates in -1..1 and the view's half
 * height and width at the point's distance, one mirroring the steps of the other. A camera made
 * while an application exists joins the world's list, which main() searches, and leaves it when
 * destroyed.
 */
#include "platform/render/camera.hpp"

#include <cmath>

#include "platform/core/application.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/render/sprite.hpp"

namespace platform {

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // Normalised device coordinates in -1..1.
    float nx = w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f;
    float ny = h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f;
    // Half the view's height at this distance: fixed when orthographic, growing with screen.z in
    // perspective. With orthographic size 5, an 800x500 target and x = 600, nx is 0.5, halfW is 8
    // and local.x is 4.
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * screen.z;
    float halfW = halfH * aspect();
    Vector3 local(nx * halfW, ny * halfH, screen.z);
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * local.z;
    float halfW = halfH * aspect();
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // A perspective view has no extent at distance 0; such a point maps to the middle of the
    // picture instead of dividing by zero.
    float nx = halfW != 0 ? local.x / halfW : 0.0f;
    float ny = halfH != 0 ? local.y / halfH : 0.0f;
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (orthographic) {
        // Orthographic rays are parallel: the pixel moves the origin on the near plane, not the
        // direction.
        Vector3 p = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {p, transform()->forward()};
    }
    // Any positive distance would do, as the difference is normalised below.
    Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Vector3 origin = transform()->position();
    return {origin, (p - origin).normalized()};
}

Camera::Camera() {
    if (Application* app = Application::TryCurrent()) {
        registry_ = &app->world().cameras();
        registry_->push_back(this);
    }
}

Camera::~Camera() {
    // Without this, main() would follow a dangling pointer. The world's list has to outlive the
    // camera for the same reason.
    if (registry_) std::erase(*registry_, this);
}

Camera* Camera::main() {
    SceneManager& scenes = Application::Current().scenes();
    Camera* found = nullptr;
    for (Camera* c : Application::Current().world().cameras()) {
        GameObject* g = c->gameObject();
        // Of the loaded scenes, active, not being destroyed, enabled, and tagged.
        if (!g || (g->scene() != scenes.activeScene() && g->scene() != scenes.keptScene()) ||
            !g->activeInHierarchy() || c->destroyRequested() || !c->enabled() ||
            !g->CompareTag("MainCamera"))
            continue;
        if (!found) {
            found = c;
        } else if (GameObject* f = found->gameObject(); f != g) {
            // The list's order doesn't decide between objects: the one earlier in scene order
            // wins.
            if (InSceneOrder(g, f)) found = c;
        } else {
            // Two on one object: the one added first.
            for (Camera* d : g->GetComponents<Camera>())
                if (d == c || d == found) {
                    found = d;
                    break;
                }
        }
    }
    return found;
}

}  // namespace platform
