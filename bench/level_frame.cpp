// Frames of the "School Env" level with the child walking (the walking capsule, the trigger
// zones and the level's components), and single casts against the level's colliders.
#include <memory>

#include "platform/platform.hpp"
#include "ratio_main.hpp"
#include "scenes/scenes.hpp"

using namespace platform;

namespace {

std::unique_ptr<Application> Level() {
    auto app = std::make_unique<Application>();
    app->SetBuild(scenes::GameBuild());
    app->Start("School Env");
    app->Step(1.0f / 60);
    return app;
}

void WalkingFrame(benchmark::State& state) {
    auto app = Level();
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
    auto app = Level();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({-9, 1, -5}, {1, 0, 0.4f}, hit, 50));
}
BENCHMARK(RaycastAcrossTheLevel);

void SphereCastUp(benchmark::State& state) {
    auto app = Level();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCast({-5, 0, 3.5f}, 0.35f, {0, 1, 0}, hit, 10));
}
BENCHMARK(SphereCastUp);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {});
}
