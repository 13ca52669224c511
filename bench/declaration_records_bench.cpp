// The declaration records view, a paged records list, on both sides' CPU time in the same run: a page of
// 1,000, 10,000 and 100,000 stored declarations (the manager's hand-over, newest first, tax-office names,
// amounts and the actions by state) against writing the same 16 texts per row into a plain grid in one
// update. As the manager hands the page over as JSON, the page is held to at most 3 times the least work
// any view of that answer does: a plain copy of the same JSON, each row's shown members read from it by
// name, and the texts written (the page against the texts alone is printed for information, and so is the
// page against the least work that shows it: the answer read once as handed over, no copy). The manager
// stand-in's hand-over alone (the records of the page's ids) is printed beside it and held to a target of
// its own against the plain copy: the user waits for it too. Its call journal keeps no calls, as in a
// session at the window.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_fpsb.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "host/scripted/scripted_payment_mgr.h"
#include "list_sizes.h"
#include "plain_answer_read.h"
#include "plain_grid_texts.h"
#include "ratio_reporter.h"
#include "vcl/controls/find_control.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/internal_view_center.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/hdsbsbjl/hdsbsbjl_view.h"

namespace {

constexpr double kWarmUpSeconds = 0.3;

// Stored declarations of two tax offices in every state, spread over a year, in no date order.
nlohmann::json BenchRecords(int count) {
  nlohmann::json records = nlohmann::json::array();
  const char* offices[] = {"14403050000", "14403040000"};
  for (int i = 0; i < count; ++i) {
    const int day = (i * 37) % 365;
    const std::string month = std::to_string(day / 31 + 1);
    const std::string date = std::string("2026-") + (month.size() < 2 ? "0" : "") + month + "-" +
                             std::to_string(10 + day % 18) + " 09:" + std::to_string(10 + i % 50) + ":00";
    records.push_back({{"ID", i + 1}, {"sbsj", date}, {"sbms", i % 2}, {"sbzt", i % 4}, {"jkzt", i % 3},
                       {"dzzt", i % 2}, {"yjfehj", 1234.5 + i}, {"djfe_hj", i % 5 == 0 ? 10.0 : 0.0},
                       {"sjfe_hj", 1234.5 + i}, {"ybtfe_hj", 1224.5 + i}, {"swjgdm", offices[i % 2]},
                       {"sjly", "01"}, {"yzpzxh", "YZ" + std::to_string(i + 1)}, {"bz", i % 7 == 0 ? "补报" : ""},
                       {"sbjgxxxx", ""}});
  }
  return records;
}

// The ids the manager lists for a page of count records.
std::vector<std::string> RecordIds(int count) {
  std::vector<std::string> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(std::to_string(i));
  return ids;
}

// The view opened by its menu code with a page as large as the records, after its first load, and the
// texts of its page at every size.
struct DeclarationRecordsWorld {
  DeclarationRecordsWorld() {
    for (const char* code : velquor::kSbjlMenuCodes) {
      velquor::RegisterViewClass(&velquor::TFrmHdsbsbjl::StaticClass(), velquor::ViewId(code));
    }
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IHdsbMgr::IID, manager.Get());
    services.library->Register(host::IPaymentMgr::IID, payments.Get());
    services.library->Register(host::IFpsbIntf::IID, batches.Get());
    company->SetDjxh("10114403000046211548");
    services.host.platform->SetAreaCode("4403");
    differ->values["4403/sfktKkjgCx"] = "Y";
    differ->values["4403/sfktSbzf"] = "Y";
    syspzxx->enabledFunctions.insert("NONFUNCTION003");
    journal->KeepCalls(false);
    Keep(kListSizes[0]);
    const intptr_t handle = InternalViewCenter(nullptr, velquor::kSbjlMenuCodes[0], "");
    view = dynamic_cast<velquor::TFrmHdsbsbjl*>(vcl::FindControl(static_cast<win::HWND>(handle)));
    if (view == nullptr) return;
    view->SetBounds(0, 0, 1392, 700);
    view->FPageSize = kListSizes[0];
    view->Show();
    if (!driver.WaitUntil([this] { return !view->tmrInit->Enabled(); }, 60000)) return;
    for (int size : kListSizes) {
      ShowPage(size);
      texts[size] = GridTexts(*view->Grid());
    }
  }
  ~DeclarationRecordsWorld() {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The manager keeps count records and lists their ids.
  void Keep(int count) {
    records = BenchRecords(count);
    manager->Load({{"QuerySbjlIds", {{"out", {{"ids", RecordIds(count)}}}}},
                   {"LoadSbjlByIds", {{"out", {{"records", records}}}}}},
                  "hdsbMgr");
    kept = count;
  }

  // The first page of size records, shown once; the manager's records changed only when their count does.
  void ShowPage(int size) {
    if (kept != size) Keep(size);
    view->FPageSize = size;
    view->GotoPage(1);
  }

  velquor::testing::ViewServices services;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedPaymentMgr> payments = rtl::MakeCom<host::ScriptedPaymentMgr>(journal);
  rtl::ComPtr<host::ScriptedFpsb> batches = rtl::MakeCom<host::ScriptedFpsb>(journal);
  rtl::ComPtr<velquor::testing::FakeDiffer> differ = rtl::MakeCom<velquor::testing::FakeDiffer>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  velquor::TFrmHdsbsbjl* view = nullptr;
  int kept = 0;
  nlohmann::json records;  // the kept ones
  std::map<int, std::vector<std::string>> texts;
};

// Made by main before the benchmarks run and gone before it returns, while the framework still lives.
DeclarationRecordsWorld* world = nullptr;

bool LacksPage(benchmark::State& state, int size) {
  if (world->texts[size].size() == static_cast<size_t>(size + 1) * velquor::kSbjlColumnCount) return false;
  state.SkipWithError("the first load did not show the whole page");
  return true;
}

// Loads of a page that showed the same size before.
void RecordsPage(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksPage(state, size)) return;
  world->ShowPage(size);
  for (auto _ : state) world->view->GotoPage(1);
  const grid::TAdvStringGrid& grid = *world->view->Grid();
  const size_t lastRow = static_cast<size_t>(size) * velquor::kSbjlColumnCount;
  if (grid.RowCount() != size + 1 || grid.Cells(1, size) != world->texts[size][lastRow + 1]) {
    state.SkipWithError("the page changed its texts");
  }
}

