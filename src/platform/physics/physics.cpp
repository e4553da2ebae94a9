/*
 * Gives the physics components and the static Physics facade their behaviour by forwarding to the
 * current run's PhysicsModule, which in turn forwards to the one World it owns. Colliders, bodies
 * and joints join that World in OnEnable and leave it in OnDisable. Forces and sleep requests are
 * only noted on the Rigidbody itself, as velocity, pending acceleration or flags. Casts of every
 * form end in PhysicsModule::Cast, which settles the trigger setting and syncs moved transforms
 * before the World searches.
 */
#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// ---- Colliders ------------------------------------------------------------------------------

void Collider::OnEnable() {
    PhysicsState().world().Add(this);
}

void Collider::OnDisable() {
    PhysicsState().world().Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return physics_detail::World::LinkedBody(this);
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.center = t->TransformPoint(center);
    out.rotation = t->rotation();
    Vector3 h = Vector3::Scale(size, s) * 0.5f;
    // A mirrored scale would make a half extent negative: size 2 at scale -3 gives -3, stored as
    // 3.
    out.halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    return out;
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    out.center = t->TransformPoint(center);
    out.rotation = t->rotation();
    // The largest scale by magnitude is used on every axis, since the result must stay a sphere:
    // radius 0.5 at scale (1, -3, 2) becomes 1.5.
    out.radius = std::fabs(radius) * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
    return out;
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // An out-of-range direction falls to the nearest axis, which also keeps the scale lookups
    // below in bounds.
    int axis = std::clamp(direction, 0, 2);
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.center = t->TransformPoint(center);
    // The shape runs along its own y: a capsule along x or z is turned onto it.
    Quaternion onto = axis == 0   ? Quaternion::Euler(0, 0, 90)
                      : axis == 2 ? Quaternion::Euler(90, 0, 0)
                                  : Quaternion::identity();
    // The order matters: the turn onto the chosen axis happens in the object's own space, and the
    // object's rotation then applies to the result.
    out.rotation = t->rotation() * onto;
    float along = std::fabs(s[axis]);
    // The modulo picks the two axes other than `axis`: for z (2) these are 0 and 1. The larger of
    // them widens the capsule.
    float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    out.radius = std::fabs(radius) * across;
    // The height includes both round ends, so it can't be less than twice the radius. With height
    // 2, radius 0.5, direction y and scale (3, 1, 1), the radius becomes 1.5 and the height rises
    // from 2 to 3, leaving a plain sphere.
    out.height = std::max(std::fabs(height) * along, 2 * out.radius);
    return out;
}

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    // The body is looked up when this is called, not when the cast ran, so the answer follows the
    // collider's present link.
    if (Rigidbody* rb = collider->attachedRigidbody()) return rb->transform();
    return collider->transform();
}

// ---- Rigid bodies and joints ----------------------------------------------------------------

void Rigidbody::OnEnable() {
    PhysicsState().world().Add(this);
}

void Rigidbody::OnDisable() {
    PhysicsState().world().Remove(this);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    // A zero or negative mass counts as 1, which keeps the divisions below finite and the push in
    // the right direction.
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            // Adds up over calls until a step uses it: a force of 10 on mass 2 adds an
            // acceleration of 5, while the same Impulse adds 5 to `velocity` right here.
            pendingAcceleration_ += force / m;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 at = this->position();
    float distance = Vector3::Distance(at, position);
    // Range and falloff are measured from the true `position`; only the direction uses the lowered
    // centre. A radius of zero or less means no limit.
    if (radius > 0 && distance > radius) return;
    Vector3 centre = position - Vector3(0, upwardsModifier, 0);
    Vector3 dir = (at - centre).normalized();
    // A body exactly at the centre has no direction away from it, so it is pushed straight up.
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    // Falls off linearly: force 100 with radius 10 gives 60 at distance 4 and 0 at the rim.
    float strength = radius > 0 ? explosionForce * (1.0f - distance / radius) : explosionForce;
    AddForce(dir * strength, mode);
}

bool Rigidbody::IsSleeping() const {
    if (!record_ || !record_->body || isKinematic) return false;
    // A pending wake already counts as awake, but a pending Sleep() doesn't show until Bullet's
    // body is inactive.
    return !record_->body->isActive() && !wakeRequested_;
}

void Rigidbody::Sleep() {
    // Each request clears the opposite one, so the last call of Sleep() and WakeUp() wins.
    sleepRequested_ = true;
    wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
}

void HingeJoint::OnEnable() {
    PhysicsState().world().Add(this);
}

void HingeJoint::OnDisable() {
    PhysicsState().world().Remove(this);
}

float HingeJoint::angle() const {
    return PhysicsState().world().HingeAngle(this);
}

// ---- The Physics facade ---------------------------------------------------------------------

Vector3 Physics::gravity() {
    return PhysicsState().gravity();
}
void Physics::SetGravity(Vector3 g) {
    PhysicsState().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsState().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsState().queriesHitTriggers = hit;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return PhysicsState().Cast(origin, direction, 0, maxDistance, layerMask, q, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> all;
    RaycastHit first;
    // `first` only fills the required parameter; the hits returned are those gathered in `all`.
    PhysicsState().Cast(origin, direction, 0, maxDistance, layerMask, q, first, &all);
    return all;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    // A negative radius becomes 0, which makes the cast a plain ray.
    return PhysicsState().Cast(origin, direction, std::max(radius, 0.0f), maxDistance, layerMask, q,
                               hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsState().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsState().LayersCollide(layer1, layer2);
}

// ---- The module -----------------------------------------------------------------------------

PhysicsModule::PhysicsModule() : world_(std::make_unique<physics_detail::World>(*this)) {}

// Defined here because destroying the unique_ptr needs the full World type, which the header only
// forward-declares.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::FixedStep(float dt) {
    world_->Step(dt);
}

bool PhysicsModule::LayersCollide(int a, int b) const {
    return world_->LayersCollide(a, b);
}

void PhysicsModule::SetLayersCollide(int a, int b, bool collide) {
    // Both numbers are checked before anything changes, so a bad pair such as (3, 32) leaves the
    // settings as they were.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return;
    }
    world_->SetLayersCollide(a, b, collide);
}

Vector3 PhysicsModule::gravity() const {
    return world_->gravity();
}

void PhysicsModule::SetGravity(Vector3 g) {
    world_->SetGravity(g);
}

std::vector<Collider*> PhysicsModule::LiveColliders() const {
    return world_->LiveColliders();
}

bool PhysicsModule::Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                         int layerMask, QueryTriggerInteraction q, RaycastHit& hit,
                         std::vector<RaycastHit>* all) {
    // An explicit Collide or Ignore overrides the module's setting; only UseGlobal reads it.
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    // Must come before the cast, or an object moved since the last step would be hit at its old
    // place.
    world_->Sync();
    return world_->Cast(origin, direction, radius, maxDistance, layerMask, triggers, hit, all);
}

void PhysicsModule::Sync() {
    world_->Sync();
}

}  // namespace platform
