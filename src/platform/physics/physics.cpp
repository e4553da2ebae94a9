#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/character_controller.hpp"

namespace platform {

namespace {

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

bool Live(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->destroyRequested();
}

// A collider that moves through the world and so can meet triggers: one with a body, or a
// character controller.
bool Mover(const Collider* c) {
    return c->attachedRigidbody() || dynamic_cast<const CharacterController*>(c);
}

bool Dynamic(const Rigidbody* b) {
    return b && !b->isKinematic && b->isActiveAndEnabled();
}

// Rough point where two touching shapes meet: the surface of `a` towards `b`.
Vector3 ContactPointOf(const geom::Shape& a, Vector3 normal) {
    if (a.kind == geom::Shape::Kind::Box) {
        Quaternion inv = Quaternion::Inverse(a.rotation);
        Vector3 ln = inv * normal;
        float reach =
            std::fabs(ln.x) * a.half.x + std::fabs(ln.y) * a.half.y + std::fabs(ln.z) * a.half.z;
        return a.center - normal * reach;
    }
    Vector3 core = (a.p0 + a.p1) * 0.5f;
    return core - normal * a.radius;
}

}  // namespace

// ---- Colliders ------------------------------------------------------------------------------

void Collider::OnEnable() {
    PhysicsState().Add(this);
}

void Collider::OnDisable() {
    PhysicsState().Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

geom::Shape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    Vector3 half = Vector3::Scale(size, s) * 0.5f;
    return geom::MakeBox(t->TransformPoint(center), t->rotation(), half);
}

geom::Shape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float scale = std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
    return geom::MakeSphere(t->TransformPoint(center), radius * scale);
}

geom::Shape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    int axis = std::clamp(direction, 0, 2);
    Vector3 local;
    local[axis] = 1;
    float along = std::fabs(s[axis]);
    float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius * across;
    float halfCore = std::max(0.0f, height * along * 0.5f - r);
    Vector3 c = t->TransformPoint(center);
    Vector3 dir = t->rotation() * local;
    return geom::MakeCapsule(c - dir * halfCore, c + dir * halfCore, r);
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
    if (Rigidbody* rb = collider->attachedRigidbody()) return rb->transform();
    return collider->transform();
}

// ---- Rigid bodies ---------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    PhysicsState().Add(this);
}

void Rigidbody::OnDisable() {
    PhysicsState().Remove(this);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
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
    if (radius > 0 && distance > radius) return;
    Vector3 centre = position - Vector3(0, upwardsModifier, 0);
    Vector3 dir = (at - centre).normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    float strength = radius > 0 ? explosionForce * (1.0f - distance / radius) : explosionForce;
    AddForce(dir * strength, mode);
}

// ---- The Physics facade ---------------------------------------------------------------------

Vector3 Physics::gravity() {
    return PhysicsState().gravity;
}
void Physics::SetGravity(Vector3 g) {
    PhysicsState().gravity = g;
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
    PhysicsState().Cast(origin, direction, 0, maxDistance, layerMask, q, first, &all);
    return all;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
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

bool PhysicsModule::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (ignore_[a] & (1u << static_cast<unsigned>(b))) == 0;
}

void PhysicsModule::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return;
    }
    uint32_t bitA = 1u << static_cast<unsigned>(a), bitB = 1u << static_cast<unsigned>(b);
    if (collide) {
        ignore_[a] &= ~bitB;
        ignore_[b] &= ~bitA;
    } else {
        ignore_[a] |= bitB;
        ignore_[b] |= bitA;
    }
}

void PhysicsModule::Add(Collider* c) {
    for (auto& r : colliders_)
        if (r.get() == c) return;
    colliders_.emplace_back(c);
}

void PhysicsModule::Remove(Collider* c) {
    std::erase_if(colliders_, [c](const Ref<Collider>& r) { return !r || r.get() == c; });
}

void PhysicsModule::Add(Rigidbody* b) {
    for (auto& r : bodies_)
        if (r.get() == b) return;
    bodies_.emplace_back(b);
}

void PhysicsModule::Remove(Rigidbody* b) {
    std::erase_if(bodies_, [b](const Ref<Rigidbody>& r) { return !r || r.get() == b; });
}

std::vector<Collider*> PhysicsModule::LiveColliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (auto& r : colliders_)
        if (Collider* c = r.get(); Live(c)) out.push_back(c);
    return out;
}

bool PhysicsModule::Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                         int layerMask, QueryTriggerInteraction q, RaycastHit& hit,
                         std::vector<RaycastHit>* all) const {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || maxDistance < 0) return false;
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    bool found = false;
    for (Collider* c : LiveColliders()) {
        if (c->isTrigger && !triggers) continue;
        if ((layerMask & LayerBit(c->gameObject()->layer())) == 0) continue;
        geom::Shape shape = c->WorldShape();
        float t = 0;
        Vector3 n;
        bool met = radius > 0 ? geom::SphereCast(shape, origin, radius, dir, maxDistance, t, n)
                              : geom::RayCast(shape, origin, dir, maxDistance, t, n);
        if (!met) continue;
        RaycastHit h;
        h.distance = t;
        h.normal = n;
        h.point = origin + dir * t - n * radius;
        h.collider = c;
        if (all) all->push_back(h);
        if (!found || t < hit.distance) hit = h;
        found = true;
    }
    if (all)
        std::stable_sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
    return found;
}

