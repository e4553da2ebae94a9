// The capsule character controller: a walking body moved by calls rather than by the physics
// step. It stands upright whatever its object's rotation and slides along what it meets.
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

/// A walking capsule, upright and sliding along what it meets, moved only by Move and
/// SimpleMove; it meets triggers as a moving collider does.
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

    /// Moves by `motion` at once, stopping at colliders and sliding along them; returns the
    /// sides that touched.
    int Move(Vector3 motion);
    /// Moves at `speed` (metres per second, its y ignored) for this frame's time, falling
    /// under gravity while nothing holds it up. Returns whether it ends grounded.
    bool SimpleMove(Vector3 speed);

    /// Whether the last move ended on ground.
    bool isGrounded() const { return grounded_; }
    /// The last move's displacement over its frame time, falls included.
    Vector3 velocity() const { return velocity_; }
    /// The CollisionFlags of the last move.
    int collisionFlags() const { return flags_; }

    geom::Shape WorldShape() const override;

  private:
    geom::Shape ShapeAt(Vector3 position) const;
    bool Collides(const Collider* other) const;

    bool grounded_ = false;
    Vector3 velocity_;
    int flags_ = CollisionFlags::None;
    float fallSpeed_ = 0;
};

}  // namespace platform
