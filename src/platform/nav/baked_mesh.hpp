// The baked mesh as Detour holds it, shared by the mesh facade and the agents. Only the
// navigation sources include this (and so the Detour headers).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_geometry.hpp"
#include "platform/nav/nav_mesh.hpp"

namespace platform::nav {

/// How far from the mesh an agent, a destination or a path's end may be and still be put on
/// it, in metres.
inline constexpr float kOnMeshReach = 2.0f;
/// Most polygons in one path, and most corners read from one.
inline constexpr int kMaxPathPolys = 256;
inline constexpr int kMaxCorners = 64;

/// One scene's mesh: Detour's single-tile mesh, a query over it, and the ground it was baked
/// from, for the true heights of points on it.
class BakedMesh {
  public:
    BakedMesh();
    ~BakedMesh();
    BakedMesh(const BakedMesh&) = delete;
    BakedMesh& operator=(const BakedMesh&) = delete;

    dtNavMesh* mesh = nullptr;
    /// Used on the main thread only (a query keeps search state).
    dtNavMeshQuery* query = nullptr;
    GroundIndex ground;
    NavMeshBuildSettings settings;
    int polygonCount = 0;
    /// Polygons dropped as unreachable islands.
    int prunedCount = 0;

    /// The nearest point of a polygon passing `filter` within `radius` of `p` (a sphere),
    /// measured to the ground under it; false when there is none.
    /// `onMesh`, when given, gets the point on the polygon itself.
    bool Nearest(Vector3 p, float radius, const dtQueryFilter& filter, dtPolyRef& ref,
                 Vector3& point, Vector3* onMesh = nullptr) const;
    /// The ground under a point of the mesh: the mesh floats a little above the surfaces it
    /// was baked from, and the agents stand on the surfaces.
    Vector3 OnGround(Vector3 meshPoint) const;
    /// The area of a polygon (NavMesh::WalkableArea unless a bake says otherwise).
    int AreaOf(dtPolyRef ref) const;
    /// The polygons from `startRef` towards `endRef`; when the end cannot be reached they end
    /// at the reachable polygon nearest to it, `partial` is set and `end` moves onto that
    /// polygon. False when there is no path at all.
    bool Plan(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3& end,
              const dtQueryFilter& filter, std::vector<dtPolyRef>& polys, bool& partial) const;
    /// The corners of the straight path along `polys`, from `start` to `end`, on the ground.
    std::vector<Vector3> Corners(Vector3 start, Vector3 end,
                                 const std::vector<dtPolyRef>& polys) const;
};

/// A query filter for polygons whose area is in `areaMask`; dropped islands never pass.
dtQueryFilter FilterFor(int areaMask);

/// Bakes the triangles into a mesh; null, with the reason in `error`, when nothing is walkable.
std::unique_ptr<BakedMesh> BakeTriangles(const TriangleSoup& soup,
                                         const NavMeshBuildSettings& settings, std::string& error);

inline const float* F(const Vector3& v) {
    return &v.x;
}
inline float* F(Vector3& v) {
    return &v.x;
}

}  // namespace platform::nav