bool PhysicsModule::Pairable(const Collider* a, const Collider* b) const {
    if (a == b || a->gameObject() == b->gameObject()) return false;
    if (!LayersCollide(a->gameObject()->layer(), b->gameObject()->layer())) return false;
    Rigidbody* ra = a->attachedRigidbody();
    if (ra && ra == b->attachedRigidbody()) return false;
    // A walking body never meets what it carries.
    if (dynamic_cast<const CharacterController*>(a) && b->transform()->IsChildOf(a->transform()))
        return false;
    if (dynamic_cast<const CharacterController*>(b) && a->transform()->IsChildOf(b->transform()))
        return false;
    return true;
}

PhysicsModule::PairKey PhysicsModule::KeyOf(const Collider* x, const Collider* y) {
    return std::minmax(x->GetInstanceID(), y->GetInstanceID());
}

PhysicsModule::Contact PhysicsModule::Between(Collider* x, Collider* y, Vector3 normal,
                                              Vector3 relative) {
    bool xFirst = x->GetInstanceID() < y->GetInstanceID();
    Contact ct;
    ct.a = xFirst ? x : y;
    ct.b = xFirst ? y : x;
    ct.normal = xFirst ? normal : -normal;
    ct.relativeVelocity = xFirst ? relative : -relative;
    return ct;
}

void PhysicsModule::Integrate(Rigidbody* body, float dt) {
    if (body->isKinematic) {
        body->pendingAcceleration_ = Vector3::zero();
        return;
    }
    Vector3& v = body->velocity;
    if (body->useGravity) v += gravity * dt;
    v += body->pendingAcceleration_ * dt;
    body->pendingAcceleration_ = Vector3::zero();
    if (body->drag > 0) v *= std::max(0.0f, 1.0f - body->drag * dt);
    int c = body->constraints;
    if (c & RigidbodyConstraints::FreezePositionX) v.x = 0;
    if (c & RigidbodyConstraints::FreezePositionY) v.y = 0;
    if (c & RigidbodyConstraints::FreezePositionZ) v.z = 0;
    Transform* t = body->transform();
    t->SetPosition(t->position() + v * dt);
    Vector3& w = body->angularVelocity;
    if (c & RigidbodyConstraints::FreezeRotationX) w.x = 0;
    if (c & RigidbodyConstraints::FreezeRotationY) w.y = 0;
    if (c & RigidbodyConstraints::FreezeRotationZ) w.z = 0;
    float speed = w.magnitude();
    if (speed > 0) {
        t->SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w) * t->rotation());
        if (body->angularDrag > 0) w *= std::max(0.0f, 1.0f - body->angularDrag * dt);
    }
}

void PhysicsModule::Resolve(Rigidbody* body, std::map<PairKey, Contact>& touching) {
    std::vector<Collider*> own;
    for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>())
        if (Live(c) && !c->isTrigger && c->attachedRigidbody() == body) own.push_back(c);
    if (own.empty()) return;
    std::vector<Collider*> world = LiveColliders();
    for (int pass = 0; pass < 2; ++pass) {
        for (Collider* mine : own) {
            for (Collider* other : world) {
                if (other->isTrigger || !Pairable(mine, other)) continue;
                geom::Shape a = mine->WorldShape(), b = other->WorldShape();
                if (!a.Bounds().Overlaps(b.Bounds(), contactOffset)) continue;
                Vector3 n;
                float sep = geom::Separation(a, b, n);
                if (sep >= contactOffset) continue;
                Rigidbody* otherBody = other->attachedRigidbody();
                Vector3 otherV =
                    otherBody && otherBody->isActiveAndEnabled() && !otherBody->isKinematic
                        ? otherBody->velocity
                        : Vector3::zero();
                PairKey key = KeyOf(mine, other);
                if (!touching.count(key)) {
                    Contact ct = Between(mine, other, n, body->velocity - otherV);
                    ct.point = ContactPointOf(a, n);
                    touching.emplace(key, std::move(ct));
                }
                if (sep >= 0) continue;
                bool shared = Dynamic(otherBody) && otherBody != body;
                float push = shared ? -sep * 0.5f : -sep;
                Transform* t = body->transform();
                t->SetPosition(t->position() + n * push);
                float vn = Vector3::Dot(body->velocity, n);
                if (vn < 0) body->velocity -= n * vn;
                if (shared) {
                    Transform* ot = otherBody->transform();
                    ot->SetPosition(ot->position() - n * push);
                    float on = Vector3::Dot(otherBody->velocity, -n);
                    if (on < 0) otherBody->velocity += n * on;
                }
            }
        }
    }
}

