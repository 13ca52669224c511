#pragma once
// The target of each measured ratio, printed beside it. `scripts/bench --check` sets M7_BENCH_CHECK, and
// then a program whose ratio missed its target, or whose benchmark failed, exits non-zero.

#include <cstdio>
#include <cstdlib>

// Whether a ratio of this program missed its target or a benchmark of it failed.
inline bool& RatioMissed() {
  static bool missed = false;
  return missed;
}

// A ratio printed for information only.
inline constexpr double kNoTarget = 0;

// Prints "what: <unit> ratio R (detail; target <= T)" and notes a miss; a ratio of 0 (a side that did
// not run) prints nothing.
inline void ReportRatio(const char* what, const char* unit, double ratio, double target, const char* detail = "") {
  if (ratio <= 0) return;
  const char* separator = *detail ? "; " : "";
  if (target == kNoTarget) {
    std::printf("%s: %s ratio %.2f (%s%sno target)\n", what, unit, ratio, detail, separator);
    return;
  }
  const bool missed = ratio > target;
  std::printf("%s: %s ratio %.2f (%s%starget <= %.2f)%s\n", what, unit, ratio, detail, separator, target,
              missed ? " MISSED" : "");
  if (missed) RatioMissed() = true;
}

// The program's exit code: 1 when a ratio missed its target or a benchmark failed under `scripts/bench --check`.
inline int RatioExitCode() { return RatioMissed() && std::getenv("M7_BENCH_CHECK") != nullptr ? 1 : 0; }
