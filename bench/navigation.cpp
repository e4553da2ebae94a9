// Navigation on the "School Env" level: the bake, path queries across the level, and one
// agent's update against the same Detour calls made bare (the path corridor's corners and its
// move along the surface, with the same steering towards the next corner).
#include <DetourPathCorridor.h>

#include <cmath>
#include <memory>
#include <vector>

#include "level.hpp"
#include "platform/nav/baked_mesh.hpp"
#include "platform/platform.hpp"
#include "ratio_main.hpp"
#include "scenes/scenes.hpp"

using namespace platform;

namespace {

// Ends of walks across the level: yard, classroom corners, the store room, through doorways.
const Vector3 kPlaces[] = {{0, 0, -16}, {-9, 0, 5},   {9, 0, -5},  {-9, 0, -5},
                           {9, 0, 5},   {-6, 0, -10}, {6, 0, -10}, {-2, 0, -3}};
constexpr size_t kPlaceCount = sizeof(kPlaces) / sizeof(kPlaces[0]);

void BakeSchoolEnv(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    NavMeshBuildSettings settings;
    settings.seeds = {{-7, 0, -3}, {6, 0, -3}};
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMesh::Bake(settings));
}
BENCHMARK(BakeSchoolEnv)->Unit(benchmark::kMillisecond);

void PathQueryAcrossTheLevel(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        Vector3 from = kPlaces[i % kPlaceCount], to = kPlaces[(i + 3) % kPlaceCount];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(PathQueryAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// One agent walking from place to place, a frame at a time; a new destination on arrival.
void AgentUpdate(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    GameObject* g = GameObject::New("walker");
    g->transform()->SetPosition(kPlaces[0]);
    auto* agent = g->AddComponent<NavMeshAgent>();
    size_t next = 1;
    agent->SetDestination(kPlaces[next]);
    NavigationModule& navigation = NavigationState();
    for (auto _ : state) {
        navigation.MoveAgents(1.0f / 60);
        if (!agent->hasPath()) agent->SetDestination(kPlaces[++next % kPlaceCount]);
    }
}
BENCHMARK(AgentUpdate)->Unit(benchmark::kMicrosecond);

// The same walk with Detour's corridor alone: corners, a step towards the next one, the move
// along the surface, and a new path on arrival.
void BareDetourUpdate(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    const nav::BakedMesh& mesh = *NavigationState().mesh();
    dtQueryFilter filter = nav::FilterFor(NavMesh::AllAreas);
    dtPathCorridor corridor;
    corridor.init(nav::kMaxPathPolys);
    const float extents[3] = {2, 2, 2};
    auto plan = [&](Vector3 from, Vector3 to) {
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        mesh.query->findNearestPoly(nav::F(from), extents, &filter, &a, pa);
        mesh.query->findNearestPoly(nav::F(to), extents, &filter, &b, pb);
        dtPolyRef polys[nav::kMaxPathPolys];
        int n = 0;
        mesh.query->findPath(a, b, pa, pb, &filter, polys, &n, nav::kMaxPathPolys);
        corridor.reset(a, pa);
        corridor.setCorridor(pb, polys, n);
    };
    size_t next = 1;
    plan(kPlaces[0], kPlaces[next]);
    const float step = 3.5f / 60;
    for (auto _ : state) {
        float verts[nav::kMaxCorners * 3];
        unsigned char flags[nav::kMaxCorners];
        dtPolyRef refs[nav::kMaxCorners];
        int n = corridor.findCorners(verts, flags, refs, nav::kMaxCorners, mesh.query, &filter);
        const float* pos = corridor.getPos();
        if (n == 0) {
            Vector3 at(pos[0], pos[1], pos[2]);
            plan(at, kPlaces[++next % kPlaceCount]);
            continue;
        }
        float d[3] = {verts[0] - pos[0], verts[1] - pos[1], verts[2] - pos[2]};
        float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        float k = len > step ? step / len : 1.0f;
        float to[3] = {pos[0] + d[0] * k, pos[1] + d[1] * k, pos[2] + d[2] * k};
        corridor.movePosition(to, mesh.query, &filter);
        benchmark::DoNotOptimize(corridor.getPos());
    }
}
BENCHMARK(BareDetourUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"AgentUpdate", {"BareDetourUpdate", 1.5}}},
                                {{"BakeSchoolEnv", 50, "ms"},
                                 // 20,000 queries a second
                                 {"PathQueryAcrossTheLevel", 50, "us"}});
}
