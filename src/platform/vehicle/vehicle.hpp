// The car kit: a car whose engine starts and stops, and a camera that follows a car. There is
// no driving model; a drive moves the car by its rigid body or by the scene.
#pragma once

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

/// The drivable car of the kit. Only its engine switch is modelled; the car's rigid body (on
/// the same object) carries it.
class CarController : public Behaviour {
    PLATFORM_COMPONENT(CarController)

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
