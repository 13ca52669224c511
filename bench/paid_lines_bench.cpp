// The electronic payment voucher view's fee-line grid, on both sides' CPU time in the same run: 1,000,
// 10,000 and 100,000 paid lines in runs of three of one e-tax slip (amounts, insurance and levy names, one
// merged check box per run). As the lines come as JSON, the fill is held to at most 3 times the least work
// any view of them does: each line's shown members read by name and the same texts written into a plain
// grid of the same columns in one update (the fill against the texts alone is printed for information).

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "grid/adv_string_grid.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/core/tests/payment_test_world.h"

namespace {

constexpr int kLinesPerSlip = 3;
constexpr double kWarmUpSeconds = 0.3;

// Paid lines of the pension and unemployment items, three to an e-tax slip, over twelve fee months.
nlohmann::json BenchLines(int count) {
  nlohmann::json lines = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const int month = (i / kLinesPerSlip) % 12 + 1;
    const std::string period = std::string("2025-") + (month < 10 ? "0" : "") + std::to_string(month);
    const bool pension = i % 2 == 0;
    lines.push_back({{"dzsphm", "3440362" + std::to_string(100000 + i / kLinesPerSlip)},
                     {"qfje", std::to_string(100 + i % 900) + ".25"}, {"skssqq", period + "-01"},
                     {"skssqz", period + "-28"}, {"jksj", period + "-15 09:30:00"}, {"xzlxDm", "1"},
                     {"sylxDm", "01"}, {"zsxmdm", pension ? "10201" : "10202"},
                     {"zspmdm", pension ? "102010700" : "102020700"}});
  }
  return lines;
}

// The lines of one size and the texts the view's grid shows for them.
struct LinesPage {
  nlohmann::json lines;
  int columns = 0;
  std::vector<std::string> texts;
};

// The view over the payment world, its grid filled once at every size to learn the texts it writes.
struct PaidLinesWorld {
  PaidLinesWorld() {
    view = vcl::Create<velquor::TFrmDzjfpzDy>(nullptr);
    view->SetBounds(0, 0, 1200, 600);
    for (int size : kListSizes) {
      LinesPage& page = pages[size];
      page.lines = BenchLines(size);
      view->ShowAsDetailList(page.lines);
      page.columns = view->Grid()->ColCount();
      page.texts = GridTexts(*view->Grid());
    }
  }
  ~PaidLinesWorld() {
    view->Free();
    common::FinalizeHostProtocol();
  }

  velquor::testing::PaymentWorld payment;
  velquor::TFrmDzjfpzDy* view = nullptr;
  std::map<int, LinesPage> pages;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
PaidLinesWorld* world = nullptr;

// Refills of a grid that showed the same size before.
void LinesFill(benchmark::State& state) {
  const int size = ListSize(state);
  const nlohmann::json& lines = world->pages[size].lines;
  world->view->ShowAsDetailList(lines);
  for (auto _ : state) world->view->ShowAsDetailList(lines);
  const grid::TAdvStringGrid& grid = *world->view->Grid();
  if (grid.RowCount() != size + 1 || grid.CellSpan(0, 1).Y != kLinesPerSlip) {
    state.SkipWithError("the grid lacks lines or merged runs");
  }
}

// The members a line shows, as the view reads them.
const std::string kShownMembers[] = {"dzsphm", "jksj", "qfje", "skssqq", "skssqz", "sylxDm", "xzlxDm", "zspmdm", "zsxmdm"};

// The lines' shown members read by name, and the same texts with their check boxes written.
void LinesAnswerRead(benchmark::State& state) {
  const LinesPage& page = world->pages[ListSize(state)];
  const auto read = [&page](std::vector<std::string>& texts) { ReadMemberTexts(page.lines, kShownMembers, texts); };
  ReadAnswerAndWriteTextsEachIteration(state, read, page.texts, page.columns, true);
}

// The same texts, and a check box in each data row as the view's grid has.
void LinesSameTexts(benchmark::State& state) {
  const LinesPage& page = world->pages[ListSize(state)];
  WriteTextsEachIteration(state, page.texts, page.columns, true);
}

BENCHMARK(LinesFill)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(LinesAnswerRead)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(LinesSameTexts)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new PaidLinesWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "paid-line grid / answer read and texts written", "LinesFill", "LinesAnswerRead", 3);
  PrintRatiosPerSize(reporter, "paid-line grid / same texts written", "LinesFill", "LinesSameTexts", kNoTarget);
  return RatioExitCode();
}
