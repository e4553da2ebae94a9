/*
 * Bakes the scene's navigation mesh, answers point and path queries on it, and moves the agents
 * each frame. Bake collects collider triangles, has them baked and hands the result to
 * NavigationModule, which owns the one current mesh. The static queries borrow that mesh through
 * Mesh() and report failure when there is none. Setting or clearing the mesh raises a version
 * number, by which agents notice that their stored polygons belong to an older mesh. Agents
 * register themselves, and the module skips those that are gone or disabled.
 */
#include "platform/nav/nav_mesh.hpp"

#include <chrono>
#include <cstdio>

#include "platform/core/debug.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/nav/baked_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

using nav::F;

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

namespace {

// Tests for an application first, because NavigationState() goes through Application::Current();
// queries outside a run thus find no mesh.
const nav::BakedMesh* Mesh() {
    return Application::TryCurrent() ? NavigationState().mesh() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Reset before any early return, so a failed sample leaves hit false and the distance infinite
    // rather than an older result.
    hit = NavMeshHit{};
    const nav::BakedMesh* mesh = Mesh();
    if (!mesh) return false;
    dtQueryFilter filter = nav::FilterFor(areaMask);
    dtPolyRef ref = 0;
    Vector3 point;
    if (!mesh->Nearest(sourcePosition, maxDistance, filter, ref, point)) return false;
    hit.position = point;
    hit.distance = Vector3::Distance(sourcePosition, point);
    // Area numbers become mask bits: area 0 gives 1, area 3 gives 8.
    hit.mask = 1 << mesh->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    const nav::BakedMesh* mesh = Mesh();
    if (!mesh) return false;
    dtQueryFilter filter = nav::FilterFor(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    // Either end failing leaves the path as it was reset above, with no corners and PathInvalid,
    // so callers can read it without checking the return value.
    if (!mesh->Nearest(source, nav::kOnMeshReach, filter, startRef, start) ||
        !mesh->Nearest(target, nav::kOnMeshReach, filter, endRef, end))
        return false;
    std::vector<dtPolyRef> polys;
    bool partial = false;
    if (!mesh->Plan(startRef, start, endRef, end, filter, polys, partial)) return false;
    path.corners = mesh->Corners(start, end, polys);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation out;
    const nav::BakedMesh* mesh = Mesh();
    if (!mesh) return out;
    const dtNavMesh* m = mesh->mesh;
    const dtMeshTile* tile = m->getTile(0);
    if (!tile || !tile->header) return out;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // A Detour filter passes a polygon only when one of its flags is included, so one without
        // flags can never be walked. Off-mesh connections are links without a surface to draw.
        if (poly.flags == 0 || poly.getType() != DT_POLYTYPE_GROUND) continue;
        int first = static_cast<int>(out.vertices.size());
        for (int v = 0; v < poly.vertCount; ++v) {
            const float* p = &tile->verts[poly.verts[v] * 3];
            out.vertices.emplace_back(p[0], p[1], p[2]);
        }
        // Polygons are convex, so a fan from the first corner covers them: five corners give
        // (0,1,2), (0,2,3) and (0,3,4), offset by first. Vertices are repeated per polygon, not
        // shared.
        for (int v = 2; v < poly.vertCount; ++v)
            out.indices.insert(out.indices.end(), {first, first + v - 1, first + v});
    }
    return out;
}

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
    Application& app = Application::Current();
    NavigationModule& navigation = app.GetModule<NavigationModule>();
    Scene* scene = app.scenes().buildTarget();
    if (!scene) {
        Debug::LogWarning("NavMesh.Bake: there is no scene to bake");
        navigation.Clear();
        return false;
    }
    // The bake's own duration, for people tuning a level; nothing in the game reads it.
    auto began = std::chrono::steady_clock::now();
    nav::TriangleSoup soup;
    for (Collider* c : nav::StaticColliders(*scene))
        nav::AddColliderTriangles(*c, soup);
    std::string error;
    std::unique_ptr<nav::BakedMesh> baked = nav::BakeTriangles(soup, settings, error);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (!baked) {
        Debug::LogWarning("NavMesh.Bake: nothing baked for '" + scene->name() + "': " + error);
        // A failed bake also drops the previous mesh, so agents do not go on walking on ground
        // that no longer matches the scene.
        navigation.Clear();
        return false;
    }
    char line[160];
    // A long scene name is cut to fit the buffer; snprintf still terminates the line.
    std::snprintf(line, sizeof line,
                  "NavMesh baked for '%s': %d polygons, %d unreachable dropped, in %.1f ms",
                  scene->name().c_str(), baked->polygonCount, baked->prunedCount, ms);
    Debug::Log(line);
    // Comes after the log line, since the move leaves baked null.
    navigation.SetMesh(std::move(baked));
    return true;
}

bool NavMesh::IsBaked() {
    return Mesh() != nullptr;
}

// ---- The module -----------------------------------------------------------------------------

NavigationModule::NavigationModule() = default;
NavigationModule::~NavigationModule() = default;

void NavigationModule::SceneUnloading() {
    Clear();
}

void NavigationModule::SetMesh(std::unique_ptr<nav::BakedMesh> mesh) {
    mesh_ = std::move(mesh);
    // Polygon references are only meaningful in the mesh they came from; the new number makes each
    // agent place itself and plan again on its next move.
    ++version_;
}

void NavigationModule::Clear() {
    // Clearing twice counts as one change, so the version moves only when a mesh really went away.
    if (!mesh_) return;
    mesh_.reset();
    ++version_;
}

void NavigationModule::PreLateUpdate() {
    MoveAgents(Time::deltaTime());
}

void NavigationModule::MoveAgents(float dt) {
    // Also guards NavMeshAgent::Move, which divides by dt to get the velocity.
    if (dt <= 0) return;  // time scale 0 stops every agent where it is
    // A move calls no game code, so the list cannot change while it is walked.
    for (const Ref<NavMeshAgent>& a : agents_.items())
        if (NavMeshAgent* agent = a.get(); agent && agent->isActiveAndEnabled()) agent->Move(dt);
}

void NavigationModule::Add(NavMeshAgent* agent) {
    agents_.Add(agent);
}

void NavigationModule::Remove(NavMeshAgent* agent) {
    agents_.Remove(agent);
}

// The pointers are a snapshot and carry no ownership; agents enabled or destroyed afterwards are
// not reflected in it.
std::vector<NavMeshAgent*> NavigationModule::Agents() const {
    std::vector<NavMeshAgent*> out;
    for (const auto& a : agents_.items())
        if (NavMeshAgent* p = a.get(); p && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

NavigationModule& NavigationState() {
    return Application::Current().GetModule<NavigationModule>();
}

}  // namespace platform
