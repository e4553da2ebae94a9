/*
 * Eases its own object towards a goal that Update works out afresh in each frame from the cursor
 * and two cameras; GetValue closes part of the gap per axis.
 */
#include "colouring/cursor_zoom_camera.hpp"

namespace game {

using namespace platform;

namespace {
Camera* CameraNamed(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<Camera>() : nullptr;
}
}  // namespace

void CursorZoomCamera::Start() {
    cursor = GameObject::Find("Cursor");
    middleCam = CameraNamed("MiddleCamera");
    mainCam = CameraNamed("MainCamera");
}

float CursorZoomCamera::GetValue(float currentValue, float targetValue) const {
    return Mathf::Lerp(currentValue, targetValue, speed * Time::deltaTime());
}

void CursorZoomCamera::Update() {
    if (!cursor || !middleCam || !mainCam || mainCam->orthographicSize == 0) return;
    // With sizes 2 and 4, k is 0.5, so a cursor at x 3 and a middle camera at x 10 give 3 × 0.5 +
    // 10 = 11.5. The check above rules out a division by 0.
    float k = middleCam->orthographicSize / mainCam->orthographicSize;
    Vector3 c = cursor->transform()->position();
    Vector3 m = middleCam->transform()->position();
    newPosition = {c.x * k + m.x, c.y * k + m.y};
    // Starting from the present position keeps z unchanged.
    tempVector = transform()->position();
    tempVector.x = GetValue(tempVector.x, newPosition.x);
    tempVector.y = GetValue(tempVector.y, newPosition.y);
    transform()->SetPosition(tempVector);
}

}  // namespace game
