#pragma once
// The sizes every list-view benchmark runs at, and its ratios printed per size: a view whose cost grows
// faster than its rows meets its target at 1,000 rows and misses it at 100,000.

#include <benchmark/benchmark.h>

#include <string>

#include "ratio_reporter.h"

inline constexpr int kListSizes[] = {1000, 10000, 100000};

// A stand-in's hand-over of a page against a plain copy of the same answer (a copy of the JSON or the rows it
// keeps, or the plain reads of records it makes anew): it may cost that and a half more for its filter and
// its sort.
inline constexpr double kHandOverTarget = 1.5;

// Registers the benchmark once per list size, the size its argument.
inline void AtListSizes(benchmark::internal::Benchmark* bench) {
  for (int rows : kListSizes) bench->Arg(rows);
}

// The rows of this run of a benchmark registered with AtListSizes.
inline int ListSize(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// One ratio per list size, "WHAT at N rows", each against the target.
inline void PrintRatiosPerSize(const RatioReporter& reporter, const std::string& what, const std::string& measured,
                               const std::string& baseline, double target) {
  for (int rows : kListSizes) {
    const std::string size = std::to_string(rows);
    reporter.PrintRatio((what + " at " + size + " rows").c_str(), measured + "/" + size, baseline + "/" + size, target);
  }
}
