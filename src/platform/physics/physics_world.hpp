// Inside the physics module: the Bullet world and the records that tie colliders, bodies and
// joints to Bullet's objects. Only the physics sources include this header.
#pragma once

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/character_controller.hpp"
#include "platform/physics/physics.hpp"

namespace platform::physics_detail {

inline btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(Bt(q), Bt(p));
}

struct BodyRecord;
struct Node;

/// How a collider takes part: alone and still unless moved (Static), as a shape of a rigid
/// body's compound (Part), as a trigger carried by a body (Follower), or as the walker.
enum class Kind { Static, Part, Follower, Walker };

/// Bullet's user index on its objects, telling which record the user pointer holds.
enum ObjectTag { kColliderObject = 1, kBodyObject = 2 };

struct ColliderRecord {
    Collider* collider = nullptr;
    Node* node = nullptr;
    Kind kind = Kind::Static;
    /// The body of a Part or Follower.
    BodyRecord* body = nullptr;
    /// The walker whose object or descendant this collider is on, if any: it never meets it.
    CharacterController* carrier = nullptr;
    /// Read at the last sync.
    ColliderShape shape;
    int layer = 0;
    bool trigger = false;
    uint64_t order = 0;
    std::unique_ptr<btCollisionShape> btShape;
    /// A terrain's heights, which its height field shape reads in place.
    std::vector<float> heights;
    /// Static, Follower and Walker colliders have their own object.
    std::unique_ptr<btCollisionObject> object;
    /// A Part's child index in its body's compound, and its pose relative to the body's object.
    int child = -1;
    btTransform local = btTransform::getIdentity();
    /// In Bullet: as an object of its own, or in its body's list of parts.
    bool placed = false;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    Node* node = nullptr;
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> followers;
    /// Several parts share a compound; a single part's own shape is the body's, so that Bullet
    /// sweeps it when it moves fast (it sweeps convex shapes only).
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    /// The centre of mass in the object's own space; the Bullet body sits there.
    btTransform principal = btTransform::getIdentity();
    /// Set when the parts changed and the body must be built again before the next step.
    bool rebuild = true;
    // The settings the Bullet body was last given.
    bool kinematic = false;
    bool gravity = true;
    int constraints = 0;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    int layer = 0;
    // What was written back to the component after the last step, to notice the game's edits.
    Vector3 writtenVelocity, writtenAngular;
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    /// Taken before each step, for sweeping fast bodies.
    btTransform poseBefore = btTransform::getIdentity();
    /// Shortest extent of the parts, for continuous collision.
    float minExtent = 0;
};

struct JointRecord {
    HingeJoint* joint = nullptr;
    /// The joint's own body and the one it is fixed to (null: the world).
    BodyRecord* body = nullptr;
    BodyRecord* other = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    /// Set when the constraint must be made (again) at the next sync.
    bool pending = true;
};

/// One transform that carries physics components; the transform's listener tag is its slot.
struct Node {
    Transform* transform = nullptr;
    uint32_t slot = 0;
    std::vector<ColliderRecord*> colliders;
    BodyRecord* body = nullptr;
    bool queued = false;
    bool structural = false;
};

/// A trigger or collision contact found in a step, between two colliders stored with the
/// earlier-made one as `a`.
struct Touch {
    uint64_t keyA = 0, keyB = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 relativeVelocity;  // a's body minus b's
    Vector3 point, normal;     // normal from b towards a
    float separation = 0;
};

/// The Bullet world of one run and everything the module keeps about it.
class World : public TransformListener {
  public:
    explicit World(PhysicsModule& module);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    btDiscreteDynamicsWorld& bt() { return *dynamics_; }

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(HingeJoint* j);
    void Remove(HingeJoint* j);
    static Rigidbody* LinkedBody(const Collider* c);
    float HingeAngle(const HingeJoint* j) const;

