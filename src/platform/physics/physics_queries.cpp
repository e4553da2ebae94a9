// Ray and sphere casts: Bullet's broadphase finds the colliders whose bounds the cast crosses,
// and exact tests against each shape give the hit. Exact tests cost a fraction of Bullet's
// iterative ones, see surfaces at any distance (Bullet's rays miss those closer than about
// a centimetre) and make the engine's start rule plain: a collider that holds or touches the
// cast's start is not seen.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.hpp"

namespace platform::physics_detail {

namespace {

// Closer than this to a surface, a cast starts on it.
constexpr float kOnSurface = 1e-4f;
// Casts of infinite reach stop here; Bullet's bounds tests want finite rays.
constexpr float kFarthest = 1e5f;

bool Live(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->destroyRequested();
}

// The first t >= 0 at which the ray o + d t (d unit) meets the sphere of radius r around c,
// for an origin outside it.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float s = -b - std::sqrt(disc);
    if (s < 0) return false;
    t = s;
    return true;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0) return a;
    return a + ab * std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The ray against the capsule of radius r around segment a-b, for an origin outside it.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float& t) {
    bool found = false;
    float best = 0, s = 0;
    Vector3 ab = b - a;
    float len = ab.magnitude();
    if (len > 1e-7f) {
        Vector3 u = ab / len;
        Vector3 ao = o - a;
        Vector3 m = ao - u * Vector3::Dot(ao, u);
        Vector3 nd = d - u * Vector3::Dot(d, u);
        float qa = nd.sqrMagnitude();
        if (qa > 1e-12f) {
            float qb = Vector3::Dot(m, nd);
            float qc = m.sqrMagnitude() - r * r;
            float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                float c = (-qb - std::sqrt(disc)) / qa;
                float along = Vector3::Dot(ao + d * c, u);
                if (c >= 0 && along >= 0 && along <= len) {
                    best = c;
                    found = true;
                }
            }
        }
    }
    for (Vector3 end : {a, b})
        if (RaySphere(o, d, end, r, s) && (!found || s < best)) {
            best = s;
            found = true;
        }
    if (found) t = best;
    return found;
}

