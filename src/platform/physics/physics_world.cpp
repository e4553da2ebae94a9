/*
 * Keeps a Bullet world in step with the scene's colliders, bodies and hinges, and turns its
 * contacts into enter, stay and exit calls. Adding a component or changing a transform only queues
 * its node; Sync later links colliders to bodies, places them and rebuilds the bodies and joints
 * that need it. Step then pushes body settings into Bullet, simulates, copies poses and velocities
 * back, gathers the touching pairs and compares them with the last step's before it calls the
 * behaviours. The written copies in each body record tell a change made by game code from one the
 * step itself wrote. Bullet holds raw pointers to shapes, bodies and constraints owned here, so
 * these leave the world before they are freed.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/physics/terrain.hpp"

namespace platform::physics_detail {

namespace {

// Closer than this, two colliders count as touching (the engine's default contact offset).
constexpr float kContactOffset = 0.01f;
// Bullet rounds box edges by their margin; small margins keep boxes sharp for the walker and
// the casts, a little more keeps bodies' contacts steady.
constexpr float kStaticMargin = 0.01f;
constexpr float kBodyMargin = 0.02f;
// A body that moves more than this share of its shortest extent in a step is swept.
constexpr float kSweepShare = 0.5f;

// A collider whose destruction has been asked for counts as gone at once, so it makes no further
// contacts while its record still exists.
bool Live(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->destroyRequested();
}

// Serves only as a weight for sharing a body's mass among its parts. A box with half extents of
// 0.5 gives 1; a capsule of height 2 and radius 0.5 has a straight part of 1 and gives about 1.31.
// Terrain gives 0, and Link never makes it a part.
float Volume(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.18879f * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule: {
            float core = std::max(0.0f, s.height - 2 * s.radius);
            return 3.14159265f * s.radius * s.radius * (core + 4.0f / 3 * s.radius);
        }
        case ColliderShape::Kind::Terrain:
            break;
    }
    return 0;
}

float MinExtent(const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Box || s.kind == ColliderShape::Kind::Terrain)
        return 2 * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    return 2 * s.radius;
}

// Compares sizes exactly and leaves centre and rotation out, so a collider that merely moved keeps
// its Bullet shape.
bool SameDims(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.height == b.height &&
           a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z;
}

// Origins may differ by less than a millionth of a unit, as the limit is on the squared length.
// The absolute value is needed because a quaternion and its negative are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

// Bullet's damping keeps (1 - d)^dt of the velocity; the engine's drag keeps 1 - drag * dt
// per step.
float Damping(float drag, float dt) {
    // With drag 1 and a step of 0.02, keep is 0.98 and the result 1 - 0.98^50, about 0.636; Bullet
    // raises the remaining 0.364 to the power 0.02 and is back at 0.98. Drag of 50 or more at that
    // step gives full damping.
    if (drag <= 0 || dt <= 0) return 0;
    float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// Removes the first match and keeps the order of the rest; a pointer that is not in the list
// changes nothing.
template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Erasing the owning pointer destroys the record, so x and every other raw pointer to it dangle
// afterwards. Callers clear or save what they need first.
template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& v, T* x) {
    auto it = std::find_if(v.begin(), v.end(), [x](const auto& p) { return p.get() == x; });
    if (it != v.end()) v.erase(it);
}

// Once set on the pair cache, this answer replaces Bullet's own group and mask test for pairs, so
// the rules for who meets whom stand in MayMeet alone.
class Filter : public btOverlapFilterCallback {
  public:
    explicit Filter(const World& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.MayMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const World& world_;
};

// What the pair filter needs to know of one side.
struct Side {
    // The body a collider belongs to, set for followers as well, so that a body's own triggers can
    // be told from those of others.
    const BodyRecord* body = nullptr;
    // Set when this side is itself a character controller's collider.
    const CharacterController* walker = nullptr;
    // The controller on the same object or above it, if there is one. For a body it is read from
    // the first part.
    const CharacterController* carrier = nullptr;
    int layer = 0;
    // Here mover means anything but a static collider, and empty means a body without parts.
    bool trigger = false, mover = false, dynamic = false, empty = false;
};

// The object must carry one of the two user indices, because whatever is not a body is read as a
// collider record. A collider object is never dynamic; only bodies can be.
Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
        s.body = b;
        s.layer = b->layer;
        s.mover = true;
        s.dynamic = !b->kinematic;
        s.empty = b->parts.empty();
        s.carrier = b->parts.empty() ? nullptr : b->parts.front()->carrier;
        return s;
    }
    auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
    s.body = r->body;
    s.layer = r->layer;
    s.trigger = r->trigger;
    s.mover = r->kind != Kind::Static;
    s.walker =
        r->kind == Kind::Walker ? static_cast<const CharacterController*>(r->collider) : nullptr;
    s.carrier = r->carrier;
    return s;
}

// Sweeps of a fast body's part that gather every trigger it crosses.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    TriggerSweep(const World& w, const btCollisionObject* self) : world(w), me(self) {}
    // Lets through only trigger colliders that the swept body may meet, so solid colliders on the
    // way neither appear in the result nor cut the sweep short.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == me || o->getUserIndex() != kColliderObject) return false;
        auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
        return r->trigger && world.MayMeet(me, o);
    }
    // A trigger may report several hits in one sweep, so it is stored once. Returning the
    // unchanged fraction keeps Bullet from dropping triggers that lie farther along than this one.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        auto* r = static_cast<ColliderRecord*>(result.m_hitCollisionObject->getUserPointer());
        if (std::find(crossed.begin(), crossed.end(), r) == crossed.end()) crossed.push_back(r);
        return m_closestHitFraction;  // keep looking: every trigger on the way counts
    }
    const World& world;
    const btCollisionObject* me;
    std::vector<ColliderRecord*> crossed;
};

}  // namespace

World::World(PhysicsModule& module) : module_(module) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    // The pair cache keeps a raw pointer to the filter. It is set before any object joins, so no
    // pair is ever made without it.
    filter_ = std::make_unique<Filter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(Bt(gravity_));
    // Still colliders sleep and keep their bounds until they are moved (see Refresh).
    dynamics_->setForceUpdateAllAabbs(false);
}

World::~World() {
    // Bullet's objects leave the world before they (or their shapes) go.
    for (auto& j : joints_)
        DropJoint(j.get());
    // The constraints are gone by now, so DropBody finds none left to drop and only takes the
    // bodies out.
    for (auto& b : bodies_)
        DropBody(b.get());
    // Parts have no object of their own; they left the world with their body.
    for (auto& c : colliders_)
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
}

// ---- Nodes and the transform listener ------------------------------------------------------

Node* World::NodeFor(Transform* t) {
    // The listener tag is the node's slot, which makes the lookup a plain index. A transform has
    // one node, however many colliders and bodies sit on it.
    if (t->listener() == this) return nodes_[t->listenerTag()].get();
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    // A reused slot gets a fresh node, so the queued and structural flags of its former owner do
    // not carry over.
    nodes_[slot] = std::make_unique<Node>();
    Node* n = nodes_[slot].get();
    n->transform = t;
    n->slot = slot;
    t->SetListener(this, slot);
    return n;
}

// A node lives as long as a collider or a body uses it, so callers unhook theirs first. The slot
// may still stand in the queue after this; Sync skips an empty slot and handles a reused one at
// most once.
void World::ReleaseNode(Node* n) {
    if (!n->colliders.empty() || n->body) return;
    n->transform->SetListener(nullptr);
    uint32_t slot = n->slot;
    nodes_[slot].reset();
    freeSlots_.push_back(slot);
}

// The flag keeps a node to one entry however often its transform changes between syncs.
void World::Queue(Node* n) {
    if (n->queued) return;
    n->queued = true;
    queue_.push_back(n->slot);
}

// Only notes the change, so moving an object many times before a sync costs one update. The
// structural mark is gathered with or: a later plain move cannot erase an earlier change of parent
// or layer.
void World::TransformChanged(Transform&, uint32_t tag, bool structural) {
    if (tag >= nodes_.size() || !nodes_[tag]) return;
    Node* n = nodes_[tag].get();
    n->structural |= structural;
    Queue(n);
}

// ---- Registration --------------------------------------------------------------------------

void World::Add(Collider* c) {
    // The record pointer on the component doubles as the mark that it is in the world, which makes
    // a second Add harmless.
    if (c->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = c;
    // Gives LiveColliders a stable order that does not depend on addresses.
    rec->order = nextOrder_++;
    rec->node = NodeFor(c->transform());
    rec->node->colliders.push_back(rec.get());
    c->record_ = rec.get();
    // Placed at the next sync: a component added at run time gets its fields after this.
    rec->node->structural = true;
    Queue(rec->node);
    colliders_.push_back(std::move(rec));
}

// Detach comes first because it needs the record's body and kind. The node is saved before the
// record is destroyed and released last, when the record no longer stands in its list.
void World::Remove(Collider* c) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    Detach(r);
    c->record_ = nullptr;
    Node* n = r->node;
    EraseOne(n->colliders, r);
    EraseOwned(colliders_, r);
    ReleaseNode(n);
}

// The Bullet body is not made here. Marking the whole subtree makes the next Sync link the
// colliders below to this body, and as the node was just given a listener, the walk marks the
// body's own node for building too.
void World::Add(Rigidbody* b) {
    if (b->record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = b;
    rec->node = NodeFor(b->transform());
    rec->node->body = rec.get();
    rec->kinematic = b->isKinematic;
    b->record_ = rec.get();
    bodies_.push_back(std::move(rec));
    RelinkSubtree(b->transform());
}

// Everything that points at the record is cut loose before it is freed: the Bullet body, parts,
// followers and joints. The subtree is marked last, when the node no longer names this body, so
// the next Sync finds another body above or none.
void World::Remove(Rigidbody* b) {
    BodyRecord* r = b->record_;
    if (!r) return;
    DropBody(r);
    // Its colliders stand alone (or join a body above) from now on.
    for (ColliderRecord* p : std::vector<ColliderRecord*>(r->parts))
        Detach(p);
    // The loop runs over a copy, as the one for the parts does, because Detach erases from the
    // body's own list.
    for (ColliderRecord* f : std::vector<ColliderRecord*>(r->followers))
        Detach(f);
    for (auto& j : joints_)
        if (j->body == r || j->other == r) {
            // DropBody has already removed the constraint; these pointers would dangle once the
            // record is erased below.
            j->body = j->other = nullptr;
            j->pending = true;
        }
    b->record_ = nullptr;
    Node* n = r->node;
    n->body = nullptr;
    EraseOwned(bodies_, r);
    ReleaseNode(n);
    RelinkSubtree(b->transform());
}

// The constraint waits for BuildPendingJoints, since the bodies it ties together may not be in
// Bullet yet.
void World::Add(HingeJoint* j) {
    if (j->record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = j;
    j->record_ = rec.get();
    joints_.push_back(std::move(rec));
}

void World::Remove(HingeJoint* j) {
    JointRecord* r = j->record_;
    if (!r) return;
    DropJoint(r);
    j->record_ = nullptr;
    EraseOwned(joints_, r);
}

// Visits every descendant with its own stack instead of recursion, so a deep hierarchy does not
// use up the call stack. Nothing is relinked here; that is left to Sync.
void World::RelinkSubtree(Transform* t) {
    // Only transforms with physics components listen; the walk marks them for the next sync.
    std::vector<Transform*> stack{t};
    while (!stack.empty()) {
        Transform* x = stack.back();
        stack.pop_back();
        if (x->listener() == this) {
            Node* n = nodes_[x->listenerTag()].get();
            n->structural = true;
            Queue(n);
        }
        for (Transform* c : x->children())
            stack.push_back(c);
    }
}

// Answers with the linked record when it is up to date. Otherwise it climbs from the collider's
// own object upwards and takes the nearest active and enabled body.
Rigidbody* World::LinkedBody(const Collider* c) {
    // A record waiting for its link at the next sync (a body or collider just added, a new
    // parent) would still name the old body: look it up then, as when it is not in the world.
    if (c->record_ && !c->record_->node->structural)
        return c->record_->body ? c->record_->body->rb : nullptr;
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

// ---- Linking colliders to bodies and placing them in Bullet --------------------------------

void World::Link(ColliderRecord* r) {
    // Decides what the collider is in Bullet: an object of its own, or a part of a body. It places
    // the collider again only when that answer, its carrier, layer or trigger state has changed.
    Collider* c = r->collider;
    BodyRecord* body = nullptr;
    CharacterController* carrier = nullptr;
    auto* walker = dynamic_cast<CharacterController*>(c);
    // The walk starts at the collider's own object and the first find wins, so the nearest body
    // and the nearest other controller are taken. A controller never counts as its own carrier.
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (t->listener() != this) continue;
        Node* n = nodes_[t->listenerTag()].get();
        if (!body && n->body) body = n->body;
        if (!carrier)
            for (ColliderRecord* o : n->colliders)
                if (auto* cc = dynamic_cast<CharacterController*>(o->collider); cc && cc != c) {
                    carrier = cc;
                    break;
                }
    }
    // The ground stays still: a terrain is never part of a body.
    if (dynamic_cast<const TerrainCollider*>(c)) body = nullptr;
    // Under a body, a solid box is a Part and moves inside the body's shape; made a trigger, it
    // becomes a Follower with its own object. Without a body both are Static, and a controller is
    // a Walker either way.
    Kind kind = walker ? Kind::Walker
                       : (body ? (c->isTrigger ? Kind::Follower : Kind::Part) : Kind::Static);
    bool trigger = !walker && c->isTrigger;
    int layer = c->gameObject()->layer();
    if (r->placed && kind == r->kind && body == r->body && carrier == r->carrier &&
        layer == r->layer && trigger == r->trigger) {
        Refresh(r);
        return;
    }
    // Must run before the fields below are overwritten: Detach uses the old kind and body to find
    // the lists this record stands in.
    Detach(r);
    r->kind = kind;
    r->body = walker ? nullptr : body;
    r->carrier = carrier;
    r->layer = layer;
    r->trigger = trigger;
    Place(r);
}

void World::BuildShape(ColliderRecord* r) {
    const ColliderShape& s = r->shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Flat or zero sizes are raised to a tiny thickness, so that Bullet does not get a
            // degenerate shape.
            Vector3 h = Vector3::Max(s.halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
            auto box = std::make_unique<btBoxShape>(Bt(h));
            float limit = r->kind == Kind::Part ? kBodyMargin : kStaticMargin;
            // Half the thinnest half extent caps the margin, which must fit inside the box. With a
            // limit of 0.02, a half extent of 0.05 keeps 0.02, while one of 0.01 gets 0.005.
            box->setMargin(std::min(limit, 0.5f * std::min({h.x, h.y, h.z})));
            r->btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            r->btShape = std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
            break;
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height is the straight part only, while ours includes both caps:
            // height 2 and radius 0.5 give 1. A height below twice the radius gives 0, which is a
            // sphere.
            float radius = std::max(s.radius, 1e-4f);
            r->btShape =
                std::make_unique<btCapsuleShape>(radius, std::max(0.0f, s.height - 2 * radius));
            break;
        }
        case ColliderShape::Kind::Terrain:
            BuildTerrain(r);
            break;
    }
}

// Copies the heights into the record row by row, so with 3 samples a side, i = 2 and j = 1 land at
// index 5. Bullet reads that array in place, so it must stay alive and unmoved as long as the
// shape does.
void World::BuildTerrain(ColliderRecord* r) {
    const Terrain* t = static_cast<const TerrainCollider*>(r->collider)->terrain();
    // Two samples a side are the least that make a cell. A collider without terrain data becomes a
    // tiny flat patch instead of having no shape.
    int n = t ? std::max(t->resolution, 2) : 2;
    r->heights.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            r->heights[static_cast<size_t>(j * n + i)] = t ? t->HeightAt(i, j) : 0.0f;
    // Bullet puts the field's local origin halfway between these two heights, so they decide how
    // the shape sits on its pose as well as its bounds.
    float low = t ? t->MinHeight() : 0, high = t ? t->MaxHeight() : 0;
    auto field =
        std::make_unique<btHeightfieldTerrainShape>(n, n, r->heights.data(), low, high, 1, false);
    float cell = static_cast<float>(n - 1);
    Vector3 size = t ? t->size : Vector3::zero();
    // Bullet spaces samples one unit apart, so scaling stretches them to the real cell size: 101
    // samples over 100 units make cells of 1. Heights are passed through unscaled.
    field->setLocalScaling(btVector3(std::max(std::fabs(size.x) / cell, 1e-4f), 1,
                                     std::max(std::fabs(size.z) / cell, 1e-4f)));
    field->setMargin(kStaticMargin);
    r->btShape = std::move(field);
}

// A group of 0 would fail Bullet's default mask tests, so a layer without a bit goes into group 1.
void World::AddObject(btCollisionObject* o, int layer) {
    dynamics_->addCollisionObject(o, LayerBit(layer) ? LayerBit(layer) : 1, LayerMask(layer));
}

// Needs kind, body, layer and trigger already set, as Link does. The record must be detached, or
// it would enter the body's lists twice.
void World::Place(ColliderRecord* r) {
    r->placed = true;
    r->shape = r->collider->WorldShape();
    BuildShape(r);
    // A part gets a shape but no collision object. The body takes it in at the next BuildBody,
    // which Sync runs after all queued nodes have been linked.
    if (r->kind == Kind::Part) {
        r->body->parts.push_back(r);
        r->body->rebuild = true;
        return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r->btShape.get());
    o->setWorldTransform(Pose(r->shape.center, r->shape.rotation));
    o->setUserPointer(r);
    o->setUserIndex(kColliderObject);
    int flags = 0;
    if (r->kind == Kind::Static) {
        flags = btCollisionObject::CF_STATIC_OBJECT;
    } else {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips pairs whose sides are both asleep. Keeping walkers and followers awake lets
        // them find triggers and other bodies even when everything around them rests.
        o->setActivationState(DISABLE_DEACTIVATION);
    }
    if (r->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    r->object = std::move(o);
    AddObject(r->object.get(), r->layer);
    // With forced bounds updates off, a sleeping static object costs nothing per step; Refresh
    // updates its bounds when it moves.
    if (r->kind == Kind::Static) r->object->setActivationState(ISLAND_SLEEPING);
    if (r->kind == Kind::Follower) r->body->followers.push_back(r);
}

// Undoes Place by kind. The object goes before the shape it points to, and a part leaves its body
// marked for rebuilding. A record that was never placed passes through, which lets Link call this
// the first time as well.
void World::Detach(ColliderRecord* r) {
    if (r->object) {
        dynamics_->removeCollisionObject(r->object.get());
        r->object.reset();
    }
    if (r->kind == Kind::Part && r->body) {
        EraseOne(r->body->parts, r);
        r->body->rebuild = true;
    }
    if (r->kind == Kind::Follower && r->body) EraseOne(r->body->followers, r);
    // Cleared only after the lists above were found through it.
    r->body = nullptr;
    r->child = -1;
    r->btShape.reset();
    r->placed = false;
}

// Takes over a new pose or size without linking anew. The record must be placed, because
// everything but a part is expected to have its object.
void World::Refresh(ColliderRecord* r) {
    Collider* c = r->collider;
    // Walkers are left out because Link stores them as non-triggers whatever their flag says.
    // Compared here, such a flag would send Link and Refresh calling each other without end.
    if (r->kind != Kind::Walker && c->isTrigger != r->trigger) {
        Link(r);  // triggers are placed differently; Link sees the change
        return;
    }
    ColliderShape s = c->WorldShape();
    bool reshaped = !SameDims(s, r->shape);
    r->shape = s;
    if (r->kind == Kind::Part) {
        // Only the pose relative to the body matters. When the body moves and its child goes
        // along, the product stays the same and nothing is rebuilt.
        Transform* bt = r->body->node->transform;
        btTransform local =
            Pose(bt->position(), bt->rotation()).inverse() * Pose(s.center, s.rotation);
        if (reshaped || !SamePose(local, r->local)) r->body->rebuild = true;
        return;
    }
    if (reshaped) {
        // A new shape means new collision algorithms for its pairs: rejoin the world.
        dynamics_->removeCollisionObject(r->object.get());
        BuildShape(r);
        r->object->setCollisionShape(r->btShape.get());
        r->object->setWorldTransform(Pose(s.center, s.rotation));
        AddObject(r->object.get(), r->layer);
        if (r->kind == Kind::Static) r->object->setActivationState(ISLAND_SLEEPING);
        return;
    }
    r->object->setWorldTransform(Pose(s.center, s.rotation));
    // Bullet does not update the bounds of sleeping objects itself, so without this a moved wall
    // would still be found at its old place.
    dynamics_->updateSingleAabb(r->object.get());
}

// ---- Bodies --------------------------------------------------------------------------------

void World::DropBody(BodyRecord* b) {
    // Constraints refer to the Bullet body, so they go before it. Marked pending, they are made
    // again once the body has been rebuilt.
    for (auto& j : joints_)
        if (j->body == b || j->other == b) {
            DropJoint(j.get());
            j->pending = true;
        }
    if (b->body) {
        dynamics_->removeRigidBody(b->body.get());
        b->body.reset();
    }
    // The motion state and the compound are freed only after the body that points to them.
    b->motion.reset();
    b->compound.reset();
    b->shape = nullptr;
    for (ColliderRecord* p : b->parts)
        p->child = -1;
    b->rebuild = true;
}

// Makes the Bullet body from the parts linked so far. Bullet wants a body's origin at its centre
// of mass with the axes of its inertia, so principal holds that frame relative to the object, and
// each crossing between object and Bullet pose goes through it.
void World::BuildBody(BodyRecord* b) {
    DropBody(b);
    b->rebuild = false;
    Rigidbody* rb = b->rb;
    Transform* t = b->node->transform;
    btTransform object = Pose(t->position(), t->rotation());
    btTransform objectInv = object.inverse();

    // The parts around the centre of mass, each weighing by its volume.
    std::vector<btScalar> masses;
    float total = 0, minExtent = 0;
    for (size_t i = 0; i < b->parts.size(); ++i) {
        ColliderRecord* p = b->parts[i];
        p->local = objectInv * Pose(p->shape.center, p->shape.rotation);
        p->child = static_cast<int>(i);
        // The floor keeps the total above zero, so the division that shares out the mass cannot
        // fail for flat parts.
        float v = std::max(Volume(p->shape), 1e-9f);
        masses.push_back(v);
        total += v;
        float e = MinExtent(p->shape);
        minExtent = i == 0 ? e : std::min(minExtent, e);
    }
    float mass = rb->mass > 0 ? rb->mass : 1.0f;
    btVector3 inertia(0, 0, 0);
    b->principal.setIdentity();
    if (b->parts.empty()) {
        // A body without colliders still falls; it meets nothing (see MayMeet).
        static btSphereShape point(0.01f);
        b->shape = &point;
        point.calculateLocalInertia(mass, inertia);
    } else if (b->parts.size() == 1) {
        // A single part needs no compound: its own frame becomes the body's frame. A box centred
        // one unit above the object gives a principal offset of one unit up.
        b->principal = b->parts[0]->local;
        b->shape = b->parts[0]->btShape.get();
        b->shape->calculateLocalInertia(mass, inertia);
    } else {
        // A throwaway compound, used only to find the centre of mass and the inertia axes. The
        // real one below holds the same shapes shifted into that frame.
        auto raw = std::make_unique<btCompoundShape>(false);
        for (ColliderRecord* p : b->parts)
            raw->addChildShape(p->local, p->btShape.get());
        // Volumes of 1 and 3 with a mass of 8 become 2 and 6.
        for (btScalar& m : masses)
            m = m / total * mass;
        raw->calculatePrincipalAxisTransform(masses.data(), b->principal, inertia);
        btTransform principalInv = b->principal.inverse();
        b->compound = std::make_unique<btCompoundShape>(false);
        for (ColliderRecord* p : b->parts)
            b->compound->addChildShape(principalInv * p->local, p->btShape.get());
        b->shape = b->compound.get();
    }
    b->minExtent = minExtent;
    b->kinematic = rb->isKinematic;
    b->mass = mass;
    b->layer = rb->gameObject()->layer();
    btTransform pose = object * b->principal;
    b->motion = std::make_unique<btDefaultMotionState>(pose);
    // Mass 0 is how Bullet marks a body that forces cannot move, so a kinematic body passes 0
    // whatever its own mass is.
    btRigidBody::btRigidBodyConstructionInfo info(b->kinematic ? 0 : mass, b->motion.get(),
                                                  b->shape,
                                                  b->kinematic ? btVector3(0, 0, 0) : inertia);
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = b->body.get();
    body->setUserPointer(b);
    body->setUserIndex(kBodyObject);
    if (b->kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    // With a shortest extent of 1, a step longer than 0.5 is swept with a sphere of radius 0.4,
    // which stays inside the shape. Kinematic bodies are placed by their transform and need no
    // sweep.
    if (!b->kinematic && minExtent > 0) {
        // Small fast bodies are swept, so they stop at thin colliders instead of passing them.
        body->setCcdMotionThreshold(minExtent * kSweepShare);
        body->setCcdSweptSphereRadius(minExtent * 0.4f);
    }
    dynamics_->addRigidBody(body, LayerBit(b->layer) ? LayerBit(b->layer) : 1, LayerMask(b->layer));
    // Records the pose just used, so PlaceBody does not take it for a move made by game code.
    b->writtenPosition = t->position();
    b->writtenRotation = t->rotation();
    // Forced, as a new Bullet body knows none of the settings. It comes after addRigidBody, which
    // gives the body the world's gravity even if it should have none.
    ApplySettings(b, true);
}

void World::PlaceBody(BodyRecord* b) {
    if (!b->body) return;
    Transform* t = b->node->transform;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // PostStep's own writes also reach the transform listener. This exact comparison stops them
    // from coming back as moves that would wake the body.
    if (p == b->writtenPosition && q == b->writtenRotation) return;  // where the step left it
    b->writtenPosition = p;
    b->writtenRotation = q;
    btTransform pose = Pose(p, q) * b->principal;
    btRigidBody* body = b->body.get();
    body->setWorldTransform(pose);
    // A moved body jumps: a kinematic one gains no velocity from it, a dynamic one keeps its own.
    body->setInterpolationWorldTransform(pose);
    // Bullet reads a kinematic body's pose back from its motion state at each step, so the old
    // pose left here would undo the move.
    b->motion->setWorldTransform(pose);
    if (!b->kinematic) body->activate(true);
    dynamics_->updateSingleAabb(body);
}

// Sends Bullet only what differs from the values recorded last time, because setting a value often
// wakes the body and a resting one should stay asleep. With force, as after a rebuild, everything
// is sent.
void World::ApplySettings(BodyRecord* b, bool force) {
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    float dt = Time::fixedDeltaTime();
    // A kinematic body follows its transform alone, so velocities and accelerations set on it are
    // thrown away.
    if (b->kinematic) {
        rb->velocity = rb->angularVelocity = Vector3::zero();
        rb->pendingAcceleration_ = Vector3::zero();
        b->writtenVelocity = b->writtenAngular = Vector3::zero();
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    float mass = rb->mass > 0 ? rb->mass : 1.0f;
    if (force || mass != b->mass) {
        btVector3 inertia(0, 0, 0);
        if (!b->parts.empty()) {
            // Inertia scales with mass for the same shapes.
            btVector3 inv = body->getInvInertiaDiagLocal();
            // Bullet stores the inverse: 0.5 means an inertia of 2, and going from mass 2 to 4
            // makes it 4. An inverse of 0 stands for an axis that cannot turn and stays so.
            for (int i = 0; i < 3; ++i)
                inertia[i] = inv[i] > 0 ? (1 / inv[i]) * mass / b->mass : 0;
        }
        if (!force) {
            body->setMassProps(mass, inertia);
            // setMassProps changes only the local inertia; the world-space tensor must be computed
            // again from it.
            body->updateInertiaTensor();
        }
        b->mass = mass;
    }
    // The flag keeps later changes of the world's gravity away from this body. Waking it matters
    // because a sleeping body would hang in the air after gravity is switched on.
    if (force || rb->useGravity != b->gravity) {
        b->gravity = rb->useGravity;
        body->setFlags(b->gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(b->gravity ? Bt(gravity_) : btVector3(0, 0, 0));
        body->activate(true);
    }
    if (force || rb->constraints != b->constraints) {
        b->constraints = rb->constraints;
        int c = b->constraints;
        // Factors of 0 block an axis and 1 leaves it free, so freezing only position Y gives a
        // linear factor of 1, 0, 1.
        auto keep = [c](int flag) { return (c & flag) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                        keep(RigidbodyConstraints::FreezePositionY),
                                        keep(RigidbodyConstraints::FreezePositionZ)));
        body->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                         keep(RigidbodyConstraints::FreezeRotationY),
                                         keep(RigidbodyConstraints::FreezeRotationZ)));
        // The factors hold back new pushes but not speed the body already has, so that is cleared
        // here. This must precede the velocity block below, which passes the cleared values on to
        // Bullet.
        if (c & RigidbodyConstraints::FreezePositionX) rb->velocity.x = 0;
        if (c & RigidbodyConstraints::FreezePositionY) rb->velocity.y = 0;
        if (c & RigidbodyConstraints::FreezePositionZ) rb->velocity.z = 0;
        if (c & RigidbodyConstraints::FreezeRotationX) rb->angularVelocity.x = 0;
        if (c & RigidbodyConstraints::FreezeRotationY) rb->angularVelocity.y = 0;
        if (c & RigidbodyConstraints::FreezeRotationZ) rb->angularVelocity.z = 0;
    }
    if (force || rb->drag != b->drag || rb->angularDrag != b->angularDrag) {
        b->drag = rb->drag;
        b->angularDrag = rb->angularDrag;
        body->setDamping(Damping(b->drag, dt), Damping(b->angularDrag, dt));
    }
    // A difference means that game code set a velocity since the last step. Otherwise Bullet's own
    // value stands and a sleeping body is not disturbed.
    if (force || !(rb->velocity == b->writtenVelocity) ||
        !(rb->angularVelocity == b->writtenAngular)) {
        body->setLinearVelocity(Bt(rb->velocity));
        body->setAngularVelocity(Bt(rb->angularVelocity));
        b->writtenVelocity = rb->velocity;
        b->writtenAngular = rb->angularVelocity;
        if (rb->velocity.sqrMagnitude() > 0 || rb->angularVelocity.sqrMagnitude() > 0)
            body->activate(true);
    }
    // Multiplied by the mass because Bullet takes a force and divides it again, so light and heavy
    // bodies gain the same speed. Cleared at once so that it acts in one step only.
    if (rb->pendingAcceleration_.sqrMagnitude() > 0) {
        body->applyCentralForce(Bt(rb->pendingAcceleration_ * mass));
        rb->pendingAcceleration_ = Vector3::zero();
        body->activate(true);
    }
    if (rb->wakeRequested_) body->activate(true);
    // Comes last so that sleep wins over a wake request and over each activation above. The
    // recorded velocities are zeroed too, or the next call would see a change and wake the body.
    if (rb->sleepRequested_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        rb->velocity = rb->angularVelocity = Vector3::zero();
        b->writtenVelocity = b->writtenAngular = Vector3::zero();
        body->setActivationState(ISLAND_SLEEPING);
    }
    rb->wakeRequested_ = rb->sleepRequested_ = false;
}

// ---- Joints --------------------------------------------------------------------------------

void World::DropJoint(JointRecord* j) {
    // The world holds a raw pointer to the constraint, so it is removed there before it is freed.
    if (!j->constraint) return;
    dynamics_->removeConstraint(j->constraint.get());
    j->constraint.reset();
}

// Needs the Bullet bodies in place, so callers build bodies first. Pending is cleared even when
// the joint has no body to hang on; it is then not tried again until it is marked anew.
void World::BuildJoint(JointRecord* j) {
    DropJoint(j);
    j->pending = false;
    HingeJoint* h = j->joint;
    Rigidbody* own = h->GetComponent<Rigidbody>();
    j->body = own ? own->record_ : nullptr;
    j->other = h->connectedBody ? h->connectedBody->record_ : nullptr;
    if (!j->body || !j->body->body) return;
    BodyRecord* a = j->body;
    Transform* t = a->node->transform;
    // The anchor and axis in the Bullet body's frame (the centre of mass).
    btTransform toBody = a->principal.inverse();
    // Bullet's bodies carry no scale, so the anchor is scaled here: an anchor of 1 on X with scale
    // 2 lies 2 units out. It is then moved from the object's frame into that of the centre of
    // mass.
    btVector3 pivot = toBody * Bt(Vector3::Scale(h->anchor, t->lossyScale()));
    btVector3 axis = toBody.getBasis() * Bt(h->axis.normalized());
    BodyRecord* other = j->other;
    if (other && other->body) {
        btTransform aWorld = a->body->getWorldTransform();
        btTransform bInv = other->body->getWorldTransform().inverse();
        // Carried through world space into the other body's frame, so both sides name the same
        // point and axis and the joint starts without strain.
        btVector3 pivotB = bInv * (aWorld * pivot);
        btVector3 axisB = bInv.getBasis() * (aWorld.getBasis() * axis);
        j->constraint =
            std::make_unique<btHingeConstraint>(*a->body, *other->body, pivot, pivotB, axis, axisB);
    } else {
        // Without a second body in Bullet, the hinge is fixed to the place in the world where the
        // anchor is now.
        j->constraint = std::make_unique<btHingeConstraint>(*a->body, pivot, axis);
    }
    if (h->useLimits)
        j->constraint->setLimit(h->minAngle * Mathf::Deg2Rad, h->maxAngle * Mathf::Deg2Rad);
    // The second argument turns off collisions between the two linked bodies.
    dynamics_->addConstraint(j->constraint.get(), true);
}

// Gives 0 degrees while the joint has no constraint.
float World::HingeAngle(const HingeJoint* j) const {
    if (!j->record_ || !j->record_->constraint) return 0;
    return j->record_->constraint->getHingeAngle() * Mathf::Rad2Deg;
}

// ---- Layers --------------------------------------------------------------------------------

bool World::LayersCollide(int a, int b) const {
    // A layer outside 0 to 31 has no bit in the table and collides with everything.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (ignore_[a] & (1u << static_cast<unsigned>(b))) == 0;
}

// Both layers must lie in 0 to 31, as they are used as indices and shift counts. Both rows are
// kept equal, so the order of the arguments never matters: ignoring 8 and 9 sets bit 9 in row 8
// and bit 8 in row 9.
void World::SetLayersCollide(int a, int b, bool collide) {
    uint32_t bitA = 1u << static_cast<unsigned>(a), bitB = 1u << static_cast<unsigned>(b);
    uint32_t oldA = ignore_[a], oldB = ignore_[b];
    if (collide) {
        ignore_[a] &= ~bitB;
        ignore_[b] &= ~bitA;
    } else {
        ignore_[a] |= bitB;
        ignore_[b] |= bitA;
    }
    // Bullet asks the filter only when a pair is made: every pair is made again.
    if (oldA != ignore_[a] || oldB != ignore_[b]) refilter_ = true;
}

// The complement of the ignored layers; -1 has every bit set, so a layer out of range meets all.
int World::LayerMask(int layer) const {
    if (layer < 0 || layer > 31) return -1;
    return static_cast<int>(~ignore_[layer]);
}

void World::SetGravity(Vector3 g) {
    gravity_ = g;
    dynamics_->setGravity(Bt(g));
    // Bullet passes new gravity on only to bodies that are awake, so sleeping ones get it here and
    // are woken to react to it.
    for (auto& b : bodies_)
        if (b->body && b->gravity && !b->kinematic) {
            b->body->setGravity(Bt(g));
            b->body->activate(true);
        }
}

// Leaving and rejoining the world drops an object's pairs and makes Bullet ask the filter again.
// Sync does this once, however many layer pairs have changed since.
void World::RefilterAll() {
    refilter_ = false;
    for (auto& c : colliders_)
        if (c->object) {
            dynamics_->removeCollisionObject(c->object.get());
            AddObject(c->object.get(), c->layer);
            if (c->kind == Kind::Static) c->object->setActivationState(ISLAND_SLEEPING);
        }
    for (auto& b : bodies_)
        if (b->body) {
            dynamics_->removeRigidBody(b->body.get());
            dynamics_->addRigidBody(b->body.get(), LayerBit(b->layer) ? LayerBit(b->layer) : 1,
                                    LayerMask(b->layer));
        }
}

// The one rule for pairs, the same whichever side comes first. A walker beside a wall makes no
// pair here, as neither is dynamic or a trigger; SweepWalker finds walls instead.
bool World::MayMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    Side x = SideOf(a), y = SideOf(b);
    if (!x.mover && !y.mover) return false;
    if (x.empty || y.empty) return false;
    // Covers parts and followers of the same body, which would otherwise overlap all the time.
    if (x.body && x.body == y.body) return false;
    // A walker does not meet colliders on its own object or below it.
    if (x.walker && y.carrier == x.walker) return false;
    if (y.walker && x.carrier == y.walker) return false;
    if (!LayersCollide(x.layer, y.layer)) return false;
    // Two colliders neither of which is dynamic meet only as a trigger contact.
    return x.trigger || y.trigger || x.dynamic || y.dynamic;
}

ColliderRecord* World::RecordOf(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyRecord*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    // A body with a single part has no compound, so Bullet gives no useful child index and the
    // first part is meant. In a compound the index matches the order in which BuildBody added the
    // parts.
    if (child < 0 || child >= static_cast<int>(b->parts.size())) return b->parts.front();
    return b->parts[static_cast<size_t>(child)];
}

// Sorted by order of adding. The order numbers differ, so the sort never has to compare the
// pointers.
std::vector<Collider*> World::LiveColliders() const {
    std::vector<std::pair<uint64_t, Collider*>> live;
    for (auto& c : colliders_)
        if (Live(c->collider)) live.emplace_back(c->order, c->collider);
    std::sort(live.begin(), live.end());
    std::vector<Collider*> out;
    out.reserve(live.size());
    for (auto& [order, c] : live)
        out.push_back(c);
    return out;
}

// ---- Sync and step -------------------------------------------------------------------------

void World::Sync() {
    // The order matters: nodes first settle which parts each body has, then each changed body is
    // built once, and joints come last because they need finished bodies.
    if (refilter_) RefilterAll();
    // Runs by index and reads the size anew each time, so entries queued while it works are
    // handled too and a growing vector does no harm.
    for (size_t i = 0; i < queue_.size(); ++i) {
        uint32_t slot = queue_[i];
        Node* n = slot < nodes_.size() ? nodes_[slot].get() : nullptr;
        // The node may have been released since, or already handled through an earlier entry for
        // the same slot.
        if (!n || !n->queued) continue;
        n->queued = false;
        Transform* t = n->transform;
        // Reading the pose lets the transform tell of its next change.
        (void)t->position();
        bool structural = n->structural;
        n->structural = false;
        // The body goes before the colliders on the same node; a structural change leaves it to
        // the rebuild below, since its parts may still change.
        if (BodyRecord* b = n->body) {
            // A body moved in the hierarchy or to another layer meets others anew.
            if (structural)
                b->rebuild = true;
            else if (b->body)
                PlaceBody(b);
        }
        for (size_t k = 0; k < n->colliders.size(); ++k) {
            ColliderRecord* r = n->colliders[k];
            if (structural)
                Link(r);
            else if (r->placed)
                Refresh(r);
        }
    }
    queue_.clear();
    // Waits until the whole queue is done, so a body that gains ten parts in one sync is built
    // once and not ten times.
    for (auto& b : bodies_)
        if (b->rebuild) BuildBody(b.get());
    BuildPendingJoints();
}

void World::BuildPendingJoints() {
    for (auto& j : joints_)
        if (j->pending) BuildJoint(j.get());
}

void World::PreStep(float dt) {
    for (auto& b : bodies_) {
        if (!b->body) continue;
        // The flag is a plain field with no notice of change, so it is compared before every step.
        if (b->rb->isKinematic != b->kinematic) {
            // A switch rebuilds the body with its new mass and flags.
            if (b->rb->isKinematic) b->rb->velocity = b->rb->angularVelocity = Vector3::zero();
            BuildBody(b.get());
        } else {
            ApplySettings(b.get(), false);
        }
        // The start of the path that SweepFastBodies checks after the step.
        b->poseBefore = b->body->getWorldTransform();
    }
    // Rebuilding a body above dropped its joints, and the step must not run without them.
    BuildPendingJoints();
    (void)dt;
}

void World::PostStep(float) {
    for (auto& b : bodies_) {
        if (!b->body || b->kinematic) continue;
        btRigidBody* body = b->body.get();
        // Undoes the product from BuildBody: Bullet's pose is that of the centre of mass, the
        // transform wants that of the object.
        btTransform object = body->getWorldTransform() * b->principal.inverse();
        Vector3 p = FromBt(object.getOrigin());
        Quaternion q = FromBt(object.getRotation());
        Transform* t = b->node->transform;
        // A resting body keeps its pose, so its transform is not written and no listener is
        // called.
        if (!(p == b->writtenPosition && q == b->writtenRotation)) {
            t->SetPositionAndRotation(p, q);
            // Read back instead of storing p and q, because a transform under a parent may return
            // slightly rounded values, and PlaceBody compares exactly.
            b->writtenPosition = t->position();
            b->writtenRotation = t->rotation();
        }
        // Queries until the next step see where the body went.
        if (body->isActive()) dynamics_->updateSingleAabb(body);
        // Both copies get the same value, so at the next step any difference must come from game
        // code.
        b->rb->velocity = b->writtenVelocity = FromBt(body->getLinearVelocity());
        b->rb->angularVelocity = b->writtenAngular = FromBt(body->getAngularVelocity());
    }
}

// Contacts are looked for only where a step ends, so a fast body could pass a trigger between two
// steps unseen. The part shapes are swept from the old pose to the new, and each trigger crossed
// is added as a touch.
void World::SweepFastBodies() {
    for (auto& b : bodies_) {
        if (!b->body || b->kinematic || b->parts.empty() || !b->body->isActive()) continue;
        const btTransform& to = b->body->getWorldTransform();
        float moved = (to.getOrigin() - b->poseBefore.getOrigin()).length();
        // With a shortest extent of 0.2, bodies that moved more than 0.1 are swept; slower ones
        // still overlap a trigger at the end of some step.
        if (moved <= b->minExtent * kSweepShare) continue;
        for (ColliderRecord* p : b->parts) {
            // The cast holds because parts are boxes, spheres or capsules; Link never makes a
            // terrain a part.
            auto* shape = static_cast<btConvexShape*>(p->btShape.get());
            // Child poses are relative to the centre of mass, just as the body's pose is. A single
            // part is the body's shape itself and needs no offset.
            btTransform local =
                b->compound ? b->compound->getChildTransform(p->child) : btTransform::getIdentity();
            TriggerSweep sweep(*this, b->body.get());
            dynamics_->convexSweepTest(shape, b->poseBefore * local, to * local, sweep);
            for (ColliderRecord* trig : sweep.crossed) {
                if (!Live(trig->collider) || !Live(p->collider)) continue;
                Touch t;
                bool first = p->collider->GetInstanceID() < trig->collider->GetInstanceID();
                t.a = first ? p->collider : trig->collider;
                t.b = first ? trig->collider : p->collider;
                t.keyA = t.a->GetInstanceID();
                t.keyB = t.b->GetInstanceID();
                t.trigger = true;
                touching_.push_back(t);
            }
        }
    }
}

// Turns each contact manifold into at most one touch, made from its deepest point. It empties the
// list first, so SweepFastBodies must add its finds afterwards.
void World::GatherContacts() {
    touching_.clear();
    // The velocity after the step, as PostStep recorded it. Anything but a part of a dynamic body
    // counts as standing still.
    auto velocityOf = [](const ColliderRecord* r) {
        return r->body && !r->body->kinematic && r->kind == Kind::Part ? r->body->writtenVelocity
                                                                       : Vector3::zero();
    };
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int k = 0, pts = m->getNumContacts(); k < pts; ++k) {
            float d = m->getContactPoint(k).getDistance();
            // Distances are negative where shapes overlap, so the smallest is the deepest: of
            // 0.004, -0.02 and 0.03 the second is taken. Points at or beyond the contact offset do
            // not count.
            if (d < kContactOffset &&
                (deepest < 0 || d < m->getContactPoint(deepest).getDistance()))
                deepest = k;
        }
        if (deepest < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        ColliderRecord* r0 = RecordOf(m->getBody0(), pt.m_index0);
        ColliderRecord* r1 = RecordOf(m->getBody1(), pt.m_index1);
        if (!r0 || !r1 || !Live(r0->collider) || !Live(r1->collider)) continue;
        // The lower instance id comes first, so a pair has the same key whichever way round Bullet
        // lists it. Sorting and Diff depend on this.
        bool first = r0->collider->GetInstanceID() < r1->collider->GetInstanceID();
        Touch t;
        t.a = first ? r0->collider : r1->collider;
        t.b = first ? r1->collider : r0->collider;
        t.keyA = t.a->GetInstanceID();
        t.keyB = t.b->GetInstanceID();
        t.trigger = r0->trigger || r1->trigger;
        // Bullet's normal points from body 1 towards body 0.
        Vector3 normal = FromBt(pt.m_normalWorldOnB);
        // Stored pointing from b towards a, so it is turned round when the two were swapped; the
        // relative velocity, a minus b, follows the same rule.
        t.normal = first ? normal : -normal;
        t.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        t.separation = pt.getDistance();
        Vector3 relative = velocityOf(r0) - velocityOf(r1);
        t.relativeVelocity = first ? relative : -relative;
        touching_.push_back(t);
    }
}

void World::FindContacts() {
    // Bullet finds contacts before it moves the bodies, so the step's own contacts are those of
    // where the bodies were; they are found again where the step left them. A trigger pair's
    // points would linger after the overlap ends, so they are found afresh; pairs of two
    // sleeping sides are not looked at by Bullet and keep theirs.
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->isActive() && !b->isActive()) continue;
        bool trigger = (a->getCollisionFlags() | b->getCollisionFlags()) &
                       btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (trigger) m->clearManifold();
    }
    dynamics_->performDiscreteCollisionDetection();
}

void World::Step(float dt) {
    Sync();
    // Most scenes (menus, the colouring book) have no physics at all; their fixed steps should
    // cost nothing. With no object and no pair left there is nothing to move or report.
    if (dynamics_->getNumCollisionObjects() == 0 && pairs_.empty()) return;
    PreStep(dt);
    // Zero substeps make Bullet advance by exactly dt in one go, without splitting or carrying
    // over time of its own.
    dynamics_->stepSimulation(dt, 0);
    PostStep(dt);
    FindContacts();
    GatherContacts();
    SweepFastBodies();
    // Diff walks this list beside the old pairs, so it must be in key order. The stable sort keeps
    // a gathered contact ahead of a swept one with the same key, and unique then drops the swept
    // one.
    std::stable_sort(touching_.begin(), touching_.end(), [](const Touch& x, const Touch& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
    touching_.erase(std::unique(touching_.begin(), touching_.end(),
                                [](const Touch& x, const Touch& y) {
                                    return x.keyA == y.keyA && x.keyB == y.keyB;
                                }),
                    touching_.end());
    Diff();
    Dispatch();
}

void World::Diff() {
    // Compare with the last step: new pairs enter, lasting triggers stay, lost pairs exit. A
    // pair lost because one side left the world (inactive, disabled, destroyed) ends without
    // a call.
    events_.clear();
    nextPairs_.clear();
    // Orders pairs by the first key and then the second, the same order that Step sorts by.
    auto before = [](uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
        return a1 != a2 ? a1 < a2 : b1 < b2;
    };
    size_t i = 0, j = 0;
    auto exit = [&](Pair& old) {
        if (!Live(old.a.get()) || !Live(old.b.get())) return;
        Event e;
        e.touch.a = old.a.get();
        e.touch.b = old.b.get();
        e.touch.trigger = old.trigger;
        e.phase = Event::Phase::Exit;
        events_.push_back(e);
    };
    // A merge of two sorted lists. With old pairs 1-2 and 1-5 and touches 1-2 and 3-4, the solid
    // pair 1-2 goes on silently, 1-5 exits and 3-4 enters.
    while (i < touching_.size() || j < pairs_.size()) {
        bool takeNew = j >= pairs_.size() ||
                       (i < touching_.size() && !before(pairs_[j].keyA, pairs_[j].keyB,
                                                        touching_[i].keyA, touching_[i].keyB));
        if (!takeNew) {
            exit(pairs_[j++]);
            continue;
        }
        const Touch& t = touching_[i++];
        bool same = j < pairs_.size() && pairs_[j].keyA == t.keyA && pairs_[j].keyB == t.keyB;
        bool had = same && pairs_[j].trigger == t.trigger;
        // When a collider turned into a trigger or back, the old kind of contact ends and the new
        // kind begins in the same step.
        if (same && !had) exit(pairs_[j]);
        if (!had || t.trigger) {
            Event e;
            e.touch = t;
            e.phase = had ? Event::Phase::Stay : Event::Phase::Enter;
            events_.push_back(e);
        }
        if (had)
            nextPairs_.push_back(std::move(pairs_[j]));
        else
            nextPairs_.push_back(Pair{t.keyA, t.keyB, t.a, t.b, t.trigger});
        if (same) ++j;
    }
    // The new pairs are in key order as well, as they were made in the order of the touches, so
    // the next step can merge against them.
    std::swap(pairs_, nextPairs_);
}

void World::Dispatch() {
    if (events_.empty()) return;
    // Every behaviour of the collider's object hears of it, and those of its body's object.
    auto receivers = [](Collider* c) {
        std::vector<Ref<Behaviour>> out;
        auto addFrom = [&](GameObject* g) {
            for (Behaviour* b : g->GetComponents<Behaviour>())
                if (b->awoken()) out.emplace_back(b);
        };
        addFrom(c->gameObject());
        // The body's object is added only when it differs, so a behaviour beside both collider and
        // body is not called twice.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
            addFrom(rb->gameObject());
        return out;
    };
    // The callbacks may change the world; the events are taken out first.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& ev : events) {
        const Touch& ct = ev.touch;
        for (int side = 0; side < 2; ++side) {
            // An earlier callback may have destroyed either collider, so references are taken and
            // checked again for each event and side.
            Ref<Collider> self(side == 0 ? ct.a : ct.b);
            Ref<Collider> other(side == 0 ? ct.b : ct.a);
            if (!self || !other) continue;
            Collision collision;
            if (!ct.trigger) {
                collision.collider = other.get();
                collision.rigidbody = other->attachedRigidbody();
                collision.relativeVelocity = side == 0 ? ct.relativeVelocity : -ct.relativeVelocity;
                // An ended contact has no point left, so its list of contacts stays empty.
                if (ev.phase != Event::Phase::Exit) {
                    ContactPoint p;
                    p.point = ct.point;
                    // The touch holds the view of side a; side b gets the normal and the relative
                    // velocity negated, so the normal points towards the receiver in both cases.
                    p.normal = side == 0 ? ct.normal : -ct.normal;
                    p.thisCollider = self.get();
                    p.otherCollider = other.get();
                    p.separation = ct.separation;
                    collision.contacts.push_back(p);
                }
            }
            for (auto& ref : receivers(self.get())) {
                Behaviour* b = ref.get();
                // The receivers were listed before the first call, and one of those calls may have
                // destroyed or deactivated the next.
                if (!b || !b->gameObject()->activeInHierarchy()) continue;
                switch (ev.phase) {
                    case Event::Phase::Enter:
                        if (ct.trigger)
                            platform::World::SafeCall(b, "OnTriggerEnter",
                                                      [&] { b->OnTriggerEnter(other.get()); });
                        else
                            platform::World::SafeCall(b, "OnCollisionEnter",
                                                      [&] { b->OnCollisionEnter(collision); });
                        break;
                    // No test for triggers is needed, because Diff makes stay events for triggers
                    // only.
                    case Event::Phase::Stay:
                        platform::World::SafeCall(b, "OnTriggerStay",
                                                  [&] { b->OnTriggerStay(other.get()); });
                        break;
                    case Event::Phase::Exit:
                        if (ct.trigger)
                            platform::World::SafeCall(b, "OnTriggerExit",
                                                      [&] { b->OnTriggerExit(other.get()); });
                        else
                            platform::World::SafeCall(b, "OnCollisionExit",
                                                      [&] { b->OnCollisionExit(collision); });
                        break;
                }
            }
        }
    }
    events.clear();
    events_.swap(events);  // keeps the capacity for the next step
}

}  // namespace platform::physics_detail
