// The batched employee declaration view, on both sides' CPU time in the same run: a search over 1,000,
// 10,000 and 100,000 kept employee lines (the manager's hand-over sorted by period start, document and levy
// names from the code tables, amounts, a check box per line and the group merges) against writing the same
// texts into a plain grid of the same columns in one update. As the manager hands the lines over as records
// read by name, the search is held to at most 3 times the least work any view of them does: every shown
// member of each record read by name, and the texts written (the search against the texts alone is printed
// for information). The manager stand-in's hand-over alone (its filter, sort and one record object a line)
// is printed beside it and held to a target of its own against those plain reads: the user waits for it
// too. A plain copy of the kept lines' JSON (made and freed) is printed for information.

#include <benchmark/benchmark.h>
// The declaration views' world asserts in the steps this program does not take.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_fpsb.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "vcl/controls/find_control.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/fpsb/fpsb_view.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace {

constexpr int kLinesPerGroup = 4;
constexpr double kWarmUpSeconds = 0.3;

// Kept lines of one levy item, four employees a group, over nine fee months in no order.
nlohmann::json BenchLines(int count) {
  nlohmann::json lines = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const std::string month = std::string("2026-0") + char('1' + (i * 7) % 9);
    const std::string name = "职工" + std::to_string(100000 + i);
    lines.push_back({{"xm", name}, {"sfzjlxDm", i % 10 ? "201" : "227"},
                     {"sfzjhm", "44030119900101" + std::to_string(1000 + i % 9000)}, {"zsxmDm", "10201"},
                     {"ssqq", month}, {"ssqz", month}, {"jfgz", std::to_string(5000 + i)},
                     {"jfjs", std::to_string(5000 + i)}, {"fl", "0.16"}, {"yjfe", std::to_string(800 + i % 100)},
                     {"dwbh", i % 2 ? "DW001" : "DW002"}, {"sbjbjgDm", "440305000"},
                     {"groupKey", "G" + std::to_string(i / kLinesPerGroup)}});
  }
  return lines;
}

// The view opened by its menu code over the manager keeping the lines, after its first query, and the
// texts of a search at every size.
struct BatchedDeclarationWorld : velquor::testing::DeclViewWorld {
  BatchedDeclarationWorld() {
    velquor::RegisterViewClass(&velquor::TfrmFpsb::StaticClass(), velquor::ViewId(velquor::kFpsbMenuCode));
    services.library->Register(host::IFpsbIntf::IID, fpsb.Get());
    companyService->Script().Load({{"GetZsxmList", {{"result", true}, {"out", {{"list", {"10201"}}}}}}},
                                  "companyService", {});
    Keep(kListSizes[0]);
    // The refresh of the employees' insurance information is offered before the first query.
    driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
    const intptr_t handle = InternalViewCenter(nullptr, velquor::kFpsbMenuCode, "");
    fpsbView = dynamic_cast<velquor::TfrmFpsb*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    if (fpsbView == nullptr) return;
    fpsbView->SetBounds(0, 0, 1392, 700);
    fpsbView->Show();
    if (!driver.WaitUntil([this] { return !journal->CallsOf("IFpsbIntf.QueryFpsbList").empty(); }, 60000)) return;
    columns = fpsbView->Grid()->ColCount();
    for (int size : kListSizes) {
      Search(size);
      texts[size] = GridTexts(*fpsbView->Grid());
    }
  }
  ~BatchedDeclarationWorld() {
    if (fpsbView != nullptr) fpsbView->Free();
  }

  // The manager keeps count lines, in place of those it kept.
  void Keep(int count) {
    rtl::ComPtr<host::IFpsbZgmxItems> items;
    fpsb->NewFailureItems(items);
    for (const auto& line : BenchLines(count)) {
      rtl::ComPtr<host::IFpsbZgmxItem> item;
      fpsb->NewFpsbItem(item);
      for (const auto& [name, value] : line.items()) item->SetField(name, value.get<std::string>());
      items->Add(item.Get());
    }
    fpsb->AddToFpsbList(items.Get(), nullptr);
    kept = count;
  }

  // One search over size kept lines; the kept lines changed only when their count does.
  void Search(int size) {
    if (kept != size) Keep(size);
    fpsbView->btnSearchClick(nullptr);
    journal->Clear();
  }

