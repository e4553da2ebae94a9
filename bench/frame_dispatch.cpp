// One frame step of a scene with 10,000 components that each do trivial work in FixedUpdate,
// Update, LateUpdate or all three, against a bare loop making the same virtual calls; and the
// same frame with 1,000 routines waiting on timers, against the frame without them.
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/platform.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

constexpr int kComponents = 10000;
constexpr int kWaitingRoutines = 1000;
constexpr float kFrame = 1.0f / 60;

struct Ticks {
    int ticks = 0;
    void Tick() { benchmark::DoNotOptimize(++ticks); }
};

class FixedCounter : public Behaviour, Ticks {
    PLATFORM_COMPONENT_WITHOUT_METHODS(FixedCounter)
    void FixedUpdate() override { Tick(); }
};
class Counter : public Behaviour, Ticks {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Counter)
    void Update() override { Tick(); }
};
class LateCounter : public Behaviour, Ticks {
    PLATFORM_COMPONENT_WITHOUT_METHODS(LateCounter)
    void LateUpdate() override { Tick(); }
};
class AllCounter : public Behaviour, Ticks {
    PLATFORM_COMPONENT_WITHOUT_METHODS(AllCounter)
    void FixedUpdate() override { Tick(); }
    void Update() override { Tick(); }
    void LateUpdate() override { Tick(); }
};

// Routines that wait 5 s at a time, for ever.
class Waiter : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Waiter)
    Routine WaitForEver() {
        while (true)
            co_await WaitForSeconds(5);
    }
};

// One run for every case, so that both sides of a ratio walk the same objects at the same
// places in memory: kComponents objects, each with one counter of every kind, of which only
// the kind under test is enabled.
struct Fixture {
    std::unique_ptr<Application> app;
    Waiter* waiter = nullptr;
    std::vector<std::vector<Behaviour*>> kinds;

    Fixture() : app(std::make_unique<Application>()) {
        app->SetBuild({{"Bench", [this](platform::Scene&) {
                            kinds.resize(4);
                            for (int i = 0; i < kComponents; ++i) {
                                GameObject* g = GameObject::New("c");
                                kinds[0].push_back(g->AddComponent<FixedCounter>());
                                kinds[1].push_back(g->AddComponent<Counter>());
                                kinds[2].push_back(g->AddComponent<LateCounter>());
                                kinds[3].push_back(g->AddComponent<AllCounter>());
                            }
                            waiter = GameObject::New("w")->AddComponent<Waiter>();
                        }}});
        app->Start();
        app->Step(kFrame);
    }
    /// Enables only the counters of `kind`, with or without the waiting routines.
    std::vector<Behaviour*>& Only(size_t kind, bool waiting = false) {
        for (size_t k = 0; k < kinds.size(); ++k)
            for (Behaviour* b : kinds[k])
                b->SetEnabled(k == kind);
        waiter->StopAllCoroutines();
        if (waiting)
            for (int i = 0; i < kWaitingRoutines; ++i)
                waiter->StartCoroutine(waiter->WaitForEver());
        app->Step(kFrame);
        return kinds[kind];
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

template <class C>
constexpr size_t KindOf() {
    if constexpr (std::is_same_v<C, FixedCounter>) return 0;
    if constexpr (std::is_same_v<C, Counter>) return 1;
    if constexpr (std::is_same_v<C, LateCounter>) return 2;
    return 3;
}

template <class C>
void FrameStep(benchmark::State& state) {
    Fixture& f = Shared();
    f.Only(KindOf<C>());
    for (auto _ : state)
        f.app->Step(kFrame);
}

// The same components, called straight from a vector, FixedUpdate as often as the frame loop's
// fixed steps come (5 frames of 6 at 60 frames a second with 1/50 s steps): what the frame
// loop adds on top of the calls themselves is the difference.
template <class C>
void BareLoop(benchmark::State& state) {
    Fixture& f = Shared();
    const std::vector<Behaviour*>& items = f.Only(KindOf<C>());
    constexpr uint8_t phases = PhasesOf<C>();
    const double fixedStep = Time::fixedDeltaTime();
    double accumulator = 0;
    for (auto _ : state) {
        if constexpr (phases & Behaviour::kFixedPhase) {
            for (accumulator += kFrame; accumulator + 1e-7 >= fixedStep; accumulator -= fixedStep)
                for (Behaviour* b : items)
                    b->FixedUpdate();
        }
        if constexpr (phases & Behaviour::kUpdatePhase)
            for (Behaviour* b : items)
                b->Update();
        if constexpr (phases & Behaviour::kLatePhase)
            for (Behaviour* b : items)
                b->LateUpdate();
    }
}

void FrameStepFixed(benchmark::State& s) {
    FrameStep<FixedCounter>(s);
}
void BareFixedLoop(benchmark::State& s) {
    BareLoop<FixedCounter>(s);
}
void FrameStepUpdate(benchmark::State& s) {
    FrameStep<Counter>(s);
}
void BareUpdateLoop(benchmark::State& s) {
    BareLoop<Counter>(s);
}
void FrameStepLate(benchmark::State& s) {
    FrameStep<LateCounter>(s);
}
void BareLateLoop(benchmark::State& s) {
    BareLoop<LateCounter>(s);
}
void FrameStepAllThree(benchmark::State& s) {
    FrameStep<AllCounter>(s);
}
void BareAllThreeLoop(benchmark::State& s) {
    BareLoop<AllCounter>(s);
}
BENCHMARK(FrameStepFixed);
BENCHMARK(BareFixedLoop);
BENCHMARK(FrameStepUpdate);
BENCHMARK(BareUpdateLoop);
BENCHMARK(FrameStepLate);
BENCHMARK(BareLateLoop);
BENCHMARK(FrameStepAllThree);
BENCHMARK(BareAllThreeLoop);

// The Update case with 1,000 routines waiting on 5 s timers (each due once every 300 frames).
void FrameStepWithWaitingRoutines(benchmark::State& state) {
    Fixture& f = Shared();
    f.Only(KindOf<Counter>(), true);
    for (auto _ : state)
        f.app->Step(kFrame);
}
BENCHMARK(FrameStepWithWaitingRoutines);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"FrameStepFixed", {"BareFixedLoop", 1.2}},
                                 {"FrameStepUpdate", {"BareUpdateLoop", 1.2}},
                                 {"FrameStepLate", {"BareLateLoop", 1.2}},
                                 {"FrameStepAllThree", {"BareAllThreeLoop", 1.2}},
                                 {"FrameStepWithWaitingRoutines", {"FrameStepUpdate", 1.1}}});
}
