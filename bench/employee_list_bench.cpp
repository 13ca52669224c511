// The employee insurance list, on both sides' CPU time in the same run: a page of 1,000, 10,000 and 100,000
// employees (check boxes, gender and document names from the code tables, a tick column per insurance
// type, the detail and group links). The page shown is the view's work after its page fetch: the answer
// read into its records and the grid filled from them. As the answer is JSON, the page is held to at most
// 3 times the least work any view of it does: each row's shown members read by name and the same texts
// written into a plain grid of the same columns in one update (the page against the texts alone is printed
// for information). The fill from the records alone is held to 3 times writing the texts. The employee
// stand-in's fetch, which looks each key up in a list, is not the view's and is left out.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/intf/group_service_intf.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_company_service.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "rtl/json_parse.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/employee/ygcbxx/ygcbxx_view.h"

namespace velquor {

// Shows a page's answer as the view does after its fetch: read into records, and the grid filled.
struct EmployeeListBench {
  static void Show(TfrmYgcbxx& view, const nlohmann::json& answer) { view.ShowPageRows(answer); }
  static void Fill(TfrmYgcbxx& view) { view.FillGrid(); }
};

}  // namespace velquor

namespace {

constexpr double kWarmUpSeconds = 0.3;

// The page rows as the employee service hands them out: every employee in the pension type, every second
// one in unemployment too, every third in a type the company lacks; a few groups and two units.
nlohmann::json BenchEmployees(int count) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 1; i <= count; ++i) {
    nlohmann::json types = nlohmann::json::array({"110"});
    if (i % 2 == 0) types.push_back("210");
    if (i % 3 == 0) types.push_back("999");
    const std::string key = "E" + std::to_string(100000 + i);
    rows.push_back({{"xm", "职工" + key}, {"xb", i % 2 ? "1" : "2"}, {"zjlx", i % 10 ? "201" : "227"},
                    {"zjhm", "44030119900101" + std::to_string(1000 + i % 9000)},
                    {"fullname", i % 4 ? "销售部/一组" : ""}, {"dwbhs", i % 5 ? "DW001" : "DW001,DW002"},
                    {"xzList", types}, {"ygdjxh", key}, {"fzid", i % 4 ? 3 : -1}});
  }
  return rows;
}

// The list view over the employee world, with its grid filled once at every size to learn the texts it
// writes.
struct EmployeeListWorld : velquor::testing::EmployeeViewWorld {
  EmployeeListWorld() {
    services.library->Register(common::IGroupService::IID, groups.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    companyService->Script().Load(rtl::ParseJson(R"({"GetInsuranceTypes": {"out": {"list": ["110", "210", "310"]}},
                                                            "GetUnitNumbers": {"out": {"list": ["DW001", "DW002"]}}})"),
                                  "companyService", {});
    view = vcl::Create<velquor::TfrmYgcbxx>(nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->FCurPage = 1;
    for (int size : kListSizes) {
      answers[size] = BenchEmployees(size);
      ShowPage(size);
      columns = view->Grid()->ColCount();
      texts[size] = GridTexts(*view->Grid());
    }
  }
  ~EmployeeListWorld() {
    view->Free();
    common::FinalizeHostProtocol();
  }

  // The page of size rows shown once.
  void ShowPage(int size) {
    view->FPageSize = size;
    velquor::EmployeeListBench::Show(*view, answers[size]);
  }

  rtl::ComPtr<velquor::testing::MemoryGroupService> groups = rtl::MakeCom<velquor::testing::MemoryGroupService>();
  velquor::TfrmYgcbxx* view = nullptr;
  int columns = 0;
  std::map<int, nlohmann::json> answers;
  std::map<int, std::vector<std::string>> texts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
EmployeeListWorld* world = nullptr;

// The same page shown again and again, after it was shown once.
void ListPage(benchmark::State& state) {
  const int size = ListSize(state);
  const nlohmann::json& answer = world->answers[size];
  world->ShowPage(size);
  for (auto _ : state) velquor::EmployeeListBench::Show(*world->view, answer);
  const grid::TAdvStringGrid& grid = *world->view->Grid();
  if (grid.RowCount() != size + 1 || !world->view->Ticked(8, size) || world->view->Ticked(8, size - 1)) {
    state.SkipWithError("the page lacks rows or ticks");
  }
}

// The grid filled again from the page's records.
void ListFill(benchmark::State& state) {
  const int size = ListSize(state);
  world->ShowPage(size);
  for (auto _ : state) velquor::EmployeeListBench::Fill(*world->view);
  if (world->view->Grid()->RowCount() != size + 1) state.SkipWithError("the page lacks rows");
}

// The texts of the page of size rows; false, with the run stopped, when they lack the last employee.
bool HasPageTexts(benchmark::State& state, int size) {
  const std::vector<std::string>& texts = world->texts[size];
  if (texts.size() == static_cast<size_t>(size + 1) * world->columns &&
      texts[static_cast<size_t>(size) * world->columns + 1] == "职工E" + std::to_string(100000 + size)) {
    return true;
  }
  state.SkipWithError("the page lacks the last employee");
  return false;
}

// The members a row shows, as the view reads them.
const std::string kShownMembers[] = {"dwbhs", "fullname", "fzid", "xb", "xm", "xzList", "ygdjxh", "zjhm", "zjlx"};

// The answer's shown members read by name, and the same texts with their check boxes written.
void ListAnswerRead(benchmark::State& state) {
  const int size = ListSize(state);
  if (!HasPageTexts(state, size)) return;
  const nlohmann::json& answer = world->answers[size];
  const auto read = [&answer](std::vector<std::string>& texts) { ReadMemberTexts(answer, kShownMembers, texts); };
  ReadAnswerAndWriteTextsEachIteration(state, read, world->texts[size], world->columns, true);
}

// The same texts, and a check box in each data row as the list has.
void ListSameTexts(benchmark::State& state) {
  const int size = ListSize(state);
  if (HasPageTexts(state, size)) WriteTextsEachIteration(state, world->texts[size], world->columns, true);
}

BENCHMARK(ListPage)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(ListFill)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(ListAnswerRead)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(ListSameTexts)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new EmployeeListWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "employee list page / answer read and texts written", "ListPage", "ListAnswerRead", 3);
  PrintRatiosPerSize(reporter, "employee list page / same texts written", "ListPage", "ListSameTexts", kNoTarget);
  PrintRatiosPerSize(reporter, "employee list fill from records / same texts written", "ListFill", "ListSameTexts", 3);
  return RatioExitCode();
}
