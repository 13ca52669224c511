// The string grid against plain containers, each ratio on both sides' CPU time in the same run:
// - filling 50,000 rows x 20 text columns into a new grid (what a view does) against filling a new
//   std::vector<std::string> with the same texts;
// - refilling a grid whose storage held the texts before against refilling a cleared vector;
// - inserting and removing rows near the top of a grid of 100,000 rows against the same on a vector of
//   rows of cells;
// - painting the first page of a grid of 100,000 rows against one of 100 rows.
// Each side warms up first, so first-touch page faults of the process's fresh memory fall on neither.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "ratio_reporter.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/object.h"
#include "vcl/graphics/surface.h"

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 20;
constexpr double kWarmUpSeconds = 0.3;

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    out.reserve(kRows * kCols);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        std::string text = "r";
        text += std::to_string(r);
        text += 'c';
        text += std::to_string(c);
        out.push_back(std::move(text));
      }
    }
    return out;
  }();
  return texts;
}

// The texts into rows 1.. of a grid that has the rows already.
void FillRows(grid::TAdvStringGrid& grid) {
  const std::vector<std::string>& texts = Texts();
  size_t i = 0;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 0; c < kCols; ++c) grid.SetCells(c, r, texts[i++]);
  }
}

void FillNewGrid(benchmark::State& state) {
  for (auto _ : state) {
    auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
    grid->BeginUpdate();
    grid->SetColCount(kCols);
    grid->SetRowCount(kRows + 1);
    FillRows(*grid);
    grid->EndUpdate();
    state.PauseTiming();  // freeing is not part of the fill
    grid->Free();
    state.ResumeTiming();
  }
}

void FillNewVector(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  for (auto _ : state) {
    auto* cells = new std::vector<std::string>;
    for (const std::string& text : texts) cells->push_back(text);
    benchmark::DoNotOptimize(cells->data());
    state.PauseTiming();
    delete cells;
    state.ResumeTiming();
  }
}

// The grid's rows are dropped and made again, as a view refills its grid on every query. The grid and
// the vector live for the whole program, so that every repetition refills storage that held the texts
// before.
void RefillGrid(benchmark::State& state) {
  static grid::TAdvStringGrid* const grid = [] {
    auto* made = vcl::Create<grid::TAdvStringGrid>(nullptr);
    made->SetColCount(kCols);
    return made;
  }();
  for (auto _ : state) {
    grid->BeginUpdate();
    grid->SetRowCount(1);
    grid->SetRowCount(kRows + 1);
    FillRows(*grid);
    grid->EndUpdate();
  }
}

void RefillVector(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  static std::vector<std::string> cells;
  for (auto _ : state) {
    cells.clear();
    for (const std::string& text : texts) cells.push_back(text);
    benchmark::DoNotOptimize(cells.data());
  }
}

constexpr int kBigRows = 100000;
constexpr int kEdits = 100;

// kEdits times: insert a row at 1 and remove row 2.
void InsertRemoveGridRows(benchmark::State& state) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(kCols);
  grid->SetRowCount(kBigRows);
  for (auto _ : state) {
    for (int i = 0; i < kEdits; ++i) {
      grid->InsertRows(1, 1);
      grid->RemoveRows(2, 1);
    }
  }
  grid->Free();
}

void InsertRemoveVectorRows(benchmark::State& state) {
  std::vector<std::vector<std::string>> rows(kBigRows, std::vector<std::string>(kCols));
  for (auto _ : state) {
    for (int i = 0; i < kEdits; ++i) {
      rows.insert(rows.begin() + 1, std::vector<std::string>(kCols));
      rows.erase(rows.begin() + 2);
    }
    benchmark::DoNotOptimize(rows.data());
  }
}

// A grid of rows x 20 columns, every cell filled, painted on a 1280 x 800 surface.
void PaintFirstPage(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetBounds(0, 0, 1280, 800);
  grid->BeginUpdate();
  grid->SetColCount(kCols);
  grid->SetRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kCols; ++c) grid->SetCells(c, r, Texts()[(r % kRows) * kCols + c]);
  }
  grid->EndUpdate();
  vcl::Surface surface(1280, 800);
  vcl::TCanvas canvas(surface);
  for (auto _ : state) grid->PaintTo(canvas, 0, 0);
  grid->Free();
}

BENCHMARK(FillNewGrid)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(FillNewVector)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RefillGrid)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RefillVector)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(InsertRemoveGridRows)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(InsertRemoveVectorRows)->Apply(InShortTurns)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
// Both sides paint the same page, so their ratio is 1 but for the machine: a neighbour's burst of a second or
// two fell on several of five repetitions of one side (1.60 once). Many short repetitions, taken in turns,
// spread it over both sides.
BENCHMARK(PaintFirstPage)
    ->Arg(100)
    ->Arg(100000)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("new grid fill / new vector fill", "FillNewGrid", "FillNewVector", 3);
  reporter.PrintRatio("grid refill / vector refill", "RefillGrid", "RefillVector", 2);
  reporter.PrintRatio("grid row insert and remove / vector of rows", "InsertRemoveGridRows", "InsertRemoveVectorRows",
                      3);
  reporter.PrintRatio("paint 100000 rows / paint 100 rows", "PaintFirstPage/100000", "PaintFirstPage/100", 1.2);
  return RatioExitCode();
}
