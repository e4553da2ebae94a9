// Frames of the "School Env" level with the child walking (the walking capsule, the trigger
// zones and the level's components), and single casts against the level's colliders.
#include <memory>

#include "level.hpp"
#include "platform/platform.hpp"
#include "ratio_main.hpp"
#include "scenes/scenes.hpp"

using namespace platform;

namespace {

void WalkingFrame(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    InputState().SetTouchAxis("Horizontal", 0.3f);
    InputState().SetTouchAxis("Vertical", 1);
    int frame = 0;
    for (auto _ : state) {
        // Turn now and then so the child keeps walking into walls and zones.
        if (++frame % 30 == 0) InputState().PulseTouchAxis("Mouse X", 20);
        app->Step(1.0f / 60);
    }
}
BENCHMARK(WalkingFrame);

void RaycastAcrossTheLevel(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({-9, 1, -5}, {1, 0, 0.4f}, hit, 50));
}
BENCHMARK(RaycastAcrossTheLevel);

void SphereCastUp(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCast({-5, 0, 3.5f}, 0.35f, {0, 1, 0}, hit, 10));
}
BENCHMARK(SphereCastUp);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {});
}