  rtl::ComPtr<host::ScriptedFpsb> fpsb = rtl::MakeCom<host::ScriptedFpsb>(journal);
  velquor::TfrmFpsb* fpsbView = nullptr;
  int columns = 0;
  int kept = 0;
  std::map<int, std::vector<std::string>> texts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
BatchedDeclarationWorld* world = nullptr;

bool LacksLines(benchmark::State& state, int size) {
  if (world->columns > 0 && world->texts[size].size() == static_cast<size_t>(size + 1) * world->columns) return false;
  state.SkipWithError("the first query did not show every line");
  return true;
}

// Searches of a view that showed the same size before.
void Search(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksLines(state, size)) return;
  world->Search(size);
  for (auto _ : state) {
    world->fpsbView->btnSearchClick(nullptr);
    state.PauseTiming();
    world->journal->Clear();
    state.ResumeTiming();
  }
  const grid::TAdvStringGrid& grid = *world->fpsbView->Grid();
  const size_t lastRow = static_cast<size_t>(size) * world->columns;
  if (grid.RowCount() != size + 1 || grid.Cells(2, size) != world->texts[size][lastRow + 2]) {
    state.SkipWithError("the search changed its texts");
  }
}

void SearchHandOver(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->kept != size) world->Keep(size);
  for (auto _ : state) {
    rtl::ComPtr<host::IFpsbQuery> query;
    world->fpsb->NewFpsbQuery(query);
    query->SetSort(true);
    rtl::ComPtr<host::IFpsbItems> rows;
    world->fpsb->NewFpsbItems(rows);
    world->fpsb->QueryFpsbList(query.Get(), rows.Get(), nullptr);
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();
    world->journal->Clear();
    state.ResumeTiming();
  }
}

void SearchPlainCopy(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->kept != size) world->Keep(size);
  for (auto _ : state) {
    nlohmann::json copy = world->fpsb->KeptList();
    benchmark::DoNotOptimize(copy);
  }
}

// The members a line of the grid shows, read by name as the view reads them.
const std::string kShownMembers[] = {"xm",     "sfzjlxDm", "sfzjhm",   "zsxmDm", "zspmDm", "zszmDm", "ssqq",
                                     "ssqz",   "jfgz",     "jfjs",     "fl",     "yjfe",   "grbh",   "dwbh",
                                     "swjgDm", "sbjbjgDm", "jflxDm",   "sbqx",   "groupKey"};

// The handed-over records of every kept line, made untimed.
rtl::ComPtr<host::IFpsbItems> HandedOverRecords(int size) {
  if (world->kept != size) world->Keep(size);
  rtl::ComPtr<host::IFpsbItems> rows;
  world->fpsb->NewFpsbItems(rows);
  world->fpsb->QueryFpsbList(nullptr, rows.Get(), nullptr);
  world->journal->Clear();
  return rows;
}

// Each shown member of every record read by name into a text of its own.
void ReadRecordTexts(host::IFpsbItems& rows, std::vector<std::string>& texts) {
  texts.resize(static_cast<size_t>(rows.GetCount()) * std::size(kShownMembers));
  size_t i = 0;
  for (int32_t row = 0; row < rows.GetCount(); ++row) {
    const rtl::ComPtr<host::IFpsbRecord> record = rows.GetRecord(row);
    for (const std::string& name : kShownMembers) record->GetField(name, texts[i++]);
  }
}

// The records' shown members read alone: the plain copy the hand-over is held against.
void SearchPlainRead(benchmark::State& state) {
  const rtl::ComPtr<host::IFpsbItems> rows = HandedOverRecords(ListSize(state));
  ReadAnswerEachIteration(state, [&rows](std::vector<std::string>& texts) { ReadRecordTexts(*rows, texts); });
}

// The records' shown members read by name and the texts written.
void SearchAnswerRead(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksLines(state, size)) return;
  const rtl::ComPtr<host::IFpsbItems> rows = HandedOverRecords(size);
  const auto read = [&rows](std::vector<std::string>& texts) { ReadRecordTexts(*rows, texts); };
  ReadAnswerAndWriteTextsEachIteration(state, read, world->texts[size], world->columns, true);
}

// The same texts, and a check box in each data row as the view's grid has.
void SearchSameTexts(benchmark::State& state) {
  const int size = ListSize(state);
  if (!LacksLines(state, size)) WriteTextsEachIteration(state, world->texts[size], world->columns, true);
}

BENCHMARK(Search)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(SearchHandOver)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(SearchPlainCopy)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(SearchPlainRead)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(SearchAnswerRead)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(SearchSameTexts)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new BatchedDeclarationWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "batched declaration search / answer read and texts written", "Search",
                     "SearchAnswerRead", 3);
  PrintRatiosPerSize(reporter, "batched declaration search / same texts written", "Search", "SearchSameTexts",
                     kNoTarget);
  PrintRatiosPerSize(reporter, "manager hand-over / plain read of the records' shown members", "SearchHandOver",
                     "SearchPlainRead", kHandOverTarget);
  PrintRatiosPerSize(reporter, "plain JSON copy of the kept lines / same texts written", "SearchPlainCopy",
                     "SearchSameTexts", kNoTarget);
  PrintRatiosPerSize(reporter, "plain read of the records' shown members / same texts written", "SearchPlainRead",
                     "SearchSameTexts", kNoTarget);
  return RatioExitCode();
}
