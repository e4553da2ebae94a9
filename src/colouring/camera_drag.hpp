// Panning the colouring screen's zoomed drawing camera: a one-finger or left-button drag with
// the hand tool, or on a desktop a right-button drag with any tool. The camera follows the drag
// within the area of the unzoomed view and glides on after a release.
#pragma once

#include "platform/platform.hpp"

namespace game {

class GameManager;

class CameraDrag : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(CameraDrag)

    /// The camera that is panned.
    platform::Ref<platform::Camera> targetCamera;
    /// The first touch of this frame.
    platform::Touch touch;
    /// Drag positions in scaled world units: the screen point through the main camera, times
    /// the ratio of the target camera's size to the main camera's.
    platform::Vector3 currentTouchPosition, previousTouchPosition, firstTouchPosition;
    /// The first touch position minus the camera position at the start of the drag.
    platform::Vector3 offset;
    /// The camera position being built this frame.
    platform::Vector3 targetCameraPosition;
    /// Lower and upper bounds of the camera position.
    platform::Vector2 xClamp, yClamp;
    /// How fast the camera follows, per second.
    float speed = 10;
    /// The follow speed of a drag; half of it after a release.
    float maxSpeed = 0;
    /// The camera's size when the screen started: the unzoomed view.
    float initialOrthographicSize = 0;
    /// initialOrthographicSize − the wanted zoom size.
    float difference = 0;
    /// A right-button drag is in progress.
    bool rightClickBegan = false;
    /// The controller, for its current tool; found when the screen starts.
    platform::Ref<GameManager> gameManager;

    /// A drag is in progress.
    static bool touchBegan;
    /// Dragging is on: with the hand tool, and during a right-button drag.
    static bool isRunning;

    void Start() override;
    /// Starts, follows and ends drags while the pointer is over the drawing area.
    void Update() override;
    /// Moves the camera towards the drag's goal, within the bounds of the zoom.
    void LateUpdate() override;

    void TouchBegan(platform::Vector3 screenTouchPosition);
    void TouchMoved(platform::Vector3 screenTouchPosition);
    /// Flings the goal on by five times the last movement, at half the follow speed.
    void TouchRelease();

    /// Puts the class-wide state back to its defaults (a new run).
    static void ResetStatics();

  private:
    platform::Vector3 ScaledWorld(platform::Vector3 screen) const;
    void OnSceeenTouch();
};

}  // namespace game
