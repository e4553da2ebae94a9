// A 2,000-point stroke drawn point by point with smoothing: the time per added point over the
// last 100 points against the first 100. A flat cost per point means the stroke's curve is not
// worked out again from all its points each time one is added.
#include <chrono>
#include <cmath>

#include "colouring/line.hpp"
#include "platform/platform.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

constexpr int kPoints = 2000;
constexpr int kMeasured = 100;

// A wave with points 0.06 apart, so every point is taken and the curve bends throughout.
Vector3 PointAt(int i) {
    float x = -50 + 0.06f * static_cast<float>(i);
    return {x, 2 * std::sin(x * 1.7f), 0};
}

// Draws a whole stroke and reports the time of the points in [first, first + kMeasured).
void DrawStroke(benchmark::State& state, int first) {
    Application app;
    app.SetBuild({{"Bench", [](Scene&) {}}});
    app.Start();
    app.Step(1.0f / 60);
    for (auto _ : state) {
        GameObject* go = GameObject::New("Line");
        go->AddComponent<LineRenderer>();
        game::Line* line = go->AddComponent<game::Line>();
        double seconds = 0;
        for (int i = 0; i < kPoints; ++i) {
            bool timed = i >= first && i < first + kMeasured;
            auto start = std::chrono::steady_clock::now();
            line->AddPoint(PointAt(i));
            if (timed)
                seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        benchmark::DoNotOptimize(line->lineRenderer->positionCount());
        state.SetIterationTime(seconds / kMeasured);
        Object::Destroy(go);
        app.Step(1.0f / 60);
    }
}

void FirstHundredPoints(benchmark::State& state) {
    DrawStroke(state, 0);
}
// Each iteration draws a whole stroke, so a fixed count keeps the run short.
BENCHMARK(FirstHundredPoints)->UseManualTime()->Iterations(40);

void LastHundredPoints(benchmark::State& state) {
    DrawStroke(state, kPoints - kMeasured);
}
BENCHMARK(LastHundredPoints)->UseManualTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"LastHundredPoints", {"FirstHundredPoints", 1.5}}});
}
