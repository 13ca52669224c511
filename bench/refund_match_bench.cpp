// Matching over-payment rows with tax receipts: the refund queries' grouping and matching of 20,000 rows
// against 20,000 receipts (every receipt a principal, so no late-fee query runs), against a plain hash
// join of the same keys that sets the same members.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/wait_hint.h"
#include "ratio_reporter.h"
#include "rtl/json_member_text.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace {

// Both sides work on one fixed data set that Data builds once, in which each row has exactly one
// receipt with equal voucher, detail and levy codes. MatchTaxReceipts times the refund code on a
// selection; HashJoin probes a map from key to receipts once for each row. Each iteration takes a
// fresh copy of the rows outside the timing, because matching writes into them.
constexpr int kRefundBenchRows = 20000;
constexpr double kWarmUpSeconds = 0.5;

struct RefundMatchData {
  nlohmann::json rows = nlohmann::json::array();
  nlohmann::json receipts = nlohmann::json::array();
};

const RefundMatchData& Data() {
  static const RefundMatchData data = [] {
    // Four consecutive rows share a voucher and differ in the detail number: i = 7 gives V1 and 3
    // in both arrays, so a pair occurs once in each.
    RefundMatchData made;
    for (int i = 0; i < kRefundBenchRows; ++i) {
      const std::string voucher = "V" + std::to_string(i / 4);
      const std::string detail = std::to_string(i % 4);
      made.rows.push_back({{"id", "R" + std::to_string(i)}, {"yzpzxh", voucher}, {"yzmxxh", detail},
                           {"zsxm_dm", "10201"}, {"zspm_dm", "102010700"}, {"zszm_dm", "null"},
                           {"grdjxh", "G" + std::to_string(i)}, {"sjje", "100.00"}});
      made.receipts.push_back({{"yzpzxh", voucher}, {"hzmxxh", detail}, {"zsxmDm", "10201"},
                               {"zspmDm", "102010700"}, {"zszmDm", ""}, {"skzlDm", "10"},
                               {"syktdje", "100.00"}, {"dzsphm", "D" + std::to_string(i / 4)}});
    }
    return made;
  }();
  return data;
}

void MatchTaxReceipts(benchmark::State& state) {
  const RefundMatchData& data = Data();
  common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
  for (auto _ : state) {
    // The selection is destroyed at the end of the loop body with the clock running, as are rows
    // and groups in HashJoin, so both sides pay for freeing their rows.
    state.PauseTiming();
    velquor::ZgdjxxSelection selection;
    selection.wayCode = "1";
    selection.loadedRows = data.rows;
    state.ResumeTiming();
    std::string error;
    benchmark::DoNotOptimize(velquor::select_zgdjxx::MatchTaxReceipts(hint, selection, data.receipts, error));
    benchmark::DoNotOptimize(selection.loadedRows.size());
  }
}

// Reads the text "null" as empty, since the rows carry "null" where the receipts carry an empty
// code; compared raw, the two would differ and the join would match no row.
std::string Levy(const nlohmann::json& row, const char* key) {
  const std::string text = rtl::JsonStringMember(row, key);
  return text == "null" ? std::string() : text;
}

void HashJoin(benchmark::State& state) {
  const RefundMatchData& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    nlohmann::json rows = data.rows;
    state.ResumeTiming();
    std::unordered_map<std::string, std::vector<const nlohmann::json*>> groups;
    for (const auto& receipt : data.receipts) {
      groups[rtl::JsonStringMember(receipt, "yzpzxh") + "_" + rtl::JsonStringMember(receipt, "hzmxxh")].push_back(&receipt);
    }
    for (auto& row : rows) {
      // Set before the lookup, so that a row with no group, or no receipt of equal levy codes,
      // keeps 10; a match raises it to 11.
      row["nType"] = 10;
      const auto group = groups.find(rtl::JsonStringMember(row, "yzpzxh") + "_" + rtl::JsonStringMember(row, "yzmxxh"));
      if (group == groups.end()) continue;
      for (const nlohmann::json* receipt : group->second) {
        if (Levy(*receipt, "zsxmDm") == Levy(row, "zsxm_dm") && Levy(*receipt, "zspmDm") == Levy(row, "zspm_dm") &&
            Levy(*receipt, "zszmDm") == Levy(row, "zszm_dm")) {
          row["nType"] = 11;
          row["f10287"] = *receipt;
          row["skzlDm"] = "10";
        }
      }
    }
    benchmark::DoNotOptimize(rows.size());
  }
}

BENCHMARK(MatchTaxReceipts)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(HashJoin)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // The names must equal the registered function names: one without a recorded run gives a ratio
  // of 0, which prints nothing and counts as no miss.
  reporter.PrintRatio("over-payment rows matched with tax receipts / plain hash join", "MatchTaxReceipts",
                      "HashJoin", 2);
  return RatioExitCode();
}
