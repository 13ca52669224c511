// The assessed declaration view's standard grid, on both sides' CPU time in the same run: FreshData of
// 1,000, 10,000 and 100,000 undeclared items (sorting, names from the code tables, amounts, check boxes and
// merges, totals) against writing the same 27 texts per row into a grid of the same columns in one update.
// Target: at most 3 times at every size.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "list_sizes.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/declaration/hdsbbbtx/hdsb_columns.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"

namespace {

constexpr double kWarmUpSeconds = 0.3;

nlohmann::json BenchItems(int count) {
  nlohmann::json items = nlohmann::json::array();
  const char* agencies[] = {"440305000", "440304000"};
  const char* levies[][3] = {{"10201", "102010700", "102010701"}, {"10203", "102030700", ""}, {"10202", "102020700", ""}};
  for (int i = 0; i < count; ++i) {
    const auto& levy = levies[i % 3];
    const std::string month = std::string("2024-0") + char('1' + i % 9);
    items.push_back({{"swjgDm", "14403050000"}, {"sbjbjgDm", agencies[i % 2]}, {"dwbh", "DW" + std::to_string(i % 50)},
                     {"ssqq", month}, {"ssqz", month}, {"zsxmDm", levy[0]}, {"zspmDm", levy[1]}, {"zszmDm", levy[2]},
                     {"xzlxDm", "110"}, {"sylxDm", "01"}, {"sjly", i % 2 ? "01" : "03"}, {"jhsx", "00"},
                     {"tslbxx", "0"}, {"zjtzlsh", "ZJ" + std::to_string(i)}, {"sblsh", "SB" + std::to_string(i)},
                     {"mergeText", "G" + std::to_string(i / 2)}, {"jfrs", i % 7 - 1}, {"zggzze", 1000.5 * i},
                     {"jfjs", 1000.5 * i}, {"fl", 0.16}, {"zje", 160.08 * i}, {"jmfe", 0}, {"ybtfe", 160.08 * i},
                     {"bz", "备注" + std::to_string(i)}});
  }
  return items;
}

// The view over the scripted manager holding the items, after its first query, and its texts at every
// size.
struct BenchWorld {
  BenchWorld() {
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IHdsbMgr::IID, manager.Get());
    differ->values["/sfyxdcsbyclxx"] = "01";
    company->SetDjxh("10114403000046211548");
    view = vcl::Create<velquor::TfrmHdsbbbtx>(nullptr, "sbtype=0");
    view->SetBounds(0, 0, 1392, 700);
    for (int size : kListSizes) {
      Query(size);
      texts[size] = GridTexts(*view->Grid());
    }
  }
  ~BenchWorld() {
    view->Free();
    common::ReleaseServiceAccessors();
  }

  // The view's items queried from a manager holding size of them; queried again only when the size changes.
  void Query(int size) {
    if (queried == size) return;
    manager->Load({{"PrepareWorkData", {{"result", true}}}, {"items", BenchItems(size)}}, "hdsbMgr");
    view->btnSearchClick(nullptr);
    queried = size;
  }

  velquor::testing::ViewServices services;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<velquor::testing::FakeDiffer> differ = rtl::MakeCom<velquor::testing::FakeDiffer>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  velquor::TfrmHdsbbbtx* view = nullptr;
  int queried = 0;
  std::map<int, std::vector<std::string>> texts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
BenchWorld* world = nullptr;

// Refills of a grid that showed the same items before.
void FreshData(benchmark::State& state) {
  const int size = ListSize(state);
  world->Query(size);
  world->view->FreshData();
  for (auto _ : state) world->view->FreshData();
  if (world->view->Grid()->RowCount() != size + 1) state.SkipWithError("the grid lacks rows");
}

void WriteSameTexts(benchmark::State& state) {
  const std::vector<std::string>& texts = world->texts[ListSize(state)];
  if (texts.empty()) {
    state.SkipWithError("the first query showed nothing");
    return;
  }
  WriteTextsEachIteration(state, texts, velquor::kHdsbColumnCount, false);
}

BENCHMARK(FreshData)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(WriteSameTexts)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new BenchWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "FreshData / same texts written", "FreshData", "WriteSameTexts", 3);
  return RatioExitCode();
}
