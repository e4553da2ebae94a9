#include "platform/nav/nav_mesh_agent.hpp"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug.hpp"
#include "platform/core/game_object.hpp"
#include "platform/nav/baked_mesh.hpp"

namespace platform {

using nav::F;

namespace nav {

// A destination that stays on its polygon and within this distance of where the path was
// planned to only moves the path's end; chase and search set one every frame.
constexpr float kReplanDistance = 0.5f;
// The end counts as reached this close (the path's own end, not the stopping distance).
constexpr float kArrived = 1e-4f;
// A transform further than this from where the agent last put it was moved by code.
constexpr float kMovedByCode = 1e-3f;

/// The agent's state on the mesh: Detour's corridor of polygons from where it stands to its
/// target, and what it was asked for.
struct AgentPath {
    dtPathCorridor corridor;
    int meshVersion = -1;
    bool onMesh = false;
    bool warnedOffMesh = false;
    bool hasDestination = false;
    bool hasPath = false;
    bool planned = false;  // the corridor leads to plannedTarget on this mesh
    bool partial = false;
    Vector3 destination;  // the destination's point on the ground
    Vector3 target;       // its point on the mesh
    dtPolyRef targetRef = 0;
    Vector3 plannedTarget;  // the target when the path was planned
    Vector3 written;        // where the agent last put its transform
    Vector3 velocity;
    float speed = 0;
    float remaining = 0;
    int plans = 0;
    dtQueryFilter filter;  // for filterMask's areas
    int filterMask = NavMesh::AllAreas;

    AgentPath() {
        corridor.init(kMaxPathPolys);
        filter = FilterFor(filterMask);
    }

    /// The filter for `areaMask`, made again only when the mask changes.
    const dtQueryFilter& FilterOf(int areaMask) {
        if (areaMask != filterMask) {
            filterMask = areaMask;
            filter = FilterFor(areaMask);
        }
        return filter;
    }

    /// The corners ahead (at most kMaxCorners, on the mesh) and the length of the rest of the
    /// path through them.
    int Corners(const BakedMesh& mesh, const dtQueryFilter& filter, float* verts,
                unsigned char* flags, float& length) {
        dtPolyRef refs[kMaxCorners];
        int n = corridor.findCorners(verts, flags, refs, kMaxCorners, mesh.query, &filter);
        Vector3 from(corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]);
        length = 0;
        for (int i = 0; i < n; ++i) {
            Vector3 c(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
            length += Vector3::Distance(from, c);
            from = c;
        }
        // Corners stop at kMaxCorners, and a corner closer than a centimetre is not listed:
        // what is left runs straight to the target.
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
            Vector3 end(corridor.getTarget()[0], corridor.getTarget()[1], corridor.getTarget()[2]);
            length += Vector3::Distance(from, end);
        }
        return n;
    }
};

}  // namespace nav

