// A free-flying inspection camera on the keyboard and the mouse: the mouse turns it (a yaw,
// then a pitch held within straight up and down), the movement axes fly it along its own
// axes, Shift fast and Control slow, and Q and E climb and sink.
#pragma once

#include "platform/platform.hpp"

namespace game {

class ExtendedFlycam : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ExtendedFlycam)

    float cameraSensitivity = 90;
    float climbSpeed = 4;
    float normalMoveSpeed = 10;
    float slowMoveFactor = 0.25f;
    float fastMoveFactor = 3;
    /// The yaw and the pitch in degrees; the pitch stays within -90 to 90.
    float rotationX = 0;
    float rotationY = 0;

    /// Turns and moves by this frame's mouse, axes and keys.
    void Update() override;
};

}  // namespace game
