// The navigation mesh: baked once per scene from the level's navigation-static colliders,
// sampled for the nearest walkable point, and searched for paths. Agents walk on it
// (nav_mesh_agent.hpp).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/object.hpp"
#include "platform/math/math.hpp"

namespace platform {

class NavMeshAgent;
namespace nav {
class BakedMesh;
}

/// How a scene's navigation mesh is baked: the walking agent's size and reach, and the grid.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.7f;
    /// The highest step the agent walks up.
    float agentClimb = 0.3f;
    /// The steepest walkable slope, in degrees.
    float agentSlope = 45.0f;
    /// Horizontal cell size. The agent's radius is taken off the walls in whole cells, so at
    /// 0.2 a 1 m doorway closes; keep it at most 0.15.
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    /// Points on the walkable areas to keep (spawn points): islands reachable from none of them,
    /// such as a table top, are dropped. With none given, the largest connected area is kept.
    std::vector<Vector3> seeds;
};

/// Where a sample or a query met the mesh.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    /// From the point asked about to `position`.
    float distance = Mathf::Infinity;
    /// Area mask of the polygon hit.
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path over the mesh: its corners from start to end, and whether it reaches the goal.
class NavMeshPath {
  public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() { corners.clear(); }
    /// Length along the corners.
    float Length() const;
};

/// The mesh's walkable polygons as triangles, for drawing it.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
};

/// The engine's NavMesh facade over the current run's mesh.
struct NavMesh {
    static constexpr int AllAreas = -1;
    /// The mesh's default area ("Walkable"); its mask bit is 1.
    static constexpr int WalkableArea = 0;

    /// The nearest point of the mesh within `maxDistance` of `sourcePosition` (a sphere, not a
    /// box), on polygons whose area is in `areaMask`; heights are those of the ground itself.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    /// A path between the nearest mesh points of `source` and `target`; partial when the target
    /// cannot be reached, ending at the reachable point nearest to it. False when either end
    /// is off the mesh.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    static NavMeshTriangulation CalculateTriangulation();

    /// Bakes the mesh of the scene being built (the active one outside a build) from the solid
    /// colliders of its navigation-static objects, replacing the run's mesh. False, with a
    /// warning, when there is nothing walkable.
    static bool Bake(const NavMeshBuildSettings& settings = {});
    /// Whether the run has a mesh now.
    static bool IsBaked();
};

/// The run's navigation: the baked mesh of the loaded scene and the agents that walk on it.
class NavigationModule : public Module {
  public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Navigation;
    NavigationModule();
    ~NavigationModule() override;
    void SceneUnloading() override;
    /// Moves every enabled agent by the frame's scaled time.
    void PreLateUpdate() override;
    void MoveAgents(float dt);

    /// The mesh, or null before a bake.
    const nav::BakedMesh* mesh() const { return mesh_.get(); }
    /// Counts bakes, so agents notice a new mesh.
    int meshVersion() const { return version_; }
    void SetMesh(std::unique_ptr<nav::BakedMesh> mesh);
    void Clear();

    // Registration by the agents themselves, as they are enabled and disabled.
    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    /// The agents enabled now, in the order they were enabled.
    std::vector<NavMeshAgent*> Agents() const;

  private:
    std::unique_ptr<nav::BakedMesh> mesh_;
    int version_ = 0;
    RefList<NavMeshAgent> agents_;
};

/// The current run's navigation.
NavigationModule& NavigationState();

}  // namespace platform