namespace {

const nav::BakedMesh* CurrentMesh() {
    return NavigationState().mesh();
}

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavMeshAgent::NavMeshAgent() : path_(std::make_unique<nav::AgentPath>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    NavigationState().Add(this);
    path_->velocity = {};
    path_->speed = 0;
    if (Place(transform()->position()) && path_->hasDestination) Replan();
}

void NavMeshAgent::OnDisable() {
    NavigationState().Remove(this);
    path_->velocity = {};
    path_->speed = 0;
    path_->onMesh = false;
    path_->hasPath = false;
    path_->planned = false;
    path_->remaining = 0;
}

bool NavMeshAgent::Place(Vector3 position) {
    nav::AgentPath& p = *path_;
    p.onMesh = false;
    p.hasPath = false;
    p.planned = false;
    const nav::BakedMesh* mesh = CurrentMesh();
    if (!mesh) return false;
    p.meshVersion = NavigationState().meshVersion();
    const dtQueryFilter& filter = path_->FilterOf(areaMask);
    dtPolyRef ref = 0;
    Vector3 ground, onMesh;
    if (!mesh->Nearest(position, nav::kOnMeshReach, filter, ref, ground, &onMesh)) {
        if (!p.warnedOffMesh)
            Debug::LogWarning("NavMeshAgent '" + name() +
                              "' is not close enough to the NavMesh to stand on it.");
        p.warnedOffMesh = true;
        return false;
    }
    p.corridor.reset(ref, F(onMesh));
    p.onMesh = true;
    p.warnedOffMesh = false;
    WriteTransform();
    return true;
}

void NavMeshAgent::WriteTransform() {
    const nav::BakedMesh* mesh = CurrentMesh();
    Vector3 at = mesh->OnGround(V(path_->corridor.getPos()));
    transform()->SetPosition(at);
    path_->written = transform()->position();
}

void NavMeshAgent::Replan() {
    nav::AgentPath& p = *path_;
    const nav::BakedMesh* mesh = CurrentMesh();
    p.hasPath = false;
    p.planned = false;
    p.remaining = 0;
    if (!mesh || !p.onMesh || !p.hasDestination) return;
    const dtQueryFilter& filter = path_->FilterOf(areaMask);
    Vector3 end = p.target;
    std::vector<dtPolyRef> polys;
    bool partial = false;
    ++p.plans;
    if (!mesh->Plan(p.corridor.getFirstPoly(), V(p.corridor.getPos()), p.targetRef, end, filter,
                    polys, partial))
        return;
    p.corridor.setCorridor(F(end), polys.data(), static_cast<int>(polys.size()));
    p.plannedTarget = p.target;
    p.partial = partial;
    p.hasPath = true;
    p.planned = true;
    float verts[nav::kMaxCorners * 3];
    unsigned char flags[nav::kMaxCorners];
    p.Corners(*mesh, filter, verts, flags, p.remaining);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    nav::AgentPath& p = *path_;
    const nav::BakedMesh* mesh = CurrentMesh();
    if (isActiveAndEnabled() && mesh &&
        (!p.onMesh || p.meshVersion != NavigationState().meshVersion()))
        Place(transform()->position());
    if (!isActiveAndEnabled() || !mesh || !p.onMesh) {
        Debug::LogError(
            "\"SetDestination\" can only be called on an active agent that has been "
            "placed on a NavMesh ('" +
            name() + "').");
        return false;
    }
    const dtQueryFilter& filter = path_->FilterOf(areaMask);
    dtPolyRef ref = 0;
    Vector3 ground, onMesh;
    if (!mesh->Nearest(target, nav::kOnMeshReach, filter, ref, ground, &onMesh)) return false;
    bool keepPath = p.planned && ref == p.targetRef &&
                    Vector3::Distance(onMesh, p.plannedTarget) <= nav::kReplanDistance;
    p.hasDestination = true;
    p.destination = ground;
    p.target = onMesh;
    p.targetRef = ref;
    if (keepPath) {
        p.corridor.moveTargetPosition(F(onMesh), mesh->query, &filter);
        p.hasPath = true;  // the next move tells whether the new end is reached already
    } else {
        Replan();
    }
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return path_->hasDestination ? path_->destination : transform()->position();
}

Vector3 NavMeshAgent::velocity() const {
    return path_->velocity;
}

float NavMeshAgent::remainingDistance() const {
    return path_->hasPath ? path_->remaining : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return path_->hasPath;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!path_->hasDestination) return NavMeshPathStatus::PathInvalid;
    return path_->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) {
        path_->velocity = {};
        path_->speed = 0;
    }
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && path_->onMesh &&
           path_->meshVersion == NavigationState().meshVersion();
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) return false;
    path_->velocity = {};
    path_->speed = 0;
    if (!Place(position)) return false;
    if (path_->hasDestination) Replan();
    return true;
}

void NavMeshAgent::ResetPath() {
    path_->hasDestination = false;
    path_->hasPath = false;
    path_->planned = false;
    path_->remaining = 0;
    path_->velocity = {};
    path_->speed = 0;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    std::vector<Vector3> out;
    const nav::BakedMesh* mesh = CurrentMesh();
    if (!mesh || !path_->hasPath) return out;
    const dtQueryFilter& filter = path_->FilterOf(areaMask);
    float verts[nav::kMaxCorners * 3];
    unsigned char flags[nav::kMaxCorners];
    float length = 0;
    int n = path_->Corners(*mesh, filter, verts, flags, length);
    out.push_back(transform()->position());
    for (int i = 0; i < n; ++i)
        out.push_back(mesh->OnGround(V(&verts[i * 3])));
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
        out.push_back(mesh->OnGround(V(path_->corridor.getTarget())));
    return out;
}

int NavMeshAgent::pathsPlanned() const {
    return path_->plans;
}

