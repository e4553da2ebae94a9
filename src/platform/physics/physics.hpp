// Small deterministic 3D physics: colliders with layers and a trigger flag, rigid bodies,
// ray and sphere casts, and trigger and collision contacts found in each fixed step and
// dispatched once the step is done.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/math/math.hpp"
#include "platform/physics/geometry.hpp"

namespace platform {

class Rigidbody;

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

/// Something that takes up space: the base of every collider shape. While its object is
/// active and it is enabled, it is part of the world: queries find it and it raises contacts.
class Collider : public Behaviour {
  public:
    const char* className() const override { return "Collider"; }
    void OnEnable() override;
    void OnDisable() override;

    /// Triggers let everything pass and report trigger contacts instead of collisions.
    bool isTrigger = false;
    /// The rigid body on this object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;
    /// The shape where the collider is now, in world space.
    virtual geom::Shape WorldShape() const = 0;
    /// World bounds of the shape.
    geom::Aabb bounds() const { return WorldShape().Bounds(); }
};

/// A box of `size` centred on `center`, turned and scaled with its object.
class BoxCollider : public Collider {
  public:
    const char* className() const override { return "BoxCollider"; }
    Vector3 center;
    Vector3 size{1, 1, 1};
    geom::Shape WorldShape() const override;
};

/// A sphere of `radius` at `center`; the radius scales with the object's largest scale.
class SphereCollider : public Collider {
  public:
    const char* className() const override { return "SphereCollider"; }
    Vector3 center;
    float radius = 0.5f;
    geom::Shape WorldShape() const override;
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
    geom::Shape WorldShape() const override;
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
/// colliders it meets. A kinematic body is moved only by its transform and pushes nothing.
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
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    /// World velocity in metres per second.
    Vector3 velocity;
    /// World angular velocity in radians per second.
    Vector3 angularVelocity;

    /// Force and Acceleration act over the next fixed step; Impulse and VelocityChange at
    /// once. A kinematic body ignores them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, weaker with distance, none beyond `radius`;
    /// `upwardsModifier` lowers the push's centre so bodies are thrown upwards.
    void AddExplosionForce(float explosionForce, Vector3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    /// Its object's world position.
    Vector3 position() const;

  private:
    friend class PhysicsModule;
    Vector3 pendingAcceleration_;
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
    /// This body's velocity minus the other's at the moment of contact.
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

class PhysicsModule;

/// The engine's Physics facade over the current run.
struct Physics {
    /// Every layer except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~LayerBit(Layers::IgnoreRaycast);
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    /// Whether queries see triggers when they ask the global setting; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The nearest collider along the ray within `maxDistance`; colliders containing the
    /// origin are not seen.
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
    /// A sphere swept along the ray; colliders it overlaps where it starts are not seen.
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
    void FixedStep(float dt) override;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    /// Below this separation two colliders count as touching.
    float contactOffset = 0.01f;

    /// Whether colliders on the two layers meet; layers outside 0..31 always do.
    bool LayersCollide(int a, int b) const;
    /// Logs and does nothing for a layer outside 0..31.
    void SetLayersCollide(int a, int b, bool collide);

    /// Colliders that are part of the world now, in the order they joined it.
    std::vector<Collider*> LiveColliders() const;
    /// A query over the live colliders.
    bool Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, int layerMask,
              QueryTriggerInteraction q, RaycastHit& hit,
              std::vector<RaycastHit>* all = nullptr) const;

    // Registration by the components themselves, as they are enabled and disabled.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);

  private:
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct Contact {
        Ref<Collider> a, b;
        bool trigger = false;
        enum class Phase { Enter, Stay, Exit } phase = Phase::Enter;
        Vector3 relativeVelocity;  // a's body minus b's
        Vector3 point, normal;     // normal from b towards a
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    static PairKey KeyOf(const Collider* x, const Collider* y);
    /// The contact of `x` and `y`, stored with the earlier-made collider as `a`; `normal`
    /// points from `y` towards `x`, `relative` is x's body's velocity minus y's.
    static Contact Between(Collider* x, Collider* y, Vector3 normal, Vector3 relative);

    void Integrate(Rigidbody* body, float dt);
    void Resolve(Rigidbody* body, std::map<PairKey, Contact>& touching);
    void FindTriggers(std::map<PairKey, Contact>& touching);
    void Dispatch(const std::vector<Contact>& contacts);
    bool Pairable(const Collider* a, const Collider* b) const;

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<PairKey, PairState> pairs_;  // contacts of the last step
    uint32_t ignore_[32] = {};
};

/// The current run's physics.
inline PhysicsModule& PhysicsState() {
    return Application::Current().GetModule<PhysicsModule>();
}

}  // namespace platform
