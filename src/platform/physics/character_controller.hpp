// The capsule character controller: a walking body moved by calls rather than by the physics
// step. It stands upright whatever its object's rotation, slides along what it meets, steps
// over low obstacles and walks up and down slopes it can climb.
#pragma once

#include "platform/physics/physics.hpp"

namespace platform {

/// Which sides of the capsule touched something during the last move.
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

/// A walking capsule moved only by Move and SimpleMove: it slides along walls and steep
/// slopes, climbs steps up to `stepOffset` and slopes up to `slopeLimit`, keeps to the ground
/// when walking down slopes it could climb, and is pushed by nothing. It meets triggers as a
/// moving collider does; it never meets what it carries (its own object and everything under
/// it). `height`, `radius` and `center` are read at each move, together.
class CharacterController : public Collider {
  public:
    const char* className() const override { return "CharacterController"; }

    /// Full height of the capsule, ends included, in metres.
    float height = 2.0f;
    float radius = 0.5f;
    /// Offset of the capsule's middle from the object's position.
    Vector3 center;
    /// Surfaces steeper than this (degrees) are walls, not ground.
    float slopeLimit = 45.0f;
    /// Obstacles up to this high (metres above the feet) are stepped onto.
    float stepOffset = 0.3f;
    /// Ground this close below the feet is kept to: a walker that stood on ground stays on it
    /// across dips this deep, and down slopes it could climb however fast it walks.
    float skinWidth = 0.08f;
    /// A move shorter than this does not move the capsule (its flags stay as they were).
    float minMoveDistance = 0.001f;

    /// Moves by `motion` at once, stopping at colliders and sliding along them; returns the
    /// sides that touched.
    int Move(Vector3 motion);
    /// Moves at `speed` (metres per second, its y ignored) for this frame's time, falling
    /// under gravity while nothing holds it up. Returns whether it ends grounded.
    bool SimpleMove(Vector3 speed);

    /// Whether the last move ended on ground it can stand on.
    bool isGrounded() const { return grounded_; }
    /// The last move's displacement over its frame time. On the move that lands, the vertical
    /// part is the speed it landed with, so a hard landing reads as one.
    Vector3 velocity() const { return velocity_; }
    /// The CollisionFlags of the last move.
    int collisionFlags() const { return flags_; }

    ColliderShape WorldShape() const override;

  private:
    bool grounded_ = false;
    Vector3 velocity_;
    int flags_ = CollisionFlags::None;
    float fallSpeed_ = 0;
};

}  // namespace platform
