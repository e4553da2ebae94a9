// Queries over a baked mesh, shared by the mesh facade and the agents.
#include "platform/nav/baked_mesh.hpp"

#include <algorithm>

namespace platform::nav {

BakedMesh::BakedMesh() = default;

// The query points into the mesh, so it is freed first. Either pointer may still be null after a
// bake that stopped early, which Detour's free functions accept.
BakedMesh::~BakedMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // A polygon passes when its flags share a bit with the mask. Detour's flags are 16 bits wide,
    // so a mask of -1 becomes 0xffff, and a polygon with flags 0 passes no mask at all.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

Vector3 BakedMesh::OnGround(Vector3 meshPoint) const {
    float h = 0;
    // The height limit is half a climb above the mesh point, so with a climb of 0.4 ground up to
    // 0.2 higher still counts. Where no ground is found the mesh height stays.
    if (ground.HeightBelow(meshPoint.x, meshPoint.z, meshPoint.y + settings.agentClimb * 0.5f, h))
        meshPoint.y = h;
    return meshPoint;
}

bool BakedMesh::Nearest(Vector3 p, float radius, const dtQueryFilter& filter, dtPolyRef& ref,
                        Vector3& point, Vector3* onMesh) const {
    // Written as a negation so that a NaN radius is refused along with negative ones.
    if (!(radius >= 0)) return false;
    constexpr int kMaxPolys = 128;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    // The mesh floats up to a few cells above the ground, so the box reaches that far higher.
    float rise = settings.cellHeight * 4 + settings.agentClimb * 0.5f;
    Vector3 centre(p.x, p.y + rise * 0.5f, p.z);
    // With cells 0.1 high, a climb of 0.4 and a radius of 2, rise is 0.6 and the box runs from 2
    // below p to 2.6 above it. The box only gathers candidates; the distance test below makes the
    // reach a sphere.
    Vector3 half(radius, radius + rise * 0.5f, radius);
    query->queryPolygons(F(centre), F(half), &filter, polys, &count, kMaxPolys);
    float best = radius;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        Vector3 closest;
        if (dtStatusFailed(query->closestPointOnPoly(polys[i], F(p), F(closest), nullptr)))
            continue;
        Vector3 g = OnGround(closest);
        float d = Vector3::Distance(p, g);
        // A distance equal to the radius is accepted, and of equally near polygons the first one
        // listed wins.
        if (d > best || (found && d == best)) continue;
        best = d;
        ref = polys[i];
        point = g;
        if (onMesh) *onMesh = closest;
        found = true;
    }
    return found;
}

int BakedMesh::AreaOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return NavMesh::WalkableArea;
    return poly->getArea();
}

bool BakedMesh::Plan(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3& end,
                     const dtQueryFilter& filter, std::vector<dtPolyRef>& polys,
                     bool& partial) const {
    polys.resize(kMaxPathPolys);
    int count = 0;
    dtStatus status = query->findPath(startRef, endRef, F(start), F(end), &filter, polys.data(),
                                      &count, kMaxPathPolys);
    polys.resize(static_cast<size_t>(std::max(0, count)));
    if (dtStatusFailed(status) || polys.empty()) {
        polys.clear();
        return false;
    }
    // Comparing the last polygon as well catches a path cut short by the kMaxPathPolys limit. The
    // caller's end then moves, so Corners should be given the moved one.
    partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys.back() != endRef;
    if (partial) {
        Vector3 closest;
        if (dtStatusSucceed(query->closestPointOnPoly(polys.back(), F(end), F(closest), nullptr)))
            end = OnGround(closest);
    }
    return true;
}

std::vector<Vector3> BakedMesh::Corners(Vector3 start, Vector3 end,
                                        const std::vector<dtPolyRef>& polys) const {
    std::vector<Vector3> out;
    if (polys.empty()) return out;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int count = 0;
    query->findStraightPath(F(start), F(end), polys.data(), static_cast<int>(polys.size()), verts,
                            flags, refs, &count, kMaxCorners);
    for (int i = 0; i < count; ++i)
        out.push_back(OnGround({verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]}));
    // The ends are the points asked for, not their images on the mesh.
    if (!out.empty()) {
        out.front() = start;
        // With more than kMaxCorners corners the last one read is only a waypoint, and it keeps
        // its own position.
        if (flags[count - 1] & DT_STRAIGHTPATH_END) out.back() = end;
    }
    return out;
}

}  // namespace platform::nav
