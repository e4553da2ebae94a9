// The bake: Recast voxelises the level's triangles into a single-tile mesh, Detour holds it,
// and islands the agents cannot reach are taken out of the walkable set.
#include <Recast.h>

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/debug.hpp"
#include "platform/nav/baked_mesh.hpp"

namespace platform::nav {

namespace {

// Search nodes of the mesh's query: enough for a path across any one level.
constexpr int kQueryNodes = 4096;
// Bigger grids than this (about 500 m square at 0.1 m cells) are refused rather than baked.
constexpr long long kMaximumCells = 25'000'000;
// The bit number is the area number, which is what lets FilterFor use an area mask directly as
// Detour include flags.
constexpr unsigned short kWalkableFlag = 1u << NavMesh::WalkableArea;

// Keeps Recast's error lines, which its context otherwise drops.
class BakeContext : public rcContext {
  public:
    BakeContext() : rcContext(false) {}
    std::string errors;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<size_t>(std::max(0, len)));
    }
};

// Recast's intermediate results, freed whichever way the bake ends.
struct Stages {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Stages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Here and in the helpers below, t counts triangles, so its three vertex indices start at t * 3.
float HighestY(const TriangleSoup& soup, int t) {
    return std::max({soup.Vertex(soup.triangles[t * 3]).y, soup.Vertex(soup.triangles[t * 3 + 1]).y,
                     soup.Vertex(soup.triangles[t * 3 + 2]).y});
}

// The cross product is not normalised, so only its sign is useful: positive faces up, negative
// faces down, 0 is vertical or degenerate. For example (0,0,0), (0,0,1), (1,0,0) gives 1, an
// upward face.
float NormalY(const TriangleSoup& soup, int t) {
    Vector3 a = soup.Vertex(soup.triangles[t * 3]), b = soup.Vertex(soup.triangles[t * 3 + 1]),
            c = soup.Vertex(soup.triangles[t * 3 + 2]);
    return Vector3::Cross(b - a, c - a).y;
}

// The triangles worth voxelising, with their areas: all but the faces that look down from
// below every face that looks up (the floor's underside). Nothing can stand beneath those, and
// a level's floor is its largest face, so it would be much of the bake's time.
std::vector<int> FacesThatMatter(const TriangleSoup& soup, std::vector<unsigned char>& areas) {
    // This becomes the lowest vertex of any upward face. If there is no such face it stays
    // infinite, and every downward face is dropped.
    float ground = Mathf::Infinity;
    for (int t = 0; t < soup.triangleCount(); ++t)
        if (NormalY(soup, t) > 0)
            for (int k = 0; k < 3; ++k)
                ground = std::min(ground, soup.Vertex(soup.triangles[t * 3 + k]).y);
    std::vector<int> kept;
    std::vector<unsigned char> keptAreas;
    for (int t = 0; t < soup.triangleCount(); ++t) {
        // With a floor top at 0, an underside at -0.5 is dropped, while a ceiling's underside at 3
        // stays because it limits headroom. Vertical faces stay too, as they block movement.
        if (NormalY(soup, t) < 0 && HighestY(soup, t) < ground) continue;
        kept.insert(kept.end(), soup.triangles.begin() + t * 3, soup.triangles.begin() + t * 3 + 3);
        keptAreas.push_back(areas[static_cast<size_t>(t)]);
    }
    // The areas are replaced together with the triangles, since the rasteriser reads one area per
    // kept triangle and the two lists must stay in step.
    areas = std::move(keptAreas);
    return kept;
}

// Area seen from above, summed over a fan of triangles from the first vertex, which works because
// Detour's polygons are convex. A 2 by 2 square gives two triangles of 2 each, so 4. Height is
// ignored, so a slope counts only for its footprint.
float PolygonArea(const dtMeshTile* tile, const dtPoly& poly) {
    float area = 0;
    const float* a = &tile->verts[poly.verts[0] * 3];
    for (int i = 2; i < poly.vertCount; ++i) {
        const float* b = &tile->verts[poly.verts[i - 1] * 3];
        const float* c = &tile->verts[poly.verts[i] * 3];
        area += std::fabs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2])) * 0.5f;
    }
    return area;
}

