// Scheduling 10,000 delayed calls and running until all fired, against a priority queue of
// std::function (which moves a std::function at every heap step) and against a hand-written
// heap of plain records with a side table of calls, stepped over the same frames.
#include <algorithm>
#include <functional>
#include <queue>
#include <random>
#include <vector>

#include "platform/core/scheduler.hpp"
#include "platform/platform.hpp"
#include "ratio_main.hpp"

using namespace platform;

namespace {

constexpr int kCalls = 10000;
constexpr float kFrame = 1.0f / 60;

// The fixed seed gives all three benchmarks the same delays. Spread over 0 to 5 seconds at 60
// frames a second, they come to about 300 frames with some 33 calls due in each.
std::vector<float> Delays() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0.0f, 5.0f);
    std::vector<float> out(kCalls);
    for (float& v : out)
        v = d(rng);
    return out;
}

class Target : public Behaviour {
    PLATFORM_COMPONENT(Target)
    int fired = 0;
    // DoNotOptimize keeps the otherwise unused count from being optimised away. The baselines do
    // the same work in their calls.
    void Fire() { benchmark::DoNotOptimize(++fired); }
};
const MethodTable& Target::Methods() {
    // Built once, on first use. The text "Fire" is the name that InvokeScheduler passes to Invoke,
    // so the two must agree.
    static const MethodTable t(ClassName, &Behaviour::Methods(), {{"Fire", &Target::Fire}});
    return t;
}

void InvokeScheduler(benchmark::State& state) {
    const auto delays = Delays();
    Application app;
    // Filled in by the scene's builder, so the app has to be started before the timed loop uses
    // it.
    Target* target = nullptr;
    app.SetBuild(
        {{"Bench", [&](Scene&) { target = GameObject::New("t")->AddComponent<Target>(); }}});
    app.Start();
    app.Step(kFrame);
    for (auto _ : state) {
        for (float d : delays)
            target->Invoke("Fire", d);
        // Runs until nothing is pending, so each iteration starts with no calls left over. The
        // time includes the whole of Step, not the scheduler alone.
        while (app.invokes().pending() > 0)
            app.Step(kFrame);
    }
}
BENCHMARK(InvokeScheduler)->Unit(benchmark::kMillisecond);

void PriorityQueueBaseline(benchmark::State& state) {
    const auto delays = Delays();
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> call;
        // With std::greater this puts the earliest item on top. Equal times fall back to `seq`, so
        // calls due together fire in the order they were pushed.
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    int fired = 0;
    // Runs on across iterations, which is why each due time is `now + d` and not `d` alone.
    double now = 0;
    for (auto _ : state) {
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        uint64_t seq = 0;
        for (float d : delays)
            queue.push({now + d, seq++, [&fired] { benchmark::DoNotOptimize(++fired); }});
        while (!queue.empty()) {
            now += kFrame;
            while (!queue.empty() && queue.top().due <= now) {
                // The call is copied out first because top() gives a const reference that pop()
                // ends.
                auto call = queue.top().call;
                queue.pop();
                call();
            }
        }
    }
}
BENCHMARK(PriorityQueueBaseline)->Unit(benchmark::kMillisecond);

// What a scheduler needs at the least: a heap of (due, order, slot) records, the calls in a
// side table of slots reused once fired.
void RecordHeapBaseline(benchmark::State& state) {
    const auto delays = Delays();
    struct Item {
        double due;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    int fired = 0;
    double now = 0;
    // These three outlive the iterations, so after the first one their storage is reused, unlike
    // the queue of PriorityQueueBaseline, which is built anew each time.
    std::vector<Item> heap;
    std::vector<std::function<void()>> calls;
    std::vector<uint32_t> free;
    for (auto _ : state) {
        uint64_t seq = 0;
        for (float d : delays) {
            uint32_t slot;
            // Takes the slot freed last, and grows the table only when none is free: the first
            // iteration makes 10,000 slots and later ones add none.
            if (!free.empty()) {
                slot = free.back();
                free.pop_back();
            } else {
                slot = static_cast<uint32_t>(calls.size());
                calls.emplace_back();
            }
            calls[slot] = [&fired] { benchmark::DoNotOptimize(++fired); };
            heap.push_back({now + d, seq++, slot});
            std::push_heap(heap.begin(), heap.end(), std::greater<>());
        }
        while (!heap.empty()) {
            now += kFrame;
            while (!heap.empty() && heap.front().due <= now) {
                // pop_heap moves the earliest record to the back, where its slot is read before
                // the record is removed.
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                uint32_t slot = heap.back().slot;
                heap.pop_back();
                calls[slot]();
                // Freed only after its call has run, so a slot in `free` never belongs to a record
                // still in the heap.
                free.push_back(slot);
            }
        }
    }
}
BENCHMARK(RecordHeapBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

// The strings repeat the function names under which BENCHMARK registers the runs, so renaming a
// benchmark means changing them here too.
int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"InvokeScheduler", {"PriorityQueueBaseline", 1.2}},
                                 {"InvokeScheduler", {"RecordHeapBaseline", 1.1}}});
}
