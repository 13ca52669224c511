// Gathering 50,000 ticked fee lines into electronic payment vouchers (runs of one e-tax slip cut where the
// treasury, office or account changes, at most 16 lines each) against std::stable_sort of the same lines by
// the same keys followed by a linear cut into runs of 16, in the same run (target <= 2x).

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "velquor/certificate/voucher_grouping.h"

namespace {

constexpr int kLines = 50000;
constexpr int kSlips = 5000;

// Lines in runs of one slip, as the payment manager lists them, with one of three accounts each.
const nlohmann::json& Lines() {
  static const nlohmann::json lines = [] {
    std::mt19937 random(122);
    nlohmann::json made = nlohmann::json::array();
    for (int i = 0; i < kLines; ++i) {
      const int slip = i * kSlips / kLines;
      made.push_back({{"dzsphm", "3440362405" + std::to_string(100000 + slip)},
                      {"skgkDm", "1440305"},
                      {"zsjgDm", "14403050000"},
                      {"jkzh", "622202" + std::to_string(random() % 3)},
                      {"qfje", "100.00"}});
    }
    return made;
  }();
  return lines;
}

void GroupIntoVouchers(benchmark::State& state) {
  const nlohmann::json& lines = Lines();
  const std::vector<bool> ticked(lines.size(), true);
  for (auto _ : state) benchmark::DoNotOptimize(velquor::GroupVoucherLines(lines, ticked));
}

void StableSortAndCut(benchmark::State& state) {
  const nlohmann::json& lines = Lines();
  for (auto _ : state) {
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    std::vector<Key> keys;
    keys.reserve(lines.size());
    for (const auto& line : lines) {
      keys.emplace_back(line["dzsphm"].get<std::string>(), line["skgkDm"].get<std::string>(),
                        line["zsjgDm"].get<std::string>(), line["jkzh"].get<std::string>());
    }
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::vector<size_t>> vouchers;
    for (size_t index : order) {
      if (vouchers.empty() || vouchers.back().size() == velquor::kVoucherLines ||
          keys[vouchers.back().front()] != keys[index]) {
        vouchers.push_back({});
      }
      vouchers.back().push_back(index);
    }
    benchmark::DoNotOptimize(vouchers);
  }
}

BENCHMARK(GroupIntoVouchers)->Unit(benchmark::kMillisecond);
BENCHMARK(StableSortAndCut)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("voucher grouping / stable sort and cut", "GroupIntoVouchers", "StableSortAndCut", 2);
  return RatioExitCode();
}