// Gives flags 0 to every polygon not connected to a seed (or, with no seed, to the largest
// connected area), so no query or path ever lands on a table top the agent cannot climb.
int PruneIslands(BakedMesh& baked, const std::vector<Vector3>& seeds) {
    const dtNavMesh* mesh = baked.mesh;
    const dtMeshTile* tile = mesh->getTile(0);
    if (!tile || !tile->header) return 0;
    const int count = tile->header->polyCount;
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    // Each polygon gets the number of its connected group, with -1 meaning not visited yet. The
    // same number indexes the group's total in areas and its entry in keep.
    std::vector<int> component(static_cast<size_t>(count), -1);
    std::vector<float> areas;
    for (int start = 0; start < count; ++start) {
        if (component[static_cast<size_t>(start)] >= 0) continue;
        int id = static_cast<int>(areas.size());
        areas.push_back(0);
        std::vector<int> stack{start};
        // Polygons are numbered when pushed, not when popped, so none enters the stack twice and
        // no area is counted twice.
        component[static_cast<size_t>(start)] = id;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            const dtPoly& poly = tile->polys[i];
            areas[static_cast<size_t>(id)] += PolygonArea(tile, poly);
            // A polygon's links form a list threaded through the tile's link array, ending at
            // DT_NULL_LINK. Following them reaches every polygon that can be walked to from the
            // starting one.
            for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                dtPolyRef ref = tile->links[l].ref;
                if (!ref) continue;
                int j = static_cast<int>(mesh->decodePolyIdPoly(ref));
                if (j < 0 || j >= count || component[static_cast<size_t>(j)] >= 0) continue;
                component[static_cast<size_t>(j)] = id;
                stack.push_back(j);
            }
        }
    }
    std::vector<bool> keep(areas.size(), false);
    if (seeds.empty()) {
        // The caller has already refused a mesh without polygons, so there is a largest group to
        // find. On a tie the first one wins.
        keep[static_cast<size_t>(std::max_element(areas.begin(), areas.end()) - areas.begin())] =
            true;
    } else {
        dtQueryFilter all;
        // These are half sizes: a seed may lie up to 2 m to the side of a polygon and 4 m above or
        // below it. A seed with nothing in that box keeps nothing, and seeds in different groups
        // keep each of those groups.
        const float extents[3] = {2, 4, 2};
        for (Vector3 s : seeds) {
            dtPolyRef ref = 0;
            float nearest[3];
            // The lookups have to finish before any flags are cleared below, because even the
            // default filter skips polygons with flags 0.
            baked.query->findNearestPoly(F(s), extents, &all, &ref, nearest);
            if (ref) keep[static_cast<size_t>(component[mesh->decodePolyIdPoly(ref)])] = true;
        }
    }
    int pruned = 0;
    for (int i = 0; i < count; ++i)
        if (!keep[static_cast<size_t>(component[static_cast<size_t>(i)])]) {
            // The polygon index sits in the low bits of a reference, so OR-ing it onto the tile's
            // base gives the full reference. Only the flags change; the polygon and its links stay
            // in the mesh.
            baked.mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), 0);
            ++pruned;
        }
    return pruned;
}

}  // namespace

