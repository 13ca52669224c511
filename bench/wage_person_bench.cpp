// The by-person annual wage view, on both sides' CPU time in the same run: a page of 1,000, 10,000 and
// 100,000 staged persons (the wage service's hand-over, document names from the code table, old and new
// wages as amounts, a check box per row). As the wage service hands the page over as records read through
// their getters, the page is held to at most 3 times the least work any view of them does: each record's
// shown members read through its getters into texts and the same texts written into a plain grid of the
// same columns in one update (the page against the texts alone is printed for information). The wage
// stand-in's hand-over alone (each staged row of the page into a list) is printed beside it and held to a
// target of its own against a plain copy of the page's rows: the user waits for it too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/annual_wage_accessors.h"
#include "common/host_protocol.h"
#include "common/intf/group_service_intf.h"
#include "grid/adv_string_grid.h"
#include "host/njfgz_annual_intf.h"
#include "host/scripted/scripted_components.h"
#include "host/scripted/wage_store.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "vcl/controls/find_control.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/wage/njfgz/njfgz_nd_ary_view.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_person_view.h"

namespace {

constexpr double kWarmUpSeconds = 0.3;
// An authority without an annual window, so that the view opens on any day.
constexpr char kAnyDayAuthority[] = "14403040000";

// Staged persons of the annual kind: every fifth without last year's wage, every other one with a new
// wage typed.
nlohmann::json BenchScenario(int count) {
  nlohmann::json staged = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    nlohmann::json row = {{"personId", "P" + std::to_string(i)}, {"name", "职工" + std::to_string(100000 + i)},
                          {"idType", i % 10 ? "201" : "227"},
                          {"idNumber", "11010119900101" + std::to_string(1000 + i % 9000)},
                          {"group", i % 4 ? "销售部" : ""}, {"oldWage", i % 5 ? 5000.0 + i : -1.0}};
    if (i % 2 == 0) row["newWage"] = 6000.5 + i;
    staged.push_back(std::move(row));
  }
  return {{"staged", {{"nd_ary", staged}}}, {"annualWageLimits", {{"lower", 0}, {"upper", 1000000}}}};
}

