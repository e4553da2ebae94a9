// 3D physics on Bullet: colliders with layers and a trigger flag, rigid bodies with their
// constraints and force modes, hinge joints, ray and sphere casts, and trigger and collision
// contacts found in each fixed step and dispatched once the step is done. Transforms stay the
// truth: what moved since the last step or query is pushed to Bullet, and dynamic bodies'
// poses are pulled back after each step. Bullet's own types stay inside the module.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class Rigidbody;
class PhysicsModule;
class Terrain;

namespace physics_detail {
class World;
struct ColliderRecord;
struct BodyRecord;
struct JointRecord;
}  // namespace physics_detail

/// Layer numbers the engine reserves; masks are bit sets over layers 0..31.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
}  // namespace Layers

/// The mask bit of one layer.
constexpr int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
}

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// A collider's shape where it stands in the world now: what a navigation bake or a debug view
/// needs of it. A capsule runs along the y axis of `rotation`; a terrain is the height field of
/// its Terrain, `halfExtents` its bounds about `center`.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Terrain };
    Kind kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;
    /// Box half sizes, in world units.
    Vector3 halfExtents;
    /// Sphere and capsule radius.
    float radius = 0;
    /// Capsule length, ends included.
    float height = 0;
};

/// Something that takes up space: the base of every collider shape. While its object is
/// active and it is enabled, it is part of the world: queries find it and it raises contacts.
/// Its shape fields and `isTrigger` are read when it joins the world and whenever its object
/// (or one above it) moves or changes layer; to reshape a collider that stands still, set the
/// fields before it is enabled, or disable and enable it.
class Collider : public Behaviour {
  public:
    const char* className() const override { return "Collider"; }
    void OnEnable() override;
    void OnDisable() override;

    /// Triggers let everything pass and report trigger contacts instead of collisions.
    bool isTrigger = false;
    /// The enabled rigid body on this object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;
    /// The shape as it stands now, from the object's world pose and scale.
    virtual ColliderShape WorldShape() const = 0;

  private:
    friend class physics_detail::World;
    // The module's record of this collider while it is part of the world; it keeps the body
    // found for it, so that no lookup up the hierarchy runs per step.
    physics_detail::ColliderRecord* record_ = nullptr;
};

/// A box of `size` centred on `center`, turned and scaled with its object.
class BoxCollider : public Collider {
  public:
    const char* className() const override { return "BoxCollider"; }
    Vector3 center;
    Vector3 size{1, 1, 1};
    ColliderShape WorldShape() const override;
};

/// A sphere of `radius` at `center`; the radius scales with the object's largest scale.
class SphereCollider : public Collider {
  public:
    const char* className() const override { return "SphereCollider"; }
    Vector3 center;
    float radius = 0.5f;
    ColliderShape WorldShape() const override;
};

/// A capsule of `height`, ends included, and `radius` along one of the object's axes.
class CapsuleCollider : public Collider {
  public:
    const char* className() const override { return "CapsuleCollider"; }
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    /// The axis the capsule runs along: 0 x, 1 y, 2 z.
    int direction = 1;
    ColliderShape WorldShape() const override;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Bit flags that freeze a body's motion along world axes.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

/// A body the physics step moves: gravity, forces, impulses and velocity, stopped by the
/// colliders it meets, its centre of mass at the middle of its colliders. A kinematic body is
/// moved only by its transform, has no velocity of its own and pushes dynamic bodies aside.
/// Small fast bodies are swept, so they neither pass through thin colliders nor miss thin
/// triggers. The fields are read before each fixed step and `velocity` and
/// `angularVelocity` are written back after it.
class Rigidbody : public Behaviour {
  public:
    const char* className() const override { return "Rigidbody"; }
    void OnEnable() override;
    void OnDisable() override;

    float mass = 1.0f;
    /// Velocity lost per second, as a fraction (0 keeps it).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Switching to kinematic drops the body's velocity and spin.
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    /// World velocity of the centre of mass, in metres per second.
    Vector3 velocity;
    /// World angular velocity in radians per second.
    Vector3 angularVelocity;