// A ray (radius 0) or sphere cast against a box of half sizes h around the origin of its own
// space; o and d are in that space. On a hit, `t` is the distance and `at` the centre of the
// cast there.
bool CastBox(Vector3 o, Vector3 d, Vector3 h, float r, float& t) {
    Vector3 q(std::clamp(o.x, -h.x, h.x), std::clamp(o.y, -h.y, h.y), std::clamp(o.z, -h.z, h.z));
    if ((o - q).sqrMagnitude() <= (r + kOnSurface) * (r + kOnSurface)) return false;
    // The box grown by r: its faces first.
    float tmin = 0, tmax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float he = h[i] + r;
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > he) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-he - o[i]) * inv, t2 = (he - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (r <= 0) {
        t = tmin;
        return true;
    }
    // Beyond two faces' spans the grown box is rounded: the cast meets an edge's capsule.
    Vector3 p = o + d * tmin;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        outside += std::fabs(p[i]) > h[i] ? 1 : 0;
    if (outside <= 1) {
        t = tmin;
        return true;
    }
    Vector3 corner(p.x > 0 ? h.x : -h.x, p.y > 0 ? h.y : -h.y, p.z > 0 ? h.z : -h.z);
    bool found = false;
    float best = 0, s = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // The edges through the corner; in an edge's region only the edge along the axis
        // inside the box's span counts, in a corner's region all three do.
        if (outside == 2 && std::fabs(p[axis]) > h[axis]) continue;
        Vector3 a = corner, b = corner;
        a[axis] = -h[axis];
        b[axis] = h[axis];
        if (RayCapsule(o, d, a, b, r, s) && (!found || s < best)) {
            best = s;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

// A cast against one collider's shape; false when it misses or starts on or inside it.
bool CastShape(const ColliderShape& s, Vector3 o, Vector3 d, float r, float& t, Vector3& normal) {
    switch (s.kind) {
        case ColliderShape::Kind::Sphere: {
            float reach = s.radius + r;
            if ((o - s.center).sqrMagnitude() <= (reach + kOnSurface) * (reach + kOnSurface))
                return false;
            if (!RaySphere(o, d, s.center, reach, t)) return false;
            normal = (o + d * t - s.center).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 axis = s.rotation * Vector3::up();
            float half = std::max(0.0f, s.height * 0.5f - s.radius);
            Vector3 a = s.center - axis * half, b = s.center + axis * half;
            float reach = s.radius + r;
            if ((o - ClosestOnSegment(a, b, o)).sqrMagnitude() <=
                (reach + kOnSurface) * (reach + kOnSurface))
                return false;
            if (!RayCapsule(o, d, a, b, reach, t)) return false;
            Vector3 at = o + d * t;
            normal = (at - ClosestOnSegment(a, b, at)).normalized();
            return true;
        }
        case ColliderShape::Kind::Box: {
            Quaternion inv = Quaternion::Inverse(s.rotation);
            Vector3 lo = inv * (o - s.center), ld = inv * d;
            const Vector3& h = s.halfExtents;
            if (!CastBox(lo, ld, h, r, t)) return false;
            Vector3 at = lo + ld * t;
            Vector3 q(std::clamp(at.x, -h.x, h.x), std::clamp(at.y, -h.y, h.y),
                      std::clamp(at.z, -h.z, h.z));
            Vector3 n = at - q;
            if (n.sqrMagnitude() < 1e-12f) {
                // A ray on a face: the face it crossed is the one it is deepest outside of.
                int best = 0;
                float most = -1;
                for (int i = 0; i < 3; ++i) {
                    float out = std::fabs(at[i]) - h[i];
                    if (out > most) {
                        most = out;
                        best = i;
                    }
                }
                n = Vector3::zero();
                n[best] = at[best] > 0 ? 1.0f : -1.0f;
            }
            normal = s.rotation * n.normalized();
            return true;
        }
        case ColliderShape::Kind::Terrain:
            break;  // cast by Bullet (CastTerrain)
    }
    return false;
}

// A cast against a terrain's height field, by Bullet's own ray and sphere tests; false when it
// misses or starts on the ground.
bool CastTerrain(const ColliderRecord* r, Vector3 o, Vector3 d, float radius, float reach, float& t,
                 Vector3& normal) {
    const btCollisionObject* obj = r->object.get();
    if (!obj) return false;
    btVector3 from = Bt(o), to = Bt(o + d * reach);
    float fraction = 1;
    if (radius <= 0) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(obj),
                                        obj->getCollisionShape(), obj->getWorldTransform(), cb);
        if (!cb.hasHit()) return false;
        fraction = cb.m_closestHitFraction;
        normal = FromBt(cb.m_hitNormalWorld).normalized();
    } else {
        btSphereShape ball(radius);
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        btCollisionWorld::objectQuerySingle(
            &ball, btTransform(btQuaternion::getIdentity(), from),
            btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(obj),
            obj->getCollisionShape(), obj->getWorldTransform(), cb, 0);
        if (!cb.hasHit()) return false;
        fraction = cb.m_closestHitFraction;
        normal = FromBt(cb.m_hitNormalWorld).normalized();
    }
    t = fraction * reach;
    // Starting on the ground, as for every other collider, is no hit.
    return t > kOnSurface;
}

struct Caster : btBroadphaseRayCallback {
    Vector3 origin, dir;
    float radius = 0, reach = 0;
    int mask = 0;
    bool triggers = true;
    std::vector<RaycastHit>* all = nullptr;
    RaycastHit best;
    bool found = false;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject)
            Test(static_cast<const ColliderRecord*>(o->getUserPointer()));
        else if (o->getUserIndex() == kBodyObject)
            for (const ColliderRecord* p :
                 static_cast<const BodyRecord*>(o->getUserPointer())->parts)
                Test(p);
        return true;
    }

    void Test(const ColliderRecord* r) {
        if (r->trigger && !triggers) return;
        if ((mask & LayerBit(r->layer)) == 0 || !Live(r->collider)) return;
        float t = 0;
        Vector3 n;
        bool met = r->shape.kind == ColliderShape::Kind::Terrain
                       ? CastTerrain(r, origin, dir, radius, reach, t, n)
                       : CastShape(r->shape, origin, dir, radius, t, n);
        if (!met || t > reach) return;
        RaycastHit h;
        h.distance = t;
        h.normal = n;
        h.point = origin + dir * t - n * radius;
        h.collider = r->collider;
        if (all) all->push_back(h);
        if (!found || t < best.distance) {
            best = h;
            found = true;
            // Bounds beyond the nearest hit need no visit.
            if (!all) m_lambda_max = t;
        }
    }
};