// Runs Recast from triangles to polygons, packs the result for Detour, then adds the query, the
// ground index and the pruning. Each step needs the ones before it. Every null return sets the
// error text first, and the intermediate results are freed on all paths.
std::unique_ptr<BakedMesh> BakeTriangles(const TriangleSoup& soup,
                                         const NavMeshBuildSettings& settings, std::string& error) {
    if (soup.triangleCount() == 0) {
        error = "no navigation-static colliders";
        return nullptr;
    }
    // The negated tests also refuse NaN, and they come before the divisions by these sizes.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0)) {
        error = "the cell size and height must be above 0";
        return nullptr;
    }
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = std::clamp(settings.agentSlope, 0.0f, 89.9f);
    // Sizes turn into whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells 0.25 high, a height of 1.9 is 7.6 and becomes 8, while a climb of 0.4 is 1.6 and
    // becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Edge length is in cells, here 12 m worth, whereas the detail sampling values below are in
    // world units.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, F(soup.min));
    rcVcopy(cfg.bmax, F(soup.max));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken as a long long, as two large int dimensions could overflow before being
    // compared.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaximumCells) {
        error = "the level is too large for one tile at this cell size";
        return nullptr;
    }

    BakeContext ctx;
    Stages st;
    const int nv = soup.vertexCount(), nt = soup.triangleCount();
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    bool ok = rcCreateHeightfield(&ctx, *st.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                  cfg.cs, cfg.ch);
    if (ok) {
        // Triangles steeper than the slope limit keep area 0. They are still rasterised, as
        // obstacles. This must precede FacesThatMatter, which expects areas in the soup's own
        // order.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), nv,
                                soup.triangles.data(), nt, areas.data());
        std::vector<int> faces = FacesThatMatter(soup, areas);
        // The kept faces still index the full vertex array, so the vertices and their count are
        // passed unchanged.
        ok = rcRasterizeTriangles(&ctx, soup.vertices.data(), nv, faces.data(), areas.data(),
                                  static_cast<int>(faces.size() / 3), *st.solid, cfg.walkableClimb);
    }
    if (ok) {
        // This filter makes low steps walkable again, so it goes before the two that remove ledges
        // and spans without headroom; run later, it could bring back spans they had cleared.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.solid);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.solid,
                                       *st.compact);
    }
    // Layer partitioning: no distance field to build, and a third of the watershed's time on
    // a level's large open floors.
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.compact) &&
         rcBuildLayerRegions(&ctx, *st.compact, 0, cfg.minRegionArea) &&
         rcBuildContours(&ctx, *st.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *st.contours) &&
         rcBuildPolyMesh(&ctx, *st.contours, cfg.maxVertsPerPoly, *st.polys) &&
         rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *st.detail);
    if (!ok) {
        error = ctx.errors.empty() ? "Recast could not build the mesh" : ctx.errors;
        return nullptr;
    }
    // An empty mesh is not a failure to Recast, so it needs its own check.
    if (st.polys->npolys == 0) {
        error = "nothing is walkable";
        return nullptr;
    }
    for (int i = 0; i < st.polys->npolys; ++i) {
        st.polys->areas[i] = NavMesh::WalkableArea;
        // Recast leaves the flags at 0, and without this every polygon would fail every filter.
        st.polys->flags[i] = kWalkableFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = st.polys->verts;
    params.vertCount = st.polys->nverts;
    params.polys = st.polys->polys;
    params.polyAreas = st.polys->areas;
    params.polyFlags = st.polys->flags;
    params.polyCount = st.polys->npolys;
    params.nvp = st.polys->nvp;
    params.detailMeshes = st.detail->meshes;
    params.detailVerts = st.detail->verts;
    params.detailVertsCount = st.detail->nverts;
    params.detailTris = st.detail->tris;
    params.detailTriCount = st.detail->ntris;
    // Detour takes the agent's size in world units, so these come from the settings and not from
    // the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, st.polys->bmin);
    rcVcopy(params.bmax, st.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // The data is a packed copy of the arrays above, so the mesh outlives the Recast stages.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "Detour could not hold the mesh (too many vertices for one tile)";
        return nullptr;
    }

    // From here on the early returns rely on the BakedMesh destructor to free whatever the mesh
    // and query pointers hold.
    auto baked = std::make_unique<BakedMesh>();
    baked->settings = settings;
    baked->mesh = dtAllocNavMesh();
    // Once loaded, the mesh frees the data (which dtCreateNavMeshData took from dtAlloc); a
    // failed load leaves it with us.
    if (!baked->mesh || dtStatusFailed(baked->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    baked->query = dtAllocNavMeshQuery();
    if (!baked->query || dtStatusFailed(baked->query->init(baked->mesh, kQueryNodes))) {
        error = "Detour could not make a query";
        return nullptr;
    }
    // Pruned polygons are included: a count of 120 with 20 pruned leaves 100 usable.
    baked->polygonCount = st.polys->npolys;
    baked->ground.Build(soup);
    // Pruning comes last because it needs both the loaded mesh and a working query.
    baked->prunedCount = PruneIslands(*baked, settings.seeds);
    return baked;
}

}  // namespace platform::nav
