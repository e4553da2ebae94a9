// The magnifier's camera: follows the cursor in the middle camera's framing.
#pragma once

#include "platform/platform.hpp"

namespace game {

class CursorZoomCamera : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(CursorZoomCamera)

    /// The object named "Cursor", found when the scene starts.
    platform::Ref<platform::GameObject> cursor;
    /// The cameras of the objects named "MiddleCamera" and "MainCamera".
    platform::Ref<platform::Camera> middleCam;
    platform::Ref<platform::Camera> mainCam;
    /// Follow speed per second.
    float speed = 10;
    /// Where the magnifier heads this frame.
    platform::Vector2 newPosition;
    platform::Vector3 tempVector;

    /// Finds the cursor and the two cameras by name.
    void Start() override;
    /// Moves x and y towards the cursor's place in the middle camera's framing; nothing while
    /// one of the three objects is missing.
    void Update() override;
    /// current + (target − current) × clamp01(speed × frame time).
    float GetValue(float currentValue, float targetValue) const;
};

}  // namespace game
