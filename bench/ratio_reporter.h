#pragma once
// Ratios of two benchmarks of one program, taken on the CPU time of each side (what the code costs, not
// the wait for a loaded machine) and on each side's lower quartile of repetitions. A loaded machine only
// ever adds to a repetition's time (a neighbour's burst, its traffic in the shared cache and memory), so the
// faster repetitions are the code's own cost; a quartile rather than the fastest, so that one lucky
// repetition of one side does not tilt the ratio. Every program runs each benchmark kRepetitions times
// unless the command line says otherwise.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ratio_target.h"

class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Colours only on a terminal, so that saved output stays plain text.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  // Ratios of wall-clock time instead, for work that another process does.
  explicit RatioReporter(bool byRealTime) : RatioReporter() { byRealTime_ = byRealTime; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.error_occurred) {
        // A side that could not be measured fails the program: a missing ratio must not pass a check.
        failures_.try_emplace(name, run.error_message);
        RatioMissed() = true;
        continue;
      }
      double seconds = byRealTime_ ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      cpuPerIteration_[name].push_back(seconds);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // measured's CPU time per iteration over baseline's, each its lower quartile; 0 when either has not run.
  double Ratio(const std::string& measured, const std::string& baseline) const {
    auto m = cpuPerIteration_.find(measured);
    auto b = cpuPerIteration_.find(baseline);
    if (m == cpuPerIteration_.end() || b == cpuPerIteration_.end()) return 0;
    const double base = LowerQuartile(b->second);
    return base > 0 ? LowerQuartile(m->second) / base : 0;
  }

  // Prints the ratio of measured over baseline with its target (ratio_target.h) when both have run, and
  // "FAILED" with the reason when a side stopped with an error.
  void PrintRatio(const char* what, const std::string& measured, const std::string& baseline, double target) const {
    for (const std::string& side : {measured, baseline}) {
      auto failed = failures_.find(side);
      if (failed == failures_.end()) continue;
      std::printf("%s: not measured (%s: %s) FAILED\n", what, side.c_str(), failed->second.c_str());
      return;
    }
    const std::string detail = measured + " / " + baseline;
    ReportRatio(what, byRealTime_ ? "wall time" : "CPU time", Ratio(measured, baseline), target, detail.c_str());
  }

private:
  // The repetition a quarter of the way up from the fastest (the second of five, the seventh of 25).
  static double LowerQuartile(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 4];
  }

  // Each repetition's time by function name and arguments ("PaintFirstPage/100"), in the unit the
  // benchmark reports.
  std::map<std::string, std::vector<double>> cpuPerIteration_;
  // The first error of each benchmark that stopped with one, by the same name.
  std::map<std::string, std::string> failures_;
  bool byRealTime_ = false;
};

constexpr int kRepetitions = 5;

// For sides of a few milliseconds a round: many short repetitions instead of five long ones, taken in turns
// with the other side's, so that a neighbour's burst of a second or two falls on both sides alike rather than
// on several of one side's five.
constexpr int kShortTurns = 25;
constexpr double kShortTurnSeconds = 0.1;
inline void InShortTurns(benchmark::internal::Benchmark* side) {
  side->Repetitions(kShortTurns)->MinTime(kShortTurnSeconds);
}

// For sides of a second or more a round: nine repetitions instead of five, so that the lower quartile (the
// third fastest) still falls in the machine's faster state when a neighbour holds it in the slower one for
// half of a side's repetitions.
constexpr int kLongTurns = 9;
inline void InLongTurns(benchmark::internal::Benchmark* side) { side->Repetitions(kLongTurns); }

// The heap as a long-running program has it: memory freed is kept for the next use, not handed back to the
// system and faulted in afresh. Left to itself, malloc moves its thresholds with the sizes freed so far, so
// whether a side paid page faults on every repetition depended on which benchmark had run before it.
inline void HoldHeapThresholds() {
  constexpr int kHeld = 256 << 20;
  mallopt(M_MMAP_THRESHOLD, kHeld);
  mallopt(M_TRIM_THRESHOLD, kHeld);
}

// Runs the benchmarks the command line selects, `repetitions` times each unless it sets a number,
// reporting through reporter. The repetitions of the benchmarks take turns in a random order unless the
// command line says otherwise, so that a neighbour's burst falls on both sides of a ratio alike. Returns
// false for an unknown argument.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter, int repetitions = kRepetitions) {
  HoldHeapThresholds();
  std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  auto given = [&](const char* flag) {
    return std::any_of(args.begin(), args.end(),
                       [&](const char* arg) { return std::strncmp(arg, flag, std::strlen(flag)) == 0; });
  };
  if (!given("--benchmark_repetitions")) args.insert(args.begin() + 1, repeat.data());
  if (!given("--benchmark_enable_random_interleaving")) args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}
