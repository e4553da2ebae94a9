// The drone flight package: a body that hovers where it is and flies by the touch-control
// axes, and a camera that follows it.
#pragma once

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Rigidbody;

/// Flies the rigid body on its object: it hovers (no gravity) and, each fixed step, turns its
/// velocity towards what the sticks ask: "Horizontal" sideways, "Vertical" forwards along the
/// drone's heading, the climb axis up and down. Its colliders meet the world as the body's do,
/// so it lands on what it flies into. Its own rotation is held, so knocks never tip it over.
class DroneFlightController : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(DroneFlightController)

    /// Speed in metres per second at full stick, sideways and forwards.
    float speed = 8.0f;
    /// Speed in metres per second at full climb stick.
    float climbSpeed = 4.0f;
    /// How fast the velocity turns towards the sticks', in metres per second per second.
    float acceleration = 24.0f;

    /// The touch-control axis that climbs (positive) and sinks (negative).
    static inline const std::string kClimbAxis = "Climb";

    /// Finds the body, switches its gravity off and holds its rotation.
    void Awake() override;
    void FixedUpdate() override;

  private:
    Ref<Rigidbody> body_;
};

/// Follows `target` from behind at `offset` (along the target's heading), looking at it. Its
/// tilt stays off, so it looks level, until objchanger() switches it on for good: then it
/// also pitches to look straight at the target.
class DroneFollowCamera : public Behaviour {
    PLATFORM_COMPONENT(DroneFollowCamera)

    Ref<Transform> target;
    Vector3 offset{0, 3, -7};
    bool tilt = false;

    void LateUpdate() override;
    /// Switches the tilt on, for good.
    void objchanger();
};

/// Puts `self` behind `target` at `offset` (along the target's heading, its forward axis
/// flattened) looking at it: level unless `tilt`, which also pitches to look straight at it.
/// The drone's and the car kit's cameras follow this way.
void FollowFromBehind(Transform& self, const Transform& target, Vector3 offset, bool tilt);

}  // namespace platform
