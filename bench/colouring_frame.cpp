// Frames of the colouring screen as a phone shows it: an idle frame against an idle frame of an
// empty scene, and the pointer's pass of a frame in the middle of a drag across the picture.
#include <memory>

#include "platform/platform.hpp"
#include "ratio_main.hpp"
#include "scenes/scenes.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

void Finger(Vector2 p, Vector2 delta, TouchPhase phase) {
    InputModule& in = InputState();
    in.SetMousePosition(p);
    Touch t;
    t.fingerId = 0;
    t.position = p;
    t.deltaPosition = delta;
    t.phase = phase;
    in.SetTouches({t});
}

std::unique_ptr<Application> Run(const char* scene) {
    auto app = std::make_unique<Application>();
    app->device().isMobilePlatform = true;
    app->SetBuild(scenes::GameBuild());
    app->Start(scene);
    app->StepFrames(10, kFrame);
    return app;
}

void IdleColouringFrame(benchmark::State& state) {
    auto app = Run("Game");
    for (auto _ : state)
        app->Step(kFrame);
}
BENCHMARK(IdleColouringFrame);

void IdleEmptyFrame(benchmark::State& state) {
    auto app = std::make_unique<Application>();
    app->device().isMobilePlatform = true;
    app->SetBuild({{"Empty", [](Scene&) {}}});
    app->Start();
    app->StepFrames(10, kFrame);
    for (auto _ : state)
        app->Step(kFrame);
}
BENCHMARK(IdleEmptyFrame);

// The pointer's pass (layouts, the raycast, hover and drag) while a finger drags over the
// picture.
void DragFramePointerPart(benchmark::State& state) {
    auto app = Run("Game");
    Vector2 p(600, 400);
    Finger(p, {}, TouchPhase::Began);
    app->Step(kFrame);
    for (int i = 0; i < 10; ++i) {
        p += Vector2(20, 8);
        Finger(p, {20, 8}, TouchPhase::Moved);
        app->Step(kFrame);
    }
    UIPointerModule& pointer = UIPointerState();
    for (auto _ : state)
        pointer.PreUpdate();
}
BENCHMARK(DragFramePointerPart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"IdleColouringFrame", {"IdleEmptyFrame", 1.5}}},
                                {{"DragFramePointerPart", 10, "us"}});
}
