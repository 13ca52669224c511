// The data grid frame on both sides' CPU time in the same run: loading 20,000 rows of 23 fields with
// three merge columns (ClearData, beginUpdate with the expected count, AppendData per row, endUpdate)
// against the same texts written into a plain string grid of the same columns in one update. Making the
// rows' texts is left out of both sides. Target: at most 2 times.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/widgets/data_grid_view.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRows = 20000;
constexpr int kFields = 23;
constexpr int kRowsPerGroup = 4;
constexpr double kWarmUpSeconds = 0.3;

struct DataGridBenchWorld {
  DataGridBenchWorld() {
    host = vcl::Create<vcl::TForm>(nullptr);
    host->SetBounds(0, 0, 1392, 700);
    frame = vcl::Create<velquor::TFrameDataGridView>(host);
    frame->SetParent(host);
    for (int field = 0; field < kFields; ++field) {
      grid::TVirtualTreeColumn& column = frame->vtGldjList->Header().AddColumn();
      column.SetText("列" + std::to_string(field));
      column.SetHint("f" + std::to_string(field));
      column.SetWidth(80);
      column.SetTag(field == 0 ? velquor::TFTSerial : velquor::TFTText);
    }
    frame->LoadColumnDefs(false);
    frame->InitGrid("DataGridBench");
    for (int field = 1; field < kFields; ++field) fields.push_back("f" + std::to_string(field));
    rows.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
      std::vector<std::string> values;
      // The first three fields are the merge keys: runs of four rows share them.
      for (int field = 1; field < kFields; ++field) {
        values.push_back(field <= 3 ? "K" + std::to_string(field) + "-" + std::to_string(row / kRowsPerGroup)
                                    : "值" + std::to_string(row) + "." + std::to_string(field));
      }
      rows.push_back(std::move(values));
    }
  }
  ~DataGridBenchWorld() {
    host->Free();
    common::ReleaseServiceAccessors();
  }

  velquor::testing::ViewServices services;
  vcl::TForm* host = nullptr;
  velquor::TFrameDataGridView* frame = nullptr;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

DataGridBenchWorld* world = nullptr;

void FrameLoad(benchmark::State& state) {
  const std::vector<std::string> keys = {"f1", "f2", "f3"};
  for (auto _ : state) {
    world->frame->ClearData(0);
    world->frame->beginUpdate(world->fields, kRows, keys, {});
    for (const auto& values : world->rows) world->frame->AppendData(values, values[0], nullptr);
    world->frame->endUpdate();
  }
  if (world->frame->GetDataRowCount() != kRows) state.SkipWithError("the frame lacks rows");
  if (world->frame->Grid()->CellSpan(1, 1).Y != kRowsPerGroup) state.SkipWithError("the keys did not merge");
}

void PlainGridWrite(benchmark::State& state) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  grid->SetColCount(kFields);
  for (auto _ : state) {
    grid->ClearRows(0, grid->RowCount());
    grid->SetRowCount(1);
    grid->BeginUpdate();
    grid->SetRowCount(kRows + 1);
    for (int row = 0; row < kRows; ++row) {
      const auto& values = world->rows[static_cast<size_t>(row)];
      grid->SetCells(0, row + 1, std::to_string(row + 1));
      for (int field = 1; field < kFields; ++field) grid->SetCells(field, row + 1, values[static_cast<size_t>(field - 1)]);
    }
    grid->EndUpdate();
  }
  grid->Free();
}

BENCHMARK(FrameLoad)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(PlainGridWrite)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new DataGridBenchWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  reporter.PrintRatio("TFrameDataGridView load / same texts into a plain grid", "FrameLoad", "PlainGridWrite", 2);
  return RatioExitCode();
}