void PhysicsModule::FindTriggers(std::map<PairKey, Contact>& touching) {
    struct Entry {
        Collider* collider;
        geom::Shape shape;
        geom::Aabb bounds;
        bool mover;
    };
    std::vector<Entry> world;
    for (Collider* c : LiveColliders()) {
        geom::Shape s = c->WorldShape();
        world.push_back({c, s, s.Bounds(), Mover(c)});
    }
    for (const Entry& m : world) {
        if (!m.mover) continue;
        for (const Entry& o : world) {
            if (!m.collider->isTrigger && !o.collider->isTrigger) continue;
            // A pair of two movers is met once, from the earlier one.
            if (o.mover && o.collider->GetInstanceID() <= m.collider->GetInstanceID()) continue;
            if (!m.bounds.Overlaps(o.bounds, contactOffset)) continue;
            if (!Pairable(m.collider, o.collider)) continue;
            Vector3 n;
            if (geom::Separation(m.shape, o.shape, n) >= contactOffset) continue;
            Contact ct = Between(m.collider, o.collider, n, Vector3::zero());
            ct.trigger = true;
            touching.emplace(KeyOf(m.collider, o.collider), std::move(ct));
        }
    }
}

void PhysicsModule::FixedStep(float dt) {
    std::vector<Rigidbody*> bodies;
    for (auto& r : bodies_)
        if (Rigidbody* b = r.get(); b && b->isActiveAndEnabled()) bodies.push_back(b);
    for (Rigidbody* b : bodies)
        Integrate(b, dt);
    std::map<PairKey, Contact> touching;
    for (Rigidbody* b : bodies)
        if (Dynamic(b)) Resolve(b, touching);
    FindTriggers(touching);

    // Compare with the last step: new pairs enter, lasting triggers stay, lost pairs exit.
    // A pair lost because one side left the world (inactive, disabled, destroyed) ends
    // without a call.
    std::vector<Contact> events;
    std::map<PairKey, PairState> next;
    for (auto& [key, ct] : touching) {
        auto old = pairs_.find(key);
        bool had = old != pairs_.end() && old->second.trigger == ct.trigger;
        if (!had || ct.trigger) {
            Contact e = ct;
            e.phase = had ? Contact::Phase::Stay : Contact::Phase::Enter;
            events.push_back(e);
        }
        next[key] = PairState{ct.a, ct.b, ct.trigger};
    }
    for (auto& [key, old] : pairs_) {
        auto now = touching.find(key);
        if (now != touching.end() && now->second.trigger == old.trigger) continue;
        if (!Live(old.a.get()) || !Live(old.b.get())) continue;
        Contact e;
        e.a = old.a;
        e.b = old.b;
        e.trigger = old.trigger;
        e.phase = Contact::Phase::Exit;
        events.push_back(e);
    }
    pairs_ = std::move(next);
    Dispatch(events);
}

void PhysicsModule::Dispatch(const std::vector<Contact>& contacts) {
    // Every behaviour of the collider's object hears of it, and those of its body's object.
    auto receivers = [](Collider* c) {
        std::vector<Ref<Behaviour>> out;
        auto addFrom = [&](GameObject* g) {
            for (Behaviour* b : g->GetComponents<Behaviour>())
                if (b->awoken()) out.emplace_back(b);
        };
        addFrom(c->gameObject());
        if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
            addFrom(rb->gameObject());
        return out;
    };
    for (const Contact& ct : contacts) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ct.a.get() : ct.b.get();
            Collider* other = side == 0 ? ct.b.get() : ct.a.get();
            if (!self || !other) continue;
            Collision collision;
            if (!ct.trigger) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.relativeVelocity = side == 0 ? ct.relativeVelocity : -ct.relativeVelocity;
                ContactPoint p;
                p.point = ct.point;
                p.normal = side == 0 ? ct.normal : -ct.normal;
                p.thisCollider = self;
                p.otherCollider = other;
                collision.contacts.push_back(p);
            }
            for (auto& ref : receivers(self)) {
                Behaviour* b = ref.get();
                if (!b || !b->gameObject()->activeInHierarchy()) continue;
                Ref<Collider> otherRef(other);
                switch (ct.phase) {
                    case Contact::Phase::Enter:
                        if (ct.trigger)
                            World::SafeCall(b, "OnTriggerEnter",
                                            [&] { b->OnTriggerEnter(otherRef.get()); });
                        else
                            World::SafeCall(b, "OnCollisionEnter",
                                            [&] { b->OnCollisionEnter(collision); });
                        break;
                    case Contact::Phase::Stay:
                        World::SafeCall(b, "OnTriggerStay",
                                        [&] { b->OnTriggerStay(otherRef.get()); });
                        break;
                    case Contact::Phase::Exit:
                        if (ct.trigger)
                            World::SafeCall(b, "OnTriggerExit",
                                            [&] { b->OnTriggerExit(otherRef.get()); });
                        else
                            World::SafeCall(b, "OnCollisionExit",
                                            [&] { b->OnCollisionExit(collision); });
                        break;
                }
            }
        }
    }
}

}  // namespace platform
