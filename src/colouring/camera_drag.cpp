/*
 * Turns mouse or one-finger input into a moving goal and eases the camera towards it. Update only
 * records positions, through TouchBegan, TouchMoved and TouchRelease; LateUpdate turns them into a
 * clamped camera position every frame, dragging or not, which is what lets the camera glide after
 * a release. CameraZoom supplies the wanted size for the bounds and the pinch flags that decide
 * whether a finger may drag.
 */
#include "colouring/camera_drag.hpp"

#include <cmath>

#include "colouring/camera_zoom.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/tool.hpp"

namespace game {

using namespace platform;

bool CameraDrag::touchBegan = false;
bool CameraDrag::isRunning = false;

namespace {
const bool registered = RegisterStaticReset(&CameraDrag::ResetStatics);
}

void CameraDrag::ResetStatics() {
    touchBegan = false;
    isRunning = false;
}

void CameraDrag::Start() {
    touchBegan = isRunning = rightClickBegan = false;
    if (!gameManager) gameManager = FindObjectOfType<GameManager>();
    // The configured speed is saved here because a release halves the working value and the next
    // TouchBegan restores it.
    maxSpeed = speed;
    if (Camera* camera = targetCamera.get()) initialOrthographicSize = camera->orthographicSize;
}

Vector3 CameraDrag::ScaledWorld(Vector3 screen) const {
    const Camera* main = Camera::main();
    const Camera* camera = targetCamera.get();
    // Without both cameras, or with a main size of zero to divide by, the result is the zero
    // vector.
    if (!main || !camera || main->orthographicSize == 0) return {};
    return main->ScreenToWorldPoint(screen) * (camera->orthographicSize / main->orthographicSize);
}

void CameraDrag::TouchBegan(Vector3 screenTouchPosition) {
    speed = maxSpeed;
    touchBegan = true;
    if (Camera* camera = targetCamera.get()) targetCameraPosition = camera->transform()->position();
    // With all three positions equal and the offset taken from the camera, the goal in LateUpdate
    // works out to the camera's own position, so a press alone does not move it.
    currentTouchPosition = previousTouchPosition = firstTouchPosition =
        ScaledWorld(screenTouchPosition);
    offset = currentTouchPosition - targetCameraPosition;
}

void CameraDrag::TouchMoved(Vector3 screenTouchPosition) {
    previousTouchPosition = currentTouchPosition;
    currentTouchPosition = ScaledWorld(screenTouchPosition);
}

void CameraDrag::TouchRelease() {
    rightClickBegan = false;
    touchBegan = false;
    Vector3 last = currentTouchPosition - previousTouchPosition;
    // Only the goal moves here: a last movement of 0.2 pushes it on by 1, and LateUpdate covers
    // that distance over the next frames.
    currentTouchPosition.x += last.x * 5;
    currentTouchPosition.y += last.y * 5;
    speed = maxSpeed * 0.5f;
}

void CameraDrag::Update() {
    if (!GameManager::pointerInDrawArea) return;
    const bool mobile = Application::isMobilePlatform();
    if (!mobile && Input::GetMouseButtonDown(1)) {
        rightClickBegan = true;
        isRunning = true;
        TouchBegan(Input::mousePosition());
    }
    if (!isRunning) return;
    if (mobile) {
        OnSceeenTouch();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        TouchBegan(Input::mousePosition());
    } else if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1)) {
        if (rightClickBegan) {
            TouchRelease();
            const GameManager* gm = gameManager.get();
            // The right button switched dragging on for itself, so it goes off again unless the
            // Hand tool is current.
            if (!gm || !gm->currentTool || gm->currentTool->feature != ToolFeature::Hand)
                isRunning = false;
        } else if (touchBegan) {
            TouchRelease();
        }
    }
    // TouchRelease has cleared both flags by now, so a release frame does not overwrite the flung
    // position with the pointer's.
    if (touchBegan || rightClickBegan) TouchMoved(Input::mousePosition());
}

void CameraDrag::OnSceeenTouch() {
    if (Input::touchCount() != 1 || CameraZoom::isCameraZooming) return;
    touch = Input::GetTouch(0);
    Vector3 at(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            TouchBegan(at);
            break;
        case TouchPhase::Moved:
            // After a pinch the remaining finger starts the drag afresh instead of jumping.
            if (CameraZoom::zoomStartedBefore) {
                CameraZoom::zoomStartedBefore = false;
                TouchBegan(at);
            } else {
                TouchMoved(at);
            }
            break;
        case TouchPhase::Ended:
            if (!CameraZoom::zoomStartedBefore && touchBegan) TouchRelease();
            break;
        default:
            break;
    }
}

void CameraDrag::LateUpdate() {
    Camera* camera = targetCamera.get();
    if (!camera) return;
    difference = initialOrthographicSize - CameraZoom::currentOrthographicSize;
    const float a = camera->aspect();
    const float d = std::fabs(difference);
    // The bounds grow with the zoom: from size 5 to 3 at aspect 0.5, d is 2, so x stays within 1
    // and y within 2 of zero. Unzoomed, both ranges shrink to zero and hold the camera there.
    xClamp = {-d * a, d * a};
    yClamp = {-d, d};
    Vector3 c = camera->transform()->position();
    // The camera position at the start of the drag, moved opposite to the finger's movement,
    // so the picture follows the finger.
    Vector3 goal = firstTouchPosition - (currentTouchPosition - firstTouchPosition) - offset;
    // The share of the remaining way covered this frame: speed 10 over 0.02 s gives 0.2. The clamp
    // stops a long frame from overshooting the goal.
    float t = Mathf::Clamp01(speed * Time::smoothDeltaTime());
    float x = c.x + (goal.x - c.x) * t;
    float y = c.y + (goal.y - c.y) * t;
    x = Mathf::Clamp(x, xClamp.x, xClamp.y);
    y = Mathf::Clamp(y, yClamp.x, yClamp.y);
    // At a bound the drag re-anchors, so a movement back responds at once.
    if (x == xClamp.x || x == xClamp.y) {
        // With the first position equal to the current one, the goal on this axis becomes x
        // itself, which also ends any glide left over from a release.
        firstTouchPosition.x = currentTouchPosition.x;
        offset.x = currentTouchPosition.x - x;
    }
    if (y == yClamp.x || y == yClamp.y) {
        firstTouchPosition.y = currentTouchPosition.y;
        offset.y = currentTouchPosition.y - y;
    }
    camera->transform()->SetPosition({x, y, c.z});
}

}  // namespace game
