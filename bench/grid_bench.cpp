// The string grid: filling 50,000 rows x 20 text columns inside one update against filling a
// std::vector<std::string> with the same texts, and painting the first page of a grid of 100,000 rows
// against one of 100 rows; prints both time ratios.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "vcl/canvas.h"
#include "vcl/object.h"
#include "vcl/surface.h"

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 20;

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    out.reserve(kRows * kCols);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) out.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
    }
    return out;
  }();
  return texts;
}

void FillGrid(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  for (auto _ : state) {
    state.PauseTiming();
    auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
    state.ResumeTiming();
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
  for (auto _ : state) {
    std::vector<std::string> cells;
    for (const std::string& text : texts) cells.push_back(text);
    benchmark::DoNotOptimize(cells.data());
    state.PauseTiming();
    cells = {};
    state.ResumeTiming();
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
  for (auto _ : state) {
    grid->PaintTo(canvas, 0, 0);
  }
  grid->Free();
}

BENCHMARK(FillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(FillVector)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintFirstPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// Remembers the time per iteration of every plain run, so that main can compare them.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
  RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

void PrintRatio(RecordingReporter& reporter, const std::string& what, const std::string& a, const std::string& b,
                const char* target) {
  auto x = reporter.times.find(a);
  auto y = reporter.times.find(b);
  if (x != reporter.times.end() && y != reporter.times.end() && y->second > 0) {
    reporter.GetOutputStream() << what << ": " << x->second / y->second << " (target " << target << ")\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio(reporter, "grid fill / vector fill time ratio", "FillGrid", "FillVector", "<= 3");
  PrintRatio(reporter, "paint 100000 rows / paint 100 rows time ratio", "PaintFirstPage/100000", "PaintFirstPage/100",
             "<= 1.2");
  return 0;
}
