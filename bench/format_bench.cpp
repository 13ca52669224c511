// Formats a million amounts with "%.2n" and, as the baseline, snprintf's "%.2f", then prints how many
// times more CPU time Format takes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "rtl/format.h"
#include "rtl/format_float.h"

namespace {

// Three benchmarks push the same list of amounts through one shared loop, so their times differ
// only by the formatter passed in. The list is built on the first use and kept for the later
// benchmarks. After the run, main asks the reporter for ratios by benchmark name, so renaming a
// benchmark function means changing those strings too. The "%.2n" ratio has a target of 3, while
// the grouped picture is compared without a target.
constexpr int kAmounts = 1'000'000;

const std::vector<double>& Amounts() {
  static const std::vector<double> amounts = [] {
    std::vector<double> values;
    values.reserve(kAmounts);
    unsigned state = 12345;
    for (int i = 0; i < kAmounts; ++i) {
      // The fixed seed gives the same amounts in every run, and unsigned overflow simply wraps.
      // The first step gives 3554416254, whose remainder 54416254 becomes 544162.54.
      state = state * 1103515245u + 12345u;
      values.push_back(static_cast<double>(state % 100000000u) / 100.0);  // 0.00 .. 999,999.99
    }
    return values;
  }();
  return amounts;
}

// Formats every amount with `formatOne` per iteration and reports the time per amount.
template <class FormatOne>
void FormatEveryAmount(benchmark::State& state, FormatOne formatOne) {
  const auto& amounts = Amounts();
  for (auto _ : state) {
    for (double amount : amounts) {
      std::string text = formatOne(amount);
      benchmark::DoNotOptimize(text);
    }
  }
  // The rate is amounts per second and kInvert turns it into seconds per amount: 10 iterations in
  // 2 s are 5,000,000 amounts per second, inverted 0.0000002 s, which is 200 ns.
  state.counters["ns_per_amount"] =
      benchmark::Counter(static_cast<double>(kAmounts) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FormatNumber(benchmark::State& state) {
  FormatEveryAmount(state, [](double amount) { return rtl::Format("%.2n", {amount}); });
}

void BM_Snprintf(benchmark::State& state) {
  FormatEveryAmount(state, [](double amount) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return std::string(buffer, static_cast<std::size_t>(length));
  });
}

void BM_FormatFloatPicture(benchmark::State& state) {
  FormatEveryAmount(state, [](double amount) { return rtl::FormatFloat("#,##0.00", amount); });
}

BENCHMARK(BM_FormatNumber)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Snprintf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FormatFloatPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("Format(\"%.2n\") / snprintf(\"%.2f\")", "BM_FormatNumber", "BM_Snprintf", 3);
  reporter.PrintRatio("FormatFloat(\"#,##0.00\") / snprintf(\"%.2f\")", "BM_FormatFloatPicture", "BM_Snprintf",
                      kNoTarget);
  return RatioExitCode();
}
