// The group walks of the confirm-and-declare list and of the batched declaration's add/export dialog
// (every later item of a group exchanged into the place after the group; the dialog's keys match without
// regard to case) on 50,000 rows in 5,000 interleaved keys, against std::stable_sort by each key's first
// appearance on the same rows, in the same run (target <= 2x each). That the walks' orders are the literal
// exchange walks' is a property test of the declaration library.

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "rtl/strings.h"
#include "velquor/core/group_order.h"

namespace {

constexpr int kRows = 50000;
constexpr int kKeys = 5000;

// Keys of the kind the manager gives ("unit-period-type"), each row's drawn at random.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::mt19937 random(160);
    std::vector<std::string> made;
    made.reserve(kRows);
    for (int i = 0; i < kRows; ++i) made.push_back("DW" + std::to_string(random() % kKeys) + "-202405-yl");
    return made;
  }();
  return keys;
}

// The same keys, about half of them written in lower case, as the dialog may get them.
const std::vector<std::string>& MixedCaseKeys() {
  static const std::vector<std::string> keys = [] {
    std::mt19937 random(141);
    std::vector<std::string> made = Keys();
    for (std::string& key : made) {
      if (random() % 2 == 0) key = rtl::LowerCase(key);
    }
    return made;
  }();
  return keys;
}

void GroupWalk(benchmark::State& state) {
  const std::vector<std::string>& keys = Keys();
  for (auto _ : state) benchmark::DoNotOptimize(velquor::GroupOrder(keys));
}

void CaselessGroupWalk(benchmark::State& state) {
  const std::vector<std::string>& keys = MixedCaseKeys();
  for (auto _ : state) benchmark::DoNotOptimize(velquor::CaselessGroupOrder(keys));
}

void StableSortByFirstAppearance(benchmark::State& state) {
  const std::vector<std::string>& keys = Keys();
  for (auto _ : state) {
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(keys.size());
    std::vector<size_t> rank(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) rank[i] = first.try_emplace(keys[i], i).first->second;
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });
    benchmark::DoNotOptimize(order);
  }
}

BENCHMARK(GroupWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(CaselessGroupWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(StableSortByFirstAppearance)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("group walk / stable sort by first appearance", "GroupWalk", "StableSortByFirstAppearance", 2);
  reporter.PrintRatio("caseless group walk / stable sort by first appearance", "CaselessGroupWalk",
                      "StableSortByFirstAppearance", 2);
  return RatioExitCode();
}
