#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

using physics_detail::BodyRecord;
using physics_detail::Bt;
using physics_detail::ColliderRecord;
using physics_detail::FromBt;
using physics_detail::kBodyObject;
using physics_detail::kColliderObject;

namespace {

// The capsule stops this far short of what it meets: Bullet's sweeps report a contact up to
// a millimetre early and see one they start in at once, so the walker never quite touches.
constexpr float kGap = 0.002f;
constexpr int kSlideSteps = 4;

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const physics_detail::World& w, const CharacterController* self, int layer)
        : world(w), me(self), layer(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.BlocksWalker(me, layer,
                                  static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= 0) return 0;
        // The normal points from the other object towards ours.
        Vector3 n = FromBt(cp.m_normalWorldOnB);
        if (a->getCollisionObject() != ownObject) n = -n;
        push += n * (-d);
        return 0;
    }
    const physics_detail::World& world;
    const CharacterController* me;
    int layer;
    const btCollisionObject* ownObject = nullptr;
    Vector3 push;
};

}  // namespace

namespace {

// One move of the walker, with the world and its own capsule at hand.
class Walk {
  public:
    Walk(CharacterController& cc, physics_detail::World& world, ColliderRecord& me)
        : cc_(cc), world_(world), me_(me) {
        shape_ = static_cast<btConvexShape*>(me.btShape.get());
        layer_ = cc.gameObject()->layer();
        offset_ = cc.center;
        radius_ = me.shape.radius;
        half_ = std::max(0.0f, me.shape.height / 2 - me.shape.radius);
    }

    struct Hit {
        bool hit = false;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
    };

    // The first thing the capsule at feet position `from` meets moving by `delta`.
    Hit Cast(Vector3 from, Vector3 delta) {
        Hit h;
        if (delta.sqrMagnitude() < 1e-14f) return h;
        for (int attempt = 0; attempt < 2; ++attempt) {
            physics_detail::World::CapsuleHit c =
                world_.SweepWalker(&cc_, layer_, shape_, from + offset_, radius_, half_, delta);
            if (!c.hit) return {};
            h.hit = true;
            h.distance = c.distance;
            h.normal = c.normal;
            h.point = c.point;
            // Starting inside something (moved into the walker, or seen at once by Bullet's
            // sweep, whichever way the move goes): step out of it and look again.
            bool inside = h.distance <= 1e-5f && (c.bySweep || c.depth > kGap);
            if (!inside || attempt == 1) return h;
            Vector3 out = Depenetrate(from);
            if (out.sqrMagnitude() == 0) return h;
            from += out;
            moved_ += out;
        }
        return h;
    }