void RecordsHandOver(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->kept != size) world->Keep(size);
  const std::vector<std::string> ids = RecordIds(size);
  for (auto _ : state) {
    nlohmann::json records;
    world->manager->LoadSbjlByIds(ids, records);
    benchmark::DoNotOptimize(records);
  }
}

// The same records copied as plain JSON and freed, as the hand-over makes its answer and the page frees it.
void RecordsPlainCopy(benchmark::State& state) {
  const int size = ListSize(state);
  if (world->kept != size) world->Keep(size);
  for (auto _ : state) {
    nlohmann::json copy = world->records;
    benchmark::DoNotOptimize(copy);
  }
}

// The members a row of the page shows, as the view reads them.
const std::string kShownMembers[] = {"sbsj",    "sbms",    "sbzt",     "jkzt",   "dzzt", "yjfehj", "djfe_hj",
                                     "sjfe_hj", "ybtfe_hj", "swjgdm", "sjly", "yzpzxh", "bz"};

// A plain copy of the page's JSON, as the hand-over makes its answer, read and freed; the texts written.
void RecordsAnswerRead(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksPage(state, size)) return;
  if (world->kept != size) world->Keep(size);
  const auto read = [](std::vector<std::string>& texts) {
    const nlohmann::json copy = world->records;
    ReadMemberTexts(copy, kShownMembers, texts);
  };
  ReadAnswerAndWriteTextsEachIteration(state, read, world->texts[size], velquor::kSbjlColumnCount, false);
}

// The least work that shows the page: the answer's shown members read once, as it is handed over (no copy of
// its tree), and the texts written.
void RecordsLeastWork(benchmark::State& state) {
  const int size = ListSize(state);
  if (LacksPage(state, size)) return;
  if (world->kept != size) world->Keep(size);
  const auto read = [](std::vector<std::string>& texts) { ReadMemberTexts(world->records, kShownMembers, texts); };
  ReadAnswerAndWriteTextsEachIteration(state, read, world->texts[size], velquor::kSbjlColumnCount, false);
}

void RecordsSameTexts(benchmark::State& state) {
  const int size = ListSize(state);
  if (!LacksPage(state, size)) WriteTextsEachIteration(state, world->texts[size], velquor::kSbjlColumnCount, false);
}

BENCHMARK(RecordsPage)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RecordsHandOver)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RecordsPlainCopy)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RecordsAnswerRead)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RecordsLeastWork)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);
BENCHMARK(RecordsSameTexts)->Apply(AtListSizes)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  world = new DeclarationRecordsWorld;
  const bool ran = RunBenchmarks(argc, argv, reporter);
  delete world;
  if (!ran) return 1;
  PrintRatiosPerSize(reporter, "records page / answer read and texts written", "RecordsPage", "RecordsAnswerRead",
                     3);
  PrintRatiosPerSize(reporter, "records page / least work (answer read once, texts written)", "RecordsPage",
                     "RecordsLeastWork", kNoTarget);
  PrintRatiosPerSize(reporter, "records page / same texts written", "RecordsPage", "RecordsSameTexts", kNoTarget);
  PrintRatiosPerSize(reporter, "manager hand-over / plain JSON copy of the page", "RecordsHandOver",
                     "RecordsPlainCopy", kHandOverTarget);
  PrintRatiosPerSize(reporter, "plain JSON copy of the page / same texts written", "RecordsPlainCopy",
                     "RecordsSameTexts", kNoTarget);
  return RatioExitCode();
}
