// The employees of the undeclared-details dialog, on both sides' CPU time in the same run: loading 100,000
// details (20,000 employees, five levy items each) and one search, against grouping the same keys with
// std::unordered_map and filtering the result.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "host/rcsb_mx_intf.h"
#include "ratio_reporter.h"
#include "velquor/declaration/ycl_zgmx_records.h"

namespace {

constexpr int kEmployees = 20000;
constexpr int kItems = 5;
constexpr double kWarmUpSeconds = 0.5;

// Each entry of items points into details, so a copy of this struct would still point at the
// original's vectors. Data() therefore hands out a reference to a single instance.
struct ZgmxBenchData {
  std::vector<host::TSbRymxList> details;
  std::vector<velquor::YclZgmxSource> items;
  ZgmxBenchData() {
    // Sized once before any address is taken: growing details after items is filled would leave
    // those pointers dangling.
    details.resize(kItems);
    for (int item = 0; item < kItems; ++item) {
      for (int employee = 0; employee < kEmployees; ++employee) {
        host::TSbRymx detail;
        detail.xm = "职工" + std::to_string(employee);
        detail.sfzjlxDm = "201";
        // The number depends on the employee alone, 4403011990100000 to 4403011990119999, so an
        // employee's five details share one key and fall into one group.
        detail.sfzjhm = "4403011990" + std::to_string(100000 + employee);
        detail.ssqq = "2026-05";
        detail.ssqz = "2026-05";
        // The amounts agree with each other: for item 4, 104 due less 1 relieved leaves 103.
        detail.yjfe = 100 + item;
        detail.jmfe = 1;
        detail.ybtfe = 99 + item;
        details[item].push_back(detail);
      }
    }
    for (int item = 0; item < kItems; ++item) {
      // Units alternate: items 0, 2 and 4 belong to DW0, items 1 and 3 to DW1, so every employee
      // has details in both.
      items.push_back({"440305000", "DW" + std::to_string(item % 2), std::to_string(110 + item * 100), &details[item]});
    }
  }
};

// Built on the first call, which both benchmarks make before their timed loop, so building it is
// not measured.
const ZgmxBenchData& Data() {
  static const ZgmxBenchData data;
  return data;
}

void LoadAndSearch(benchmark::State& state) {
  const ZgmxBenchData& data = Data();
  velquor::YclZgmxFilter filter;
  filter.xm = "职工1";
  filter.dwbh = "DW1";
  for (auto _ : state) {
    // Loaded afresh in each pass, so the time covers loading, searching and freeing the records.
    std::vector<velquor::YclRyMx> records = velquor::LoadYclRecords(data.items);
    benchmark::DoNotOptimize(velquor::SearchYclRecords(records, filter));
  }
}

// The same keys grouped by a plain map of amounts, then filtered by the same name and unit.
void GroupWithUnorderedMap(benchmark::State& state) {
  const ZgmxBenchData& data = Data();
  for (auto _ : state) {
    std::unordered_map<std::string, std::vector<std::pair<std::string, double>>> groups;
    for (const velquor::YclZgmxSource& item : data.items) {
      for (const host::TSbRymx& detail : *item.details) {
        groups[detail.xm + "_" + detail.sfzjlxDm + "_" + detail.sfzjhm + "_" + detail.ssqq + "_" + detail.ssqz]
            .emplace_back(item.dwbh, detail.yjfe);
      }
    }
    size_t passed = 0;
    for (const auto& [key, amounts] : groups) {
      // Passes employee 1, 10 to 19, 100 to 199, 1000 to 1999 and 10000 to 19999: 11,111 of the
      // 20,000 groups.
      if (key.find("职工1") == std::string::npos) continue;
      for (const auto& [dwbh, amount] : amounts) {
        if (dwbh == "DW1") {
          // DW1 occurs twice in a group, from items 1 and 3; stopping at the first counts the
          // employee once.
          ++passed;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(passed);
  }
}

BENCHMARK(LoadAndSearch)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(GroupWithUnorderedMap)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("employee details loaded and searched / grouped in std::unordered_map", "LoadAndSearch",
                      "GroupWithUnorderedMap", 3);
  return RatioExitCode();
}