// The walker's capsule (its middle at c, radius r, straight part 2 half, upright) moving along
// the unit d for len, against one shape, as a cast of its middle against the shape grown by
// the capsule: exact for spheres, and for boxes and capsules that stand on one of their own
// axes (`handled` is false for others). A shape it touches at the start is met at once when
// the move goes into it, and not at all when the move leaves it.
bool SweepUpright(const ColliderShape& s, Vector3 c, Vector3 d, float len, float r, float half,
                  bool& handled, float& t, Vector3& n, Vector3& point, float& depth) {
    handled = true;
    depth = 0;
    if (s.kind == ColliderShape::Kind::Terrain) {
        handled = false;  // Bullet sweeps height fields
        return false;
    }
    if (s.kind == ColliderShape::Kind::Box) {
        Quaternion inv = Quaternion::Inverse(s.rotation);
        Vector3 lo = inv * (c - s.center), ld = inv * d, up = inv * Vector3::up();
        int k = -1;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(up[i]) > 0.99999f) k = i;
        if (k < 0) {
            handled = false;
            return false;
        }
        const Vector3& h = s.halfExtents;
        Vector3 g = h;
        g[k] += half;
        auto clamp = [&](Vector3 p) {
            return Vector3(std::clamp(p.x, -g.x, g.x), std::clamp(p.y, -g.y, g.y),
                           std::clamp(p.z, -g.z, g.z));
        };
        auto normalAt = [&](Vector3 p) {
            Vector3 out = p - clamp(p);
            if (out.sqrMagnitude() > 1e-12f) return out.normalized();
            int best = 0;
            float most = -Mathf::Infinity;
            for (int i = 0; i < 3; ++i)
                if (std::fabs(p[i]) - g[i] > most) {
                    most = std::fabs(p[i]) - g[i];
                    best = i;
                }
            Vector3 axis;
            axis[best] = p[best] > 0 ? 1.0f : -1.0f;
            return axis;
        };
        Vector3 at = lo;
        if ((lo - clamp(lo)).sqrMagnitude() <= (r + kOnSurface) * (r + kOnSurface)) {
            t = 0;
            depth = r - (lo - clamp(lo)).magnitude();
        } else if (!CastBox(lo, ld, g, r, t) || t > len) {
            return false;
        } else {
            at = lo + ld * t;
        }
        Vector3 nl = normalAt(at);
        n = s.rotation * nl;
        if (t == 0 && Vector3::Dot(d, n) >= 0) return false;
        Vector3 q = clamp(at);
        q[k] = std::clamp(q[k], -h[k], h[k]);
        point = s.center + s.rotation * q;
        return true;
    }
    Vector3 a = s.center, b = s.center;
    float core = 0;
    if (s.kind == ColliderShape::Kind::Capsule) {
        Vector3 axis = s.rotation * Vector3::up();
        if (std::fabs(axis.y) < 0.99999f) {
            handled = false;
            return false;
        }
        core = std::max(0.0f, s.height * 0.5f - s.radius);
    }
    a.y -= core + half;
    b.y += core + half;
    float reach = s.radius + r;
    Vector3 at = c;
    Vector3 near = ClosestOnSegment(a, b, c);
    if ((c - near).sqrMagnitude() <= (reach + kOnSurface) * (reach + kOnSurface)) {
        t = 0;
        depth = reach - (c - near).magnitude();
    } else if (!RayCapsule(c, d, a, b, reach, t) || t > len) {
        return false;
    } else {
        at = c + d * t;
        near = ClosestOnSegment(a, b, at);
    }
    n = (at - near).normalized();
    if (n.sqrMagnitude() == 0) n = Vector3::up();
    if (t == 0 && Vector3::Dot(d, n) >= 0) return false;
    Vector3 onCore = near;
    onCore.y = std::clamp(onCore.y, s.center.y - core, s.center.y + core);
    point = onCore + n * s.radius;
    return true;
}

