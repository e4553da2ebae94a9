/*
 * Keeps a wanted orthographic size that input changes, while the camera trails behind it. Update
 * feeds the pinch and the wheel into currentOrthographicSize, held buttons feed it from
 * LateUpdate, and in this class LateUpdate alone writes a size to the camera. The wanted size, the
 * flags and the factor are static, so instances share them and they outlive the object. Start has
 * to run first, because it turns zooming on and copies the camera's own size.
 */
#include "colouring/camera_zoom.hpp"

#include "colouring/camera_drag.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/tool.hpp"

namespace game {

using namespace platform;

float CameraZoom::currentOrthographicSize = 0;
float CameraZoom::initialOrthographicSize = 0;
float CameraZoom::factor = 0.01f;
bool CameraZoom::isRunning = false;
bool CameraZoom::isCameraZooming = false;
bool CameraZoom::zoomStartedBefore = false;
bool CameraZoom::zoomInPress = false;
bool CameraZoom::zoomOutPress = false;

namespace {
const bool registered = RegisterStaticReset(&CameraZoom::ResetStatics);
}

const MethodTable& CameraZoom::Methods() {
    using Self = CameraZoom;
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {
                                   {"ResetZoom", &Self::ResetZoom},
                                   {"OnZoomInPress", &Self::OnZoomInPress},
                                   {"OnZoomInPressRelease", &Self::OnZoomInPressRelease},
                                   {"OnZoomOutPress", &Self::OnZoomOutPress},
                                   {"OnZoomOutPressRelease", &Self::OnZoomOutPressRelease},
                                   {"ZoomIn", &Self::ZoomIn},
                                   {"ZoomOut", &Self::ZoomOut},
                               });
    return t;
}

void CameraZoom::ResetStatics() {
    currentOrthographicSize = 0;
    initialOrthographicSize = 0;
    factor = 0.01f;
    isRunning = false;
    isCameraZooming = false;
    zoomStartedBefore = false;
    zoomInPress = false;
    zoomOutPress = false;
}

void CameraZoom::Start() {
    isRunning = true;
    if (!gameManager) gameManager = FindObjectOfType<GameManager>();
    zoomInPress = zoomOutPress = zoomStartedBefore = isCameraZooming = false;
    // Both sizes take the camera's value, so a camera within cameraScope stands still at first and
    // ResetZoom has a size to return to. Without a camera the two sizes keep their old values.
    if (Camera* camera = targetCamera.get())
        currentOrthographicSize = initialOrthographicSize = camera->orthographicSize;
}

bool CameraZoom::HandToolCurrent() const {
    const GameManager* gm = gameManager.get();
    // A missing manager or a missing current tool counts as "not the hand tool".
    return gm && gm->currentTool && gm->currentTool->feature == ToolFeature::Hand;
}

void CameraZoom::Update() {
    if (!isRunning || !GameManager::pointerInDrawArea) return;
    OnScreenTouches();
    if (enableWheelZoom) {
        // Only the wheel's direction counts.
        float wheel = Input::GetAxis("Mouse ScrollWheel");
        // factor × value is 0.01 × 1200 = 12 size units per second, so a frame of 1/60 s moves the
        // wanted size by 0.2.
        if (wheel > 0)
            ZoomIn(1200);
        else if (wheel < 0)
            ZoomOut(1200);
    }
}

void CameraZoom::OnScreenTouches() {
    if (Input::touchCount() < 2) {
        // Dropping below two touches ends the pinch, so the next one measures its own starting
        // distance instead of jumping by the difference to the old one.
        twoTouchesOrMoreDetected = false;
        isCameraZooming = false;
        return;
    }
    zoomStartedBefore = true;
    isCameraZooming = true;
    firstTouchPosition = Input::GetTouch(0).position;
    secondTouchPosition = Input::GetTouch(1).position;
    currentDistance = Vector2::Distance(firstTouchPosition, secondTouchPosition);
    // In the first frame of a pinch both distances are made equal, so offset is 0 and the size
    // waits until the fingers move.
    if (!twoTouchesOrMoreDetected) {
        initialDistance = currentDistance;
        twoTouchesOrMoreDetected = true;
    }
    // Spreading the fingers makes the wanted size smaller: the picture comes closer.
    offset = initialDistance - currentDistance;
    if (offset != 0) {
        // The reference distance moves along with the fingers, so a frame adds just its own
        // change: going from 200 to 250 pixels gives -50 × 0.01 = -0.5.
        initialDistance = currentDistance;
        currentOrthographicSize += offset * factor;
    }
}

void CameraZoom::LateUpdate() {
    // Clamping comes before the easing, so the camera is not led outside the range. A held button
    // adds its step afterwards, and that step is clamped here in the next frame before the camera
    // follows it.
    currentOrthographicSize = Mathf::Clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
    if (Camera* camera = targetCamera.get()) {
        // The cap at 1 makes a long frame land on the wanted size rather than beyond it. With
        // speed 5 and a frame of 0.02 s, t is 0.1 and a tenth of the gap is closed.
        float t = Mathf::Clamp01(speed * Time::smoothDeltaTime());
        camera->orthographicSize += (currentOrthographicSize - camera->orthographicSize) * t;
    }
    // Zoom-in wins when both buttons are held. The rate is 0.01 × 500 = 5 size units per second.
    if (zoomInPress)
        ZoomIn(500);
    else if (zoomOutPress)
        ZoomOut(500);
}

void CameraZoom::ResetZoom() {
    // The camera does not jump, as LateUpdate eases it back over the following frames.
    currentOrthographicSize = initialOrthographicSize;
}

void CameraZoom::OnZoomInPress() {
    zoomInPress = true;
    if (HandToolCurrent()) CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
    zoomInPress = false;
    if (HandToolCurrent()) CameraDrag::isRunning = true;
}

void CameraZoom::OnZoomOutPress() {
    zoomOutPress = true;
    CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
    zoomOutPress = false;
    if (HandToolCurrent()) CameraDrag::isRunning = true;
}

void CameraZoom::ZoomIn(float value) {
    currentOrthographicSize -= factor * value * Time::deltaTime();
}

void CameraZoom::ZoomOut(float value) {
    currentOrthographicSize += factor * value * Time::deltaTime();
}

}  // namespace game
