// A benchmark main that also prints the ratio of named pairs of benchmarks (ours / baseline).
// Unless told otherwise it runs each benchmark 5 times, interleaved at random with the others,
// and compares medians, so that a burst of load on a shared machine hits both sides alike.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// The console table, keeping each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // Under its full name and its bare function name ("F/iterations:40" and "F").
                times_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
                if (r.run_name.function_name != r.benchmark_name())
                    times_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    /// The median time of the runs of the benchmark of that name, or 0 when it did not run.
    double Time(const std::string& name) const {
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return 0.0;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }

  private:
    std::map<std::string, std::vector<double>> times_;
};

/// A time a benchmark must keep within: its name and the most it may take per iteration, in
/// the benchmark's time unit.
struct TimeGoal {
    std::string name;
    double most;
    const char* unit;
};

/// Runs every benchmark, then prints "ratio NAME: x (goal: at most g)" for each pair, and for
/// each time goal the ratio of its time to the most it may take.
inline int RunWithRatios(
    int argc, char** argv,
    const std::vector<std::pair<std::string, std::pair<std::string, double>>>& pairs,
    const std::vector<TimeGoal>& goals = {}) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(interleave);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [ours, rest] : pairs) {
        const auto& [baseline, goal] = rest;
        double a = reporter.Time(ours), b = reporter.Time(baseline);
        if (a > 0 && b > 0)
            std::printf("ratio %s / %s: %.2f (goal: at most %.2f)%s\n", ours.c_str(),
                        baseline.c_str(), a / b, goal, a / b <= goal ? "" : "  MISSED");
    }
    for (const TimeGoal& g : goals)
        if (double t = reporter.Time(g.name); t > 0)
            std::printf("ratio %s / %g %s: %.2f (goal: at most 1.00)%s\n", g.name.c_str(), g.most,
                        g.unit, t / g.most, t <= g.most ? "" : "  MISSED");
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
