// A benchmark main that also prints the ratio of named pairs of benchmarks (ours / baseline).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// The console table, keeping each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // Under its full name and its bare function name ("F/iterations:40" and "F").
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
                times_.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    /// The time of the benchmark of that name, or 0 when it did not run.
    double Time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }

  private:
    std::map<std::string, double> times_;
};

/// Runs every benchmark, then prints "ratio NAME: x (goal: at most g)" for each pair.
inline int RunWithRatios(
    int argc, char** argv,
    const std::vector<std::pair<std::string, std::pair<std::string, double>>>& pairs) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [ours, rest] : pairs) {
        const auto& [baseline, goal] = rest;
        double a = reporter.Time(ours), b = reporter.Time(baseline);
        if (a > 0 && b > 0)
            std::printf("ratio %s / %s: %.2f (goal: at most %.2f)\n", ours.c_str(),
                        baseline.c_str(), a / b, goal);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
