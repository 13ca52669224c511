// The arrived-fee view's filtering and ordering (every record tested against the choices and the
// registration keys, newest fee month first, each e-ticket gathered by the exchange walk) on 20,000
// records, against std::stable_sort of the same records descending by fee month plus one grouping pass
// by first appearance, in the same run (target <= 3x).

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "velquor/query/dzxx/dzxx_view.h"

namespace {

// With 6,000 ticket numbers for 20,000 records, a ticket holds a little over three records on
// average, so the grouping step has real work on both sides.
constexpr int kRecords = 20000;
constexpr int kTickets = 6000;

const nlohmann::json& Records() {
  static const nlohmann::json records = [] {
    // The fixed seed gives the same records on every run, so both benchmarks and repeated runs
    // work on equal data.
    std::mt19937 random(142);
    nlohmann::json made = nlohmann::json::array();
    for (int i = 0; i < kRecords; ++i) {
      const int month = 1 + static_cast<int>(random() % 24);
      made.push_back({{"dzsphm", "3440362" + std::to_string(random() % kTickets)},
                      {"dzbjdm", std::to_string(random() % 3)},
                      {"dwsbbm", "DW00" + std::to_string(random() % 4)},
                      {"sbjbjgDm", "14403050000"},
                      {"zsxmDm", "1020" + std::to_string(1 + random() % 4)},
                      {"zspmDm", "102010001"},
                      {"zszmDm", ""},
                      {"fkssqq", std::to_string(2023 + (month - 1) / 12) + "-" +
                                     (month % 12 + 1 < 10 ? "0" : "") + std::to_string(month % 12 + 1) + "-01"},
                      {"sjje", "1234.50"}});
    }
    return made;
  }();
  return records;
}

const std::set<std::string>& Keys() {
  // Each key joins a dwsbbm the records can hold, DW000 to DW003, to their one sbjbjgDm with an
  // underscore.
  static const std::set<std::string> keys = {"DW000_14403050000", "DW001_14403050000", "DW002_14403050000",
                                             "DW003_14403050000"};
  return keys;
}

void FilterAndSort(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json shown = velquor::FilterArrivedFees(Records(), velquor::DzxxChoices{}, Keys());
    // Sorts the list just filtered in this iteration, so no round starts from an already ordered
    // one.
    velquor::SortArrivedFees(shown);
    benchmark::DoNotOptimize(shown);
  }
}

void StableSortAndGroupPass(benchmark::State& state) {
  for (auto _ : state) {
    // The records are moved out below, so each iteration needs its own copy of the shared list.
    nlohmann::json copy = Records();
    std::vector<nlohmann::json> records(std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
    std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
      return a["fkssqq"].get_ref<const std::string&>() > b["fkssqq"].get_ref<const std::string&>();
    });
    std::unordered_map<std::string, size_t> first;
    std::vector<size_t> rank(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      // try_emplace keeps the index stored first, so tickets A, B, A get ranks 0, 1, 0.
      rank[i] = first.try_emplace(records[i]["dzsphm"].get<std::string>(), i).first->second;
    }
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability keeps the newest month first within a ticket: ranks 0, 1, 0 give the order 0, 2,
    // 1.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });
    nlohmann::json grouped = nlohmann::json::array();
    // The order holds each index once, so no record is read after its move.
    for (size_t index : order) grouped.push_back(std::move(records[index]));
    benchmark::DoNotOptimize(grouped);
  }
}

BENCHMARK(FilterAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(StableSortAndGroupPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("arrived-fee filter and sort / stable sort and grouping", "FilterAndSort",
                      "StableSortAndGroupPass", 3);
  return RatioExitCode();
}
