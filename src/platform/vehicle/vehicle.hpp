// The car kit: a car whose engine starts and stops and that the touch axes drive while it runs,
// and a camera that follows a car.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// The drivable car of the kit, carried by its rigid body (on the same object). A toy's drive:
/// no wheels or gears, the body's speed follows the throttle at once.
class CarController : public Behaviour {
    PLATFORM_COMPONENT(CarController)

    /// Top speed along its heading, in metres per second, and turn rate, in degrees per second.
    float maxSpeed = 6;
    float turnSpeed = 90;

    /// While the engine runs and its body is dynamic, the touch axes drive it: "Vertical" sets
    /// its speed along its heading, "Horizontal" turns it (the other way when backing up). It
    /// is kept upright.
    void FixedUpdate() override;
    void StartEngine();
    void StopEngine();
    bool engineRunning() const { return engineRunning_; }
    /// How many times the engine was started in the run.
    int engineStarts() const { return engineStarts_; }

  private:
    bool engineRunning_ = false;
    int engineStarts_ = 0;
};

/// A camera that follows `target` from behind at `offset` (along its heading), looking at it
/// level, once per frame after the frame's moves.
class CarCamera : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(CarCamera)

    Ref<Transform> target;
    Vector3 offset{0, 2, -6};

    void LateUpdate() override;
};

}  // namespace platform
