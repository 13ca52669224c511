// The string grid: filling 50,000 rows x 20 text columns inside one update against filling a
// std::vector<std::string> with the same texts (each refilling its storage), and painting the first page of a grid of 100,000 rows
// against one of 100 rows; prints both time ratios.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "vcl/canvas.h"
#include "vcl/object.h"
#include "vcl/surface.h"

namespace {

constexpr int kRows = 50000;

// Seconds per iteration of each benchmark's last run (the measured one), by name.
std::map<std::string, double>& SecondsPerRun() {
  static std::map<std::string, double> seconds;
  return seconds;
}

// Measures the timed part of a benchmark's iterations (pauses excluded, as the library does).
class RunClock {
public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() { total_ += std::chrono::steady_clock::now() - start_; }
  void Record(const std::string& name, const benchmark::State& state) const {
    if (state.iterations() > 0) SecondsPerRun()[name] = total_.count() / static_cast<double>(state.iterations());
  }

private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::duration<double> total_{};
};
constexpr int kCols = 20;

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

// Both fills write into storage that held the texts before (the grid's rows are dropped and made again,
// the vector is cleared), as a view refills its grid on every query; so first-touch page faults of fresh
// memory count for neither side. FillNewGrid shows the cost of a first fill into a new grid.
void FillGrid(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(kCols);
  RunClock clock;
  for (auto _ : state) {
    clock.Start();
    grid->BeginUpdate();
    grid->SetRowCount(1);
    grid->SetRowCount(kRows + 1);
    size_t i = 0;
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 0; c < kCols; ++c) grid->SetCells(c, r, texts[i++]);
    }
    grid->EndUpdate();
    clock.Stop();
  }
  clock.Record("FillGrid", state);
  grid->Free();
}

void FillNewGrid(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  for (auto _ : state) {
    auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
    grid->BeginUpdate();
    grid->SetColCount(kCols);
    grid->SetRowCount(kRows + 1);
    size_t i = 0;
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 0; c < kCols; ++c) grid->SetCells(c, r, texts[i++]);
    }
    grid->EndUpdate();
    state.PauseTiming();
    grid->Free();
    state.ResumeTiming();
  }
}

void FillVector(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::vector<std::string> cells;
  RunClock clock;
  for (auto _ : state) {
    clock.Start();
    cells.clear();
    for (const std::string& text : texts) cells.push_back(text);
    benchmark::DoNotOptimize(cells.data());
    clock.Stop();
  }
  clock.Record("FillVector", state);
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
  RunClock clock;
  for (auto _ : state) {
    clock.Start();
    grid->PaintTo(canvas, 0, 0);
    clock.Stop();
  }
  clock.Record("PaintFirstPage/" + std::to_string(rows), state);
  grid->Free();
}

BENCHMARK(FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(FillNewGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(FillVector)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintFirstPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void PrintRatio(const std::string& what, const std::string& a, const std::string& b, const char* target) {
  auto x = SecondsPerRun().find(a);
  auto y = SecondsPerRun().find(b);
  if (x != SecondsPerRun().end() && y != SecondsPerRun().end() && y->second > 0) {
    std::printf("%s: %.3f (target %s)\n", what.c_str(), x->second / y->second, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio("grid fill / vector fill time ratio", "FillGrid", "FillVector", "<= 3");
  PrintRatio("paint 100000 rows / paint 100 rows time ratio", "PaintFirstPage/100000", "PaintFirstPage/100",
             "<= 1.2");
  return 0;
}
