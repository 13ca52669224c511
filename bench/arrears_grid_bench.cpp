// The online payment view's arrears grid, on both sides' CPU time in the same run: FillGrid of 1,000,
// 10,000 and 100,000 arrears rows (merge keys, the case-insensitive exchange sort, grouping, names from the code tables, check
// boxes and merges) against std::stable_sort of the same rows by the same keys, reading their members by
// name and writing the same texts into an emptied grid of the same columns in one update. What a load does before each round (the grid
// emptied, the rows copied in, the heap settled after the rows it let go of) is left out of both sides: its
// cost swings with the heap's state and belongs to neither. Target: at most 3 times at every size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "velquor/payment/online_payment/online_payment_view.h"
#include "velquor/core/tests/payment_test_world.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"

namespace velquor {

// Gives the view rows as a load does (its grid emptied first), and fills its grid from them.
struct ArrearsGridBench {
  static void Load(TFrmOnlinePayment& view, const nlohmann::json& rows) {
    view.ClearGrid();
    view.arrears_ = rows;
  }
  static void Fill(TFrmOnlinePayment& view) { view.FillGrid(); }
};

}  // namespace velquor

namespace {

constexpr int kRowsPerVoucher = 4;
constexpr double kWarmUpSeconds = 0.3;
const char* const kCheckModeKeys[] = {"yzpzxh", "zsxmDm", "zspmDm", "yzpzmxxh"};
// The members of an arrears row the view reads.
const std::string kRowMembers[] = {"qfje", "znjje",  "skssqq", "skssqz", "jkqx",  "xzlxDm",   "zsxmDm", "zspmDm",
                                   "hsjg", "sbjbjgDm", "sbbm", "yzpzxh", "yzpzmxxh", "sjly", "kkztdm"};

// Vouchers of four rows each (four levy items), their rows shuffled as a query may return them.
nlohmann::json BenchArrears(int count) {
  const char* levies[][2] = {{"10201", "102010700"}, {"10202", "102020700"}, {"10203", "102030700"},
                             {"10204", "102040700"}};
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const int voucher = i / kRowsPerVoucher;
    const auto& levy = levies[i % kRowsPerVoucher];
    const std::string month = std::string("2026-") + (voucher % 12 < 9 ? "0" : "") + std::to_string(voucher % 12 + 1);
    rows.push_back({{"qfje", std::to_string(100 + i) + ".25"}, {"znjje", i % 9 == 0 ? "3.5" : "0"},
                    {"skssqq", month + "-01"}, {"skssqz", month + "-28"}, {"jkqx", "2099-12-15"},
                    {"xzlxDm", "110"}, {"zsxmDm", levy[0]}, {"zspmDm", levy[1]},
                    {"hsjg", voucher % 2 ? "14403050000" : "14403040000"}, {"sbjbjgDm", "440305000"},
                    {"sbbm", "DW" + std::to_string(voucher % 30)},
                    {"yzpzxh", "1001440300" + std::to_string(10000000 + voucher)},
                    {"yzpzmxxh", std::to_string(i % kRowsPerVoucher + 1)}, {"sjly", "01"}, {"kkztdm", "04"}});
  }
  std::mt19937 random(51);
  std::shuffle(rows.begin(), rows.end(), random);
  return rows;
}

// The heap's deferred work for what a load freed, done before the clock runs again: glibc sorts freed chunks
// into its bins only at a later large request, so the rows a load let go of were sorted on whichever side
// asked next, at a cost that swung with the heap's history (at 1,000 rows it made FillGrid take twice as long
// in one run as in the next). A large request and its release settle them.
void SettleHeap() {
  constexpr size_t kLargeRequest = size_t{1} << 20;
  void* block = std::malloc(kLargeRequest);
  benchmark::DoNotOptimize(block);
  std::free(block);
}

// The rows of one size and the texts the view's grid shows for them.
struct ArrearsPage {
  nlohmann::json rows;
  int columns = 0;
  std::vector<std::string> texts;
};

