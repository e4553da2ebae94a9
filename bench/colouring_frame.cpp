// Frames of the colouring screen as a phone shows it: an idle frame against an idle frame of an
// empty scene, and the pointer's pass of a frame in the middle of a drag across the picture.
#include "colouring_screen.hpp"
#include "ratio_main.hpp"

using namespace platform;
using bench::ColouringScreen;
using bench::Finger;
using bench::kFrame;

namespace {

void IdleColouringFrame(benchmark::State& state) {
    auto app = ColouringScreen();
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
    auto app = ColouringScreen();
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
