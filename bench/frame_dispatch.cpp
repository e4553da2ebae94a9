// One frame step of a scene with 10,000 components that each do trivial work in Update,
// against a bare loop making the same 10,000 virtual calls.
#include <memory>
#include <vector>

#include "platform/platform.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

constexpr int kComponents = 10000;

class Counter : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Counter)
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};
// A run whose one scene holds kComponents counters, after its first frame.
std::unique_ptr<Application> CounterScene() {
    auto app = std::make_unique<Application>();
    app->SetBuild({{"Bench", [](Scene&) {
                        for (int i = 0; i < kComponents; ++i)
                            GameObject::New("c")->AddComponent<Counter>();
                    }}});
    app->Start();
    app->Step(1.0f / 60);
    return app;
}

void FrameStep(benchmark::State& state) {
    auto app = CounterScene();
    for (auto _ : state)
        app->Step(1.0f / 60);
}
BENCHMARK(FrameStep);

// The same 10,000 components, called straight from a vector: what the frame loop adds on top
// of the calls themselves is the difference.
void BareVirtualLoop(benchmark::State& state) {
    auto app = CounterScene();
    std::vector<Behaviour*> items;
    for (Counter* c : FindObjectsOfType<Counter>())
        items.push_back(c);
    for (auto _ : state)
        for (Behaviour* b : items)
            b->Update();
}
BENCHMARK(BareVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"FrameStep", {"BareVirtualLoop", 1.5}}});
}