    /// Force and Acceleration act over the next fixed step; Impulse and VelocityChange change
    /// `velocity` at once. A kinematic body ignores them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, weaker with distance, none beyond `radius`;
    /// `upwardsModifier` lowers the push's centre so bodies are thrown upwards.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    /// Its object's world position.
    Vector3 position() const;

    /// A body at rest for a while sleeps: the step skips it until something touches it, a
    /// force or a velocity is given to it, or it is moved.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

  private:
    friend class physics_detail::World;
    Vector3 pendingAcceleration_;
    bool wakeRequested_ = false;
    bool sleepRequested_ = false;
    physics_detail::BodyRecord* record_ = nullptr;
};

/// Holds its object's rigid body to a hinge: the body turns only about `axis` through
/// `anchor` (both in the body object's own space, fixed where they are when the joint joins
/// the world), against the world or `connectedBody`. A door leaf made dynamic swings on it
/// instead of falling.
class HingeJoint : public Behaviour {
  public:
    const char* className() const override { return "HingeJoint"; }
    void OnEnable() override;
    void OnDisable() override;

    /// The body the hinge is fixed to; null fixes it to the world.
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    /// When set, the turn stays between `minAngle` and `maxAngle` degrees of where it started.
    bool useLimits = false;
    float minAngle = 0;
    float maxAngle = 0;

    /// Degrees turned about the axis since the joint joined the world.
    float angle() const;

  private:
    friend class physics_detail::World;
    physics_detail::JointRecord* record_ = nullptr;
};

/// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

/// What a collision callback learns about the other side. Valid during the call only.
class Collision {
  public:
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's rigid body, or null.
    Rigidbody* rigidbody = nullptr;
    /// This body's velocity minus the other's just before they met.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    /// The other collider's object.
    GameObject* gameObject() const;
    /// The other side's rigid body's transform when it has one, else its collider's.
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

/// The first thing a cast met. Valid until the world changes (use it in the same frame).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    /// The hit body's transform when the collider belongs to one, else the collider's own.
    Transform* transform() const;
};

/// The engine's Physics facade over the current run. Casts never see a collider that holds
/// or touches their start (a ray from a floor does not hit that floor; neither does a sphere
/// cast from a sphere resting on it).
struct Physics {
    /// Every layer except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~LayerBit(Layers::IgnoreRaycast);
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    /// Whether queries see triggers when they ask the global setting; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The nearest collider along the ray within `maxDistance`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
    }
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept along the ray; `distance` is how far its centre travelled.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restores) contacts between two layers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

/// The run's physics: the colliders and bodies of the world, the fixed-step simulation and
/// the contacts it finds.
class PhysicsModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Physics;
    PhysicsModule();
    ~PhysicsModule() override;

    void FixedStep(float dt) override;

    /// Whether colliders on the two layers meet; layers outside 0..31 always do.
    bool LayersCollide(int a, int b) const;
    /// Logs and does nothing for a layer outside 0..31.
    void SetLayersCollide(int a, int b, bool collide);

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;

    /// Colliders that are part of the world now, in the order they joined it: with each one's
    /// WorldShape() and object, everything a bake of the level's geometry needs.
    std::vector<Collider*> LiveColliders() const;

    /// The nearest hit of a ray (radius 0) or sphere cast, or every hit nearest first.
    bool Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, int layerMask,
              QueryTriggerInteraction q, RaycastHit& hit, std::vector<RaycastHit>* all = nullptr);

    /// The module's Bullet world: the components register with it as they are enabled and
    /// disabled, the character controller sweeps in it, and benchmarks compare against
    /// Bullet's own calls on it. Up to date with the transforms after Sync().
    physics_detail::World& world() { return *world_; }
    /// Pushes whatever moved or changed since the last step or query to Bullet.
    void Sync();

    /// The enabled terrains, in the order they were enabled.
    RefList<Terrain>& terrains() { return terrains_; }

  private:
    std::unique_ptr<physics_detail::World> world_;
    RefList<Terrain> terrains_;
};

/// The current run's physics.
inline PhysicsModule& PhysicsState() {
    return Application::Current().GetModule<PhysicsModule>();
}

}  // namespace platform