// The annual by-person view opened by its menu code without the start's questions, its page as large as
// the staged rows, after its first load, and the texts of its page at every size.
struct WagePersonWorld : velquor::testing::EmployeeViewWorld {
  WagePersonWorld() {
    velquor::RegisterViewClass(&velquor::TfrmNjfgz_nd_ary::StaticClass(), velquor::ViewId(velquor::kNjfgzNdAryMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("44");
    company->SetZgswjg(kAnyDayAuthority);
    Stage(kListSizes[0]);
    const intptr_t handle = InternalViewCenter(nullptr, velquor::kNjfgzNdAryMenuCode, "nohint=1");
    view = dynamic_cast<velquor::TWagePersonView*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    if (view == nullptr) return;
    view->SetBounds(0, 0, 1400, 700);
    view->FPageSize = kListSizes[0];
    view->Show();
    if (!driver.WaitUntil([this] { return !view->tmrInit->Enabled(); }, 60000)) return;
    vcl::Application->ProcessMessages();
    columns = view->PersonGrid().Grid().ColCount();
    for (int size : kListSizes) {
      ShowPage(size);
      texts[size] = GridTexts(view->PersonGrid().Grid());
    }
  }
  ~WagePersonWorld() {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The wage stand-in stages count persons, in place of those it staged.
  void Stage(int count) {
    const nlohmann::json scenario = BenchScenario(count);
    services.host.components.wageStore->Load(scenario, "wageServices");
    services.host.components.annualWageSettings->Load(scenario, "wageServices");
    staged = count;
  }

  // The first page of size persons, queried anew (the view's query keeps the page size it was made with)
  // and shown once; staged again only when the size changes.
  void ShowPage(int size) {
    if (staged != size) Stage(size);
    view->FPageSize = size;
    view->LoadStagedPage();
  }

  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  rtl::ComPtr<velquor::testing::FakeDiffer> differ = rtl::MakeCom<velquor::testing::FakeDiffer>();
  velquor::TWagePersonView* view = nullptr;
  int columns = 0;
  int staged = 0;
  std::map<int, std::vector<std::string>> texts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
WagePersonWorld* world = nullptr;

bool LacksPage(benchmark::State& state, int size) {
  if (world->columns > 0 && world->texts[size].size() == static_cast<size_t>(size + 1) * world->columns) return false;
  state.SkipWithError("the first load did not show the whole page");
  return true;
}

// Loads of a page that showed the same size before.
void PersonPage(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksPage(state, size)) return;
  world->ShowPage(size);
  for (auto _ : state) world->view->GotoPage(1);
  const grid::TAdvStringGrid& grid = world->view->PersonGrid().Grid();
  const size_t lastRow = static_cast<size_t>(size) * world->columns;
  if (grid.RowCount() != size + 1 || grid.Cells(1, size) != world->texts[size][lastRow + 1]) {
    state.SkipWithError("the page changed its texts");
  }
}

// The wage service's query of the first page of size persons.
rtl::ComPtr<host::Injfgz_qc> FirstPageQuery(host::Injfgz_nd_aryIntf& wages, int size) {
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages.NewQueryCondition(condition);
  condition->SetPageNo(1);
  condition->SetPageSize(size);
  return condition;
}

void PersonHandOver(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->staged != size) world->Stage(size);
  rtl::ComPtr<host::Injfgz_nd_aryIntf> wages = common::GetInjfgz_nd_aryIntf();
  const rtl::ComPtr<host::Injfgz_qc> condition = FirstPageQuery(*wages, size);
  for (auto _ : state) {
    rtl::ComPtr<host::Injfgz_ryItems> rows;
    wages->QueryStagedRows(condition.Get(), rows, nullptr);
    benchmark::DoNotOptimize(rows);
  }
}

// The handed-over records of the first page of size persons, made untimed.
rtl::ComPtr<host::Injfgz_ryItems> HandedOverRecords(int size) {
  if (world->staged != size) world->Stage(size);
  rtl::ComPtr<host::Injfgz_nd_aryIntf> wages = common::GetInjfgz_nd_aryIntf();
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  wages->QueryStagedRows(FirstPageQuery(*wages, size).Get(), rows, nullptr);
  return rows;
}

// Each shown member of every record read through its getter into a text of its own.
void ReadRecordTexts(host::Injfgz_ryItems& rows, std::vector<std::string>& texts) {
  constexpr size_t kShownMembers = 6;
  texts.resize(static_cast<size_t>(rows.GetCount()) * kShownMembers);
  std::string* text = texts.data();
  for (int32_t index = 0; index < rows.GetCount(); ++index) {
    rtl::ComPtr<host::Injfgz_ryItem> row;
    rows.GetItem(index, row);
    row->GetName(*text++);
    row->GetIdTypeCode(*text++);
    row->GetIdNumber(*text++);
    row->GetGroupName(*text++);
    PlainNumberText(row->GetOldWage(), *text++);
    PlainNumberText(row->GetNewWage(), *text++);
  }
}

// The page's staged rows copied and freed, each an object of its own as the interface hands over a list of
// items, each keeping a copy of its row: the plain copy of the answer the hand-over is held against.
void PersonPlainCopy(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->staged != size) world->Stage(size);
  const std::vector<host::WageRow>& staged = world->services.host.components.wageStore->Staged(host::kAnnualByPerson);
  const size_t count = std::min(staged.size(), static_cast<size_t>(size));
  for (auto _ : state) {
    std::vector<std::unique_ptr<host::WageRow>> copy;
    copy.reserve(count);
    for (size_t i = 0; i < count; ++i) copy.push_back(std::make_unique<host::WageRow>(staged[i]));
    benchmark::DoNotOptimize(copy);
  }
}

// The records' shown members read and the texts written.
void PersonAnswerRead(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksPage(state, size)) return;
  const rtl::ComPtr<host::Injfgz_ryItems> rows = HandedOverRecords(size);
  const auto read = [&rows](std::vector<std::string>& texts) { ReadRecordTexts(*rows, texts); };
  ReadAnswerAndWriteTextsEachIteration(state, read, world->texts[size], world->columns, true);
}

// The same texts, and a check box in each data row as the view's grid has.
void PersonSameTexts(benchmark::State& state) {
  const int size = ListSize(state);
  if (!LacksPage(state, size)) WriteTextsEachIteration(state, world->texts[size], world->columns, true);
}

BENCHMARK(PersonPage)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(PersonHandOver)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(PersonPlainCopy)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(PersonAnswerRead)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(PersonSameTexts)
    ->Apply(AtListSizes)
    ->Apply(InShortTurns)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new WagePersonWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "by-person wage page / answer read and texts written", "PersonPage",
                     "PersonAnswerRead", 3);
  PrintRatiosPerSize(reporter, "by-person wage page / same texts written", "PersonPage", "PersonSameTexts",
                     kNoTarget);
  PrintRatiosPerSize(reporter, "wage service hand-over / plain copy of the page's rows", "PersonHandOver",
                     "PersonPlainCopy", kHandOverTarget);
  return RatioExitCode();
}
