// Zooming the colouring screen's drawing camera: a two-finger pinch, the mouse wheel or the
// held zoom buttons change the wanted orthographic size, and the camera eases towards it.
#pragma once

#include "platform/platform.hpp"

namespace game {

class GameManager;

class CameraZoom : public platform::Behaviour {
    PLATFORM_COMPONENT(CameraZoom)

    /// The camera that is zoomed.
    platform::Ref<platform::Camera> targetCamera;
    /// The smallest and the largest orthographic size.
    platform::Vector2 cameraScope{2, 5};
    /// How fast the camera's size follows the wanted size, per second.
    float speed = 5;
    bool enableWheelZoom = true;
    /// The two touches of a pinch, in screen pixels.
    platform::Vector2 firstTouchPosition, secondTouchPosition;
    /// A pinch is in progress.
    bool twoTouchesOrMoreDetected = false;
    /// The pinch distance now and at its last change, and that change, in pixels.
    float currentDistance = 0, initialDistance = 0, offset = 0;
    /// The controller, for its current tool; found when the screen starts.
    platform::Ref<GameManager> gameManager;

    /// The wanted size, and the camera's size when the screen started.
    static float currentOrthographicSize;
    static float initialOrthographicSize;
    /// Size units per pixel of pinch, and per unit of zoom value.
    static float factor;
    /// Zooming is on; set when the screen starts.
    static bool isRunning;
    /// A pinch is in progress.
    static bool isCameraZooming;
    /// A pinch happened since the last one-finger drag began.
    static bool zoomStartedBefore;
    /// A zoom button is held.
    static bool zoomInPress;
    static bool zoomOutPress;

    /// Takes the camera's size as the start and the wanted size, and clears the flags.
    void Start() override;
    /// The pinch and the wheel, while the pointer is over the drawing area.
    void Update() override;
    /// Clamps the wanted size, eases the camera towards it, then applies a held button.
    void LateUpdate() override;

    /// The wanted size goes back to the start size.
    void ResetZoom();
    /// Zoom buttons, bound to their press and release: a held zoom-in suspends dragging with
    /// the hand tool, a held zoom-out with any tool.
    void OnZoomInPress();
    void OnZoomInPressRelease();
    void OnZoomOutPress();
    void OnZoomOutPressRelease();
    /// The wanted size changes by factor × value × the frame's time.
    void ZoomIn(float value);
    void ZoomOut(float value);

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();

  private:
    void OnScreenTouches();
    bool HandToolCurrent() const;
};

}  // namespace game