    // Pushes the capsule at `at` out of whatever it overlaps; returns the push.
    Vector3 Depenetrate(Vector3 at) {
        btCollisionObject* o = me_.object.get();
        btTransform keep = o->getWorldTransform();
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at + offset_)));
        Overlaps c(world_, &cc_, layer_);
        c.ownObject = o;
        world_.bt().contactTest(o, c);
        o->setWorldTransform(keep);
        if (c.push.sqrMagnitude() == 0) return {};
        Vector3 push = c.push;
        return push + push.normalized() * kGap;
    }

    // Whether the capsule with its feet at `feet`, resting on what `down` met, stands on
    // ground: a surface it could climb, or the edge of one (a step's, a box's), or, beside
    // something steep, ground right under its feet.
    bool Stands(const Hit& down, Vector3 feet, float groundCos) {
        if (!down.hit) return false;
        if (down.normal.y >= groundCos) return true;
        if (down.normal.y <= 0.01f) return false;
        auto groundAt = [&](Vector3 from, float reach) {
            RaycastHit h;
            return world_.Cast(from, Vector3::down(), 0, reach, world_.LayerMask(layer_), false, h,
                               nullptr) &&
                   h.normal.y >= groundCos && h.collider != &cc_ && !Carried(h.collider);
        };
        // Past an edge, the surface beyond it.
        Vector3 in(-down.normal.x, 0, -down.normal.z);
        in = in.normalized();
        if (groundAt(down.point + in * 0.02f + Vector3(0, 0.05f, 0), 0.1f)) return true;
        return groundAt(feet + Vector3(0, 0.05f, 0), 0.05f + 2 * kGap + 0.01f);
    }

    bool Carried(const Collider* c) const {
        const ColliderRecord* r = physics_detail::World::RecordOf(c);
        return r && r->carrier == &cc_;
    }

    // Moves from `pos` by `delta`, sliding along what it meets; `walkable` decides which
    // surfaces the move may climb. Sets `blocked` when a wall stopped part of the move.
    Vector3 Slide(Vector3 pos, Vector3 delta, float groundCos, bool& blocked, bool& below,
                  bool& above) {
        Vector3 remaining = delta;
        for (int i = 0; i < kSlideSteps && remaining.sqrMagnitude() > 1e-12f; ++i) {
            moved_ = Vector3::zero();
            Hit h = Cast(pos, remaining);
            pos += moved_;
            if (!h.hit) {
                pos += remaining;
                break;
            }
            float len = remaining.magnitude();
            Vector3 dir = remaining / len;
            float go = std::max(0.0f, h.distance);
            pos += dir * go + h.normal * kGap;
            Vector3 rest = dir * (len - go);
            if (h.normal.y >= groundCos) {
                // Ground it can stand on: the move goes on along it.
                below = true;
                remaining = Vector3::ProjectOnPlane(rest, h.normal);
            } else {
                if (h.normal.y < -0.01f) above = true;
                blocked = true;
                // A wall or a steep slope: slide along it, never up it.
                Vector3 flat(h.normal.x, 0, h.normal.z);
                if (flat.sqrMagnitude() < 1e-8f) {
                    remaining = Vector3::ProjectOnPlane(rest, h.normal);
                } else {
                    flat = flat.normalized();
                    remaining = rest - flat * Vector3::Dot(rest, flat);
                    if (remaining.y > 0) remaining.y = 0;
                }
            }
        }
        return pos;
    }

    Vector3 moved_;

  private:
    CharacterController& cc_;
    physics_detail::World& world_;
    ColliderRecord& me_;
    btConvexShape* shape_ = nullptr;
    int layer_ = 0;
    Vector3 offset_;
    float radius_ = 0, half_ = 0;
};

}  // namespace

ColliderShape CharacterController::WorldShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.center = transform()->position() + center;
    out.radius = std::max(radius, 0.0f);
    out.height = std::max(height, 2 * out.radius);
    return out;
}

