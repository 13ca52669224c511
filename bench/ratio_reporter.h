#pragma once
// A console reporter that also keeps the real time per run of each benchmark, so that a benchmark program
// can print how many times slower one is than its baseline once all have run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) secondsPerRun_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // measured's time per run over baseline's; 0 when either has not run.
  double Ratio(const std::string& measured, const std::string& baseline) const {
    auto m = secondsPerRun_.find(measured);
    auto b = secondsPerRun_.find(baseline);
    if (m == secondsPerRun_.end() || b == secondsPerRun_.end() || b->second <= 0) return 0;
    return m->second / b->second;
  }

private:
  std::map<std::string, double> secondsPerRun_;
};

// Runs the benchmarks the command line selects, reporting through reporter.
inline void RunBenchmarks(int& argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