    void Sync();
    /// One fixed step: Bullet's step, the bodies' poses back, and the contacts where the step
    /// left them, dispatched in a fixed order.
    void Step(float dt);

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    /// The mask of layers that meet `layer`.
    int LayerMask(int layer) const;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    std::vector<Collider*> LiveColliders() const;
    bool Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, int layerMask,
              bool triggers, RaycastHit& hit, std::vector<RaycastHit>* all);

    /// Whether a Bullet object stops the walker `self` on `layer`: solid colliders on layers
    /// it meets, never itself, what it carries or triggers.
    bool BlocksWalker(const CharacterController* self, int layer, const btCollisionObject* o) const;
    /// What an upright capsule meets when it moves.
    struct CapsuleHit {
        bool hit = false;
        float distance = 0;
        Vector3 normal, point;
        /// Met by Bullet's own sweep, which sees what it starts in at once whichever way the
        /// move goes; exact tests see that only for a move into it.
        bool bySweep = false;
        /// How deep the capsule already reaches into what it meets at once.
        float depth = 0;
    };
    /// The first thing that the walker `self` (its capsule's middle at `center`, `radius`, the
    /// half length `half` of its straight part, and its Bullet `shape` for what the exact
    /// tests do not cover) meets moving by `delta`. Something it already touches is met at
    /// once when the move goes into it, and not at all when the move leaves it.
    CapsuleHit SweepWalker(const CharacterController* self, int layer, const btConvexShape* shape,
                           Vector3 center, float radius, float half, Vector3 delta) const;

    /// Whether the two records may meet at all: the layer matrix, shared bodies, carried
    /// colliders, and the engine's rule that two still colliders never meet and that only a
    /// trigger or a dynamic body makes a pair worth computing.
    bool MayMeet(const btCollisionObject* a, const btCollisionObject* b) const;
    /// The collider of a Bullet object (a body's part by its child index), or null.
    static ColliderRecord* RecordOf(const btCollisionObject* o, int child);
    /// A collider's record while it is part of the world, else null.
    static ColliderRecord* RecordOf(const Collider* c) { return c->record_; }
    /// Brings a walker's Bullet shape and pose up to its fields and transform now.
    void Refresh(ColliderRecord* r);

    void TransformChanged(Transform& t, uint32_t tag, bool structural) override;

  private:
    Node* NodeFor(Transform* t);
    void ReleaseNode(Node* n);
    void Queue(Node* n);
    void Link(ColliderRecord* r);
    void Place(ColliderRecord* r);
    void Detach(ColliderRecord* r);
    void BuildShape(ColliderRecord* r);
    void BuildBody(BodyRecord* b);
    void DropBody(BodyRecord* b);
    void PlaceBody(BodyRecord* b);
    void ApplySettings(BodyRecord* b, bool force);
    void BuildJoint(JointRecord* j);
    void DropJoint(JointRecord* j);
    void BuildPendingJoints();
    void RelinkSubtree(Transform* t);
    void RefilterAll();
    void AddObject(btCollisionObject* o, int layer);
    void BuildTerrain(ColliderRecord* r);
    void PreStep(float dt);
    void PostStep(float dt);
    void SweepFastBodies();
    void FindContacts();
    void GatherContacts();
    void Diff();
    void Dispatch();

    PhysicsModule& module_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> queue_;  // slots of nodes to sync
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    uint64_t nextOrder_ = 0;
    bool refilter_ = false;
    Vector3 gravity_{0, -9.81f, 0};
    uint32_t ignore_[32] = {};

    // Contacts: this step's (sorted by key) and the last step's, kept with handles so a
    // collider destroyed in between reads as gone.
    std::vector<Touch> touching_;
    struct Pair {
        uint64_t keyA = 0, keyB = 0;
        Ref<Collider> a, b;
        bool trigger = false;
    };
    std::vector<Pair> pairs_, nextPairs_;
    struct Event {
        Touch touch;
        Ref<Collider> a, b;
        enum class Phase { Enter, Stay, Exit } phase = Phase::Enter;
    };
    std::vector<Event> events_;
};

}  // namespace platform::physics_detail