int CharacterController::Move(Vector3 motion) {
    physics_detail::World& world = PhysicsState().world();
    world.Sync();
    ColliderRecord* me = physics_detail::World::RecordOf(this);
    if (!me || !me->placed || !me->object) return flags_;
    ColliderShape now = WorldShape();
    if (now.radius != me->shape.radius || now.height != me->shape.height ||
        !(now.center == me->shape.center))
        world.Refresh(me);
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        return flags_;
    }

    Transform* t = transform();
    const Vector3 start = t->position();
    const float groundCos =
        std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    const bool wasGrounded = grounded_;
    Walk walk(*this, world, *me);
    // From the object's position to the bottom of the capsule.
    const Vector3 feet = center - Vector3(0, std::max(height, 2 * radius) / 2, 0);
    Vector3 pos = start;
    Vector3 side(motion.x, 0, motion.z);
    bool blocked = false, below = false, above = false;

    // Up: a rise first, stopped by what is overhead.
    if (motion.y > 0) {
        walk.moved_ = Vector3::zero();
        Walk::Hit h = walk.Cast(pos, {0, motion.y, 0});
        pos += walk.moved_;
        if (h.hit) {
            above = true;
            pos.y += std::max(0.0f, h.distance - kGap);
        } else {
            pos.y += motion.y;
        }
    }

    // Across: slide along what is in the way; when a wall stops it, try stepping up onto it.
    Vector3 across = walk.Slide(pos, side, groundCos, blocked, below, above);
    if (blocked && stepOffset > 0 && (wasGrounded || motion.y <= 0)) {
        walk.moved_ = Vector3::zero();
        // Lifted a little more than the step offset, so a step that high clears by the gap.
        float rise = stepOffset + 2 * kGap;
        Walk::Hit up = walk.Cast(pos, {0, rise, 0});
        Vector3 lifted = pos + walk.moved_;
        lifted.y += up.hit ? std::max(0.0f, up.distance - kGap) : rise;
        float lift = lifted.y - pos.y;
        bool stepBlocked = false, stepBelow = false, stepAbove = false;
        Vector3 over = walk.Slide(lifted, side, groundCos, stepBlocked, stepBelow, stepAbove);
        walk.moved_ = Vector3::zero();
        Walk::Hit down = walk.Cast(over, {0, -(lift + kGap * 2), 0});
        over += walk.moved_;
        Vector3 gainPlain(across.x - pos.x, 0, across.z - pos.z);
        Vector3 gainStep(over.x - pos.x, 0, over.z - pos.z);
        // The step counts when it lands on ground it can stand on, no higher than the step
        // offset above the feet, and gets further.
        Vector3 landed = over - Vector3(0, std::max(0.0f, down.distance - kGap), 0);
        if (gainStep.sqrMagnitude() > gainPlain.sqrMagnitude() + 1e-8f &&
            down.point.y - (pos + feet).y <= stepOffset + 2 * kGap &&
            walk.Stands(down, landed + feet, groundCos)) {
            across = landed;
            blocked = stepBlocked;
            below = true;
        }
    }
    pos = across;

    // Down: the fall, and when it stood on ground, the way back onto ground that dropped away
    // under it (down a slope it could climb, or a small dip).
    float fall = std::max(0.0f, -motion.y);
    float keep = 0;
    if (wasGrounded && motion.y <= 0) {
        float slope = std::tan(Mathf::Clamp(slopeLimit, 0.0f, 89.0f) * Mathf::Deg2Rad);
        keep = std::max(skinWidth, side.magnitude() * slope);
    }
    walk.moved_ = Vector3::zero();
    Walk::Hit down = walk.Cast(pos, {0, -(fall + keep + kGap * 2), 0});
    pos += walk.moved_;
    bool grounded = false;
    float drop = down.hit ? std::max(0.0f, down.distance - kGap) : 0;
    if (down.hit && walk.Stands(down, pos - Vector3(0, drop, 0) + feet, groundCos)) {
        pos.y -= drop;
        grounded = true;
    } else if (down.hit && down.distance <= fall + kGap) {
        // Too steep to stand on: what is left of the fall slides down along it.
        pos.y -= drop;
        float rest = fall - drop;
        bool b = false, g = false, a = false;
        pos = walk.Slide(pos, Vector3::ProjectOnPlane({0, -rest, 0}, down.normal), groundCos, b, g,
                         a);
        blocked = true;
    } else {
        pos.y -= fall;
    }

    int flags = CollisionFlags::None;
    if (blocked) flags |= CollisionFlags::Sides;
    if (above) flags |= CollisionFlags::Above;
    if (grounded) flags |= CollisionFlags::Below;
    t->SetPosition(pos);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
    // The landing move reads with the speed it landed at, not what was left of the frame.
    if (grounded && !wasGrounded && dt > 0 && motion.y < 0) velocity_.y = motion.y / dt;
    grounded_ = grounded;
    flags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    fallSpeed_ += Physics::gravity().y * dt;
    int flags = Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if ((flags & CollisionFlags::Below) && fallSpeed_ < 0) fallSpeed_ = 0;
    if ((flags & CollisionFlags::Above) && fallSpeed_ > 0) fallSpeed_ = 0;
    return grounded_;
}

}  // namespace platform
