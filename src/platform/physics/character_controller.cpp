#include "platform/physics/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"

namespace platform {

geom::Shape CharacterController::ShapeAt(Vector3 position) const {
    float r = std::max(radius, 0.0f);
    float halfCore = std::max(0.0f, height * 0.5f - r);
    Vector3 c = position + center;
    return geom::MakeCapsule(c - Vector3(0, halfCore, 0), c + Vector3(0, halfCore, 0), r);
}

geom::Shape CharacterController::WorldShape() const {
    return ShapeAt(transform()->position());
}

bool CharacterController::Collides(const Collider* other) const {
    if (other == this || other->isTrigger) return false;
    // What the walker carries (its own object and everything under it) never blocks it.
    if (other->transform()->IsChildOf(transform())) return false;
    return PhysicsState().LayersCollide(gameObject()->layer(), other->gameObject()->layer());
}

int CharacterController::Move(Vector3 motion) {
    PhysicsModule& physics = PhysicsState();
    Transform* t = transform();
    const Vector3 start = t->position();
    Vector3 pos = start;
    std::vector<Collider*> obstacles;
    std::vector<geom::Shape> shapes;
    for (Collider* c : physics.LiveColliders())
        if (Collides(c)) {
            obstacles.push_back(c);
            shapes.push_back(c->WorldShape());
        }
    const float groundCos = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    int flags = CollisionFlags::None;
    auto classify = [&](Vector3 n) {
        if (n.y >= groundCos - 1e-4f)
            flags |= CollisionFlags::Below;
        else if (n.y <= -groundCos + 1e-4f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
    };
    // Moving in short steps keeps a fast move from passing through thin walls; after each
    // step the capsule is pushed out of whatever it entered, which leaves it sliding along.
    // A power of two of steps divides the move exactly, so an unobstructed move ends exactly
    // where it was aimed.
    float length = motion.magnitude();
    float stepLength = std::max(radius * 0.5f, 0.01f);
    int steps = 1;
    while (steps < 64 && length / static_cast<float>(steps) > stepLength)
        steps *= 2;
    Vector3 step = motion / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        pos += step;
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (size_t i = 0; i < obstacles.size(); ++i) {
                geom::Shape me = ShapeAt(pos);
                if (!me.Bounds().Overlaps(shapes[i].Bounds())) continue;
                Vector3 n;
                float sep = geom::Separation(me, shapes[i], n);
                if (sep >= 0) continue;
                pos += n * -sep;
                classify(n);
                pushed = true;
            }
            if (!pushed) break;
        }
    }
    if (!(flags & CollisionFlags::Below)) {
        // Resting on ground within the contact offset counts as standing on it.
        geom::Shape me = ShapeAt(pos);
        for (size_t i = 0; i < obstacles.size(); ++i) {
            if (!me.Bounds().Overlaps(shapes[i].Bounds(), physics.contactOffset * 2)) continue;
            Vector3 n;
            float sep = geom::Separation(me, shapes[i], n);
            if (sep < physics.contactOffset * 2 && n.y >= groundCos - 1e-4f)
                flags |= CollisionFlags::Below;
        }
    }
    t->SetPosition(pos);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vector3::zero();
    grounded_ = (flags & CollisionFlags::Below) != 0;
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