struct WalkerSweeper : btBroadphaseRayCallback {
    const World* world = nullptr;
    const CharacterController* self = nullptr;
    const btConvexShape* shape = nullptr;
    int layer = 0;
    Vector3 center, dir;
    float len = 0, radius = 0, half = 0;
    World::CapsuleHit best;

    void Keep(float t, Vector3 n, Vector3 point, bool bySweep, float depth) {
        if (best.hit && (t > best.distance || (t == best.distance && depth <= best.depth))) return;
        best.hit = true;
        best.distance = t;
        best.normal = n;
        best.point = point;
        best.bySweep = bySweep;
        best.depth = depth;
        m_lambda_max = t;
    }

    bool Exact(const ColliderRecord* r, bool& handled) {
        float t = 0, depth = 0;
        Vector3 n, point;
        if (!SweepUpright(r->shape, center, dir, len, radius, half, handled, t, n, point, depth))
            return false;
        Keep(t, n, point, false, depth);
        return true;
    }

    void Swept(const btCollisionObject* o) {
        btVector3 from = Bt(center), to = Bt(center + dir * len);
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        btCollisionWorld::objectQuerySingle(shape, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(o),
                                            o->getCollisionShape(), o->getWorldTransform(), cb, 0);
        if (cb.hasHit())
            Keep(cb.m_closestHitFraction * len, FromBt(cb.m_hitNormalWorld).normalized(),
                 FromBt(cb.m_hitPointWorld), true, 0);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!world->BlocksWalker(self, layer, o)) return true;
        bool handled = true;
        if (o->getUserIndex() == kColliderObject) {
            Exact(static_cast<const ColliderRecord*>(o->getUserPointer()), handled);
        } else {
            for (const ColliderRecord* p :
                 static_cast<const BodyRecord*>(o->getUserPointer())->parts) {
                bool one = true;
                Exact(p, one);
                handled = handled && one;
            }
        }
        if (!handled) Swept(o);
        return true;
    }
};

}  // namespace

bool World::BlocksWalker(const CharacterController* self, int layer,
                         const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderObject) {
        auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
        return !r->trigger && r->collider != self && r->carrier != self &&
               LayersCollide(layer, r->layer) && Live(r->collider);
    }
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        return !b->parts.empty() && b->parts.front()->carrier != self &&
               LayersCollide(layer, b->layer);
    }
    return false;
}

World::CapsuleHit World::SweepWalker(const CharacterController* self, int layer,
                                     const btConvexShape* shape, Vector3 center, float radius,
                                     float half, Vector3 delta) const {
    WalkerSweeper s;
    s.len = delta.magnitude();
    if (s.len < 1e-7f) return {};
    s.world = this;
    s.self = self;
    s.shape = shape;
    s.layer = layer;
    s.center = center;
    s.dir = delta / s.len;
    s.radius = radius;
    s.half = half;
    for (int i = 0; i < 3; ++i) {
        s.m_rayDirectionInverse[i] = s.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / s.dir[i];
        s.m_signs[i] = s.m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    s.m_lambda_max = s.len;
    btVector3 grow(radius, radius + half, radius);
    broadphase_->rayTest(Bt(center), Bt(center + delta), s, -grow, grow);
    return s.best;
}

bool World::Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, int layerMask,
                 bool triggers, RaycastHit& hit, std::vector<RaycastHit>* all) {
    Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
    Caster c;
    c.origin = origin;
    c.dir = dir;
    c.radius = radius;
    c.reach = std::min(maxDistance, kFarthest);
    c.mask = layerMask;
    c.triggers = triggers;
    c.all = all;
    btVector3 from = Bt(origin), to = Bt(origin + dir * c.reach);
    for (int i = 0; i < 3; ++i) {
        c.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        c.m_signs[i] = c.m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    c.m_lambda_max = c.reach;
    btVector3 grow(radius, radius, radius);
    broadphase_->rayTest(from, to, c, -grow, grow);
    if (all)
        std::stable_sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
    if (c.found) hit = c.best;
    return c.found;
}

}  // namespace platform::physics_detail