// The view over the payment world, with its grid filled once at every size to learn the texts it writes.
struct ArrearsBenchWorld {
  ArrearsBenchWorld() {
    view = vcl::Create<velquor::TFrmOnlinePayment>(nullptr);
    view->SetBounds(0, 0, 1392, 700);
    for (int size : kListSizes) {
      ArrearsPage& page = pages[size];
      page.rows = BenchArrears(size);
      velquor::ArrearsGridBench::Load(*view, page.rows);
      velquor::ArrearsGridBench::Fill(*view);
      page.columns = view->Grid()->ColCount();
      page.texts = GridTexts(*view->Grid());
    }
  }
  ~ArrearsBenchWorld() {
    view->Free();
    common::ReleaseServiceAccessors();
  }

  velquor::testing::PaymentWorld payment;
  velquor::TFrmOnlinePayment* view = nullptr;
  std::map<int, ArrearsPage> pages;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
ArrearsBenchWorld* world = nullptr;

void FillGrid(benchmark::State& state) {
  const int size = ListSize(state);
  const nlohmann::json& rows = world->pages[size].rows;
  for (auto _ : state) {
    state.PauseTiming();
    velquor::ArrearsGridBench::Load(*world->view, rows);
    SettleHeap();
    state.ResumeTiming();
    velquor::ArrearsGridBench::Fill(*world->view);
  }
  if (world->view->Grid()->RowCount() != size + 1) state.SkipWithError("the grid lacks rows");
}

// The same rows ordered by std::stable_sort on the same keys, moved into their order, their members read by
// name into texts (the view reads the answer on each fill), and the same texts written.
void StableSortAndWrite(benchmark::State& state) {
  const int size = ListSize(state);
  const ArrearsPage& page = world->pages[size];
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(page.columns);
  nlohmann::json rows;
  std::vector<std::string> readTexts;
  for (auto _ : state) {
    state.PauseTiming();
    rows = page.rows;
    grid->SetRowCount(1);
    SettleHeap();
    state.ResumeTiming();
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) {
      std::string key;
      for (const char* field : kCheckModeKeys) key += row[field].get<std::string>();
      keys.push_back(std::move(key));
    }
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return rtl::CompareText(keys[a], keys[b]) < 0; });
    nlohmann::json sorted = nlohmann::json::array();
    for (size_t row : order) sorted.push_back(std::move(rows[row]));
    rows = std::move(sorted);
    ReadMemberTexts(rows, kRowMembers, readTexts);
    benchmark::DoNotOptimize(readTexts.data());
    grid->BeginUpdate();
    grid->SetRowCount(size + 1);
    size_t i = 0;
    for (int row = 0; row <= size; ++row) {
      for (int col = 0; col < page.columns; ++col) grid->SetCells(col, row, page.texts[i++]);
    }
    grid->EndUpdate();
  }
  grid->Free();
}

// The sizes below 100,000 rows take milliseconds a round, and a neighbour's burst of a second or two fell on
// several of five half-second repetitions of one side (at 1,000 rows the ratio read 1.05 to 2.54 on one
// loaded machine within minutes). Many short repetitions, taken in turns with the other side's, spread such
// a burst over both sides (1.14 to 1.41 there). A round of 100,000 rows takes half a second: five repetitions.
constexpr int kLongRoundRows = 100000;

void AtShortRoundSizes(benchmark::internal::Benchmark* bench) {
  for (int rows : kListSizes) {
    if (rows < kLongRoundRows) bench->Arg(rows);
  }
  InShortTurns(bench);
}

void AtLongRoundSizes(benchmark::internal::Benchmark* bench) {
  for (int rows : kListSizes) {
    if (rows >= kLongRoundRows) bench->Arg(rows);
  }
}

BENCHMARK(FillGrid)->Apply(AtShortRoundSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(FillGrid)->Apply(AtLongRoundSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(StableSortAndWrite)->Apply(AtShortRoundSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(StableSortAndWrite)->Apply(AtLongRoundSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new ArrearsBenchWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "FillGrid / stable_sort, answer read and texts written", "FillGrid",
                     "StableSortAndWrite", 3);
  return RatioExitCode();
}