void NavMeshAgent::Turn(Vector3 direction, float dt) {
    if (!updateRotation || direction.x * direction.x + direction.z * direction.z < 1e-10f) return;
    // Agents turn about the vertical only, as the engine's do; in angles, which costs less
    // than turning rotations every frame.
    Vector3 facing = transform()->rotation() * Vector3::forward();
    // Already level and facing the way it goes: nothing to turn (most frames of a walk).
    float cross = facing.x * direction.z - facing.z * direction.x;
    float dot = facing.x * direction.x + facing.z * direction.z;
    if (dot > 0 && std::fabs(cross) < 1e-5f * dot && std::fabs(facing.y) < 1e-6f) return;
    float now = std::atan2(facing.x, facing.z) * Mathf::Rad2Deg;
    float goal = std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
    float half = Mathf::MoveTowardsAngle(now, goal, angularSpeed * dt) * Mathf::Deg2Rad * 0.5f;
    transform()->SetRotation(Quaternion(0, std::sin(half), 0, std::cos(half)));
}

void NavMeshAgent::Move(float dt) {
    nav::AgentPath& p = *path_;
    const nav::BakedMesh* mesh = CurrentMesh();
    if (!mesh) {
        p.onMesh = false;
        p.velocity = {};
        return;
    }
    Vector3 at = transform()->position();
    bool newMesh = p.meshVersion != NavigationState().meshVersion();
    // A transform moved by code (a respawn, a catch) is a warp: the agent stands where it was
    // put and plans its path again from there.
    if (!p.onMesh || newMesh ||
        (at - p.written).sqrMagnitude() > nav::kMovedByCode * nav::kMovedByCode) {
        p.velocity = {};
        p.speed = 0;
        if (!Place(at)) return;
        if (p.hasDestination) Replan();
    }
    if (!p.hasPath || isStopped_) {
        p.velocity = {};
        p.speed = 0;
        return;
    }
    const dtQueryFilter& filter = path_->FilterOf(areaMask);
    float verts[nav::kMaxCorners * 3];
    unsigned char flags[nav::kMaxCorners];
    float remaining = 0;
    int n = p.Corners(*mesh, filter, verts, flags, remaining);
    float left = remaining - std::max(0.0f, stoppingDistance);
    if (left <= nav::kArrived) {
        p.velocity = {};
        p.speed = 0;
        p.remaining = remaining;
        if (remaining <= nav::kArrived) p.hasPath = false;
        return;
    }
    // Speed up towards the top speed, and brake so as to come to rest where the path (less
    // the stopping distance) ends.
    p.speed = std::min(p.speed + std::max(0.0f, acceleration) * dt, std::max(0.0f, speed));
    p.speed = std::min(p.speed, std::sqrt(2 * std::max(0.0f, acceleration) * left));
    float step = std::min(p.speed * dt, left);
    // Walk the corners, so that a step that passes one turns there rather than cutting it
    // (a cut corner leaves the mesh, and the slide back along its edge walks further).
    Vector3 from = V(p.corridor.getPos());
    Vector3 to = from;
    Vector3 before = transform()->position();
    float budget = step;
    for (int i = 0; i <= n && budget > 0; ++i) {
        Vector3 corner = i < n ? V(&verts[i * 3]) : V(p.corridor.getTarget());
        float length = Vector3::Distance(to, corner);
        if (length >= budget) {
            to = to + (corner - to) * (budget / length);
            budget = 0;
        } else {
            to = corner;
            budget -= length;
        }
        p.corridor.movePosition(F(to), mesh->query, &filter);
        if (i < n && (flags[i] & DT_STRAIGHTPATH_END)) break;
    }
    WriteTransform();
    // Over the ground: a step up is a sudden rise of the transform, not a speed.
    Vector3 moved = transform()->position() - before;
    moved.y = 0;
    p.velocity = moved / dt;
    p.remaining = std::max(0.0f, remaining - step);
    Turn(to - from, dt);
    if (p.remaining <= nav::kArrived) {
        // Arrived: it stands from this frame on.
        p.hasPath = false;
        p.velocity = {};
        p.speed = 0;
    }
}

void NavMeshAgent::ListFields(FieldList& out) const {
    out.Add("speed", speed);
    out.Add("acceleration", acceleration);
    out.Add("angularSpeed", angularSpeed);
    out.Add("stoppingDistance", stoppingDistance);
    out.Add("isStopped", isStopped_);
    out.Add("isOnNavMesh", isOnNavMesh());
    out.Add("destination", destination());
    out.Add("hasPath", hasPath());
    const char* status[] = {"complete", "partial", "invalid"};
    out.Add("pathStatus", status[static_cast<int>(pathStatus())]);
    out.Add("remainingDistance", remainingDistance());
    out.Add("velocity", velocity());
}

}  // namespace platform
