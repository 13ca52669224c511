// The employees' contribution-wage query: the fee-share switch's two columns, the wage text, the validity
// check, the conditions fixed at a search for paging, the reminder bar after the configured minutes, and
// the export of every counted record in pages of 200000 with nothing personal in the log, and the export's
// file: private, and never put in the place of a file that appeared while it was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_employee_fee_queries.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/query/fee_query_accessors.h"
#include "velquor/query/tests/independent_sheet_reader.h"
#include "velquor/query/ygjsgz/ygjsgz_view.h"
#include "velquor/widgets/pop_group_tree.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives the contribution-wage view against scripted services and checks its grid, the queries it
// sends, its messages, its log and its exported workbook. The fixture registers the fakes before a
// view is made; Open then creates the view and waits for a counting query. Tests set system
// parameters and wage records before Open, act on the controls, and read the recorded calls back
// through Calls. The clock is virtual and shared with the services, which the reminder test relies
// on.
json YgjsgzWageRecord(int n, const std::string& jfgz = "5000") {
  // The number goes into the name, certificate number, level text and employee number, so a row in
  // the grid or workbook can be traced to its record.
  const std::string number = std::to_string(n);
  return {{"xm", "职工" + number}, {"zjlx", "01"},         {"zjhm", "4403011990" + number}, {"fzid", -1},
          {"xzlx_dm", "110"},      {"jfgz", jfgz},         {"dwdcmc", "单位档次" + number},  {"grdcmc", "个人档次"},
          {"yxqq", "2024-01"},     {"yxqz", "2024-12"},    {"ygsbbm", "P" + number},        {"dwsbbm", "DW001"},
          {"sbjbjgdm", "14403050000"}};
}

// Runs a step before each wage query, as another program would that writes files meanwhile.
class InterleavedFeeQueries : public host::ScriptedEmployeeFeeQueries {
public:
  using host::ScriptedEmployeeFeeQueries::ScriptedEmployeeFeeQueries;
  bool QueryJfgzxx(json& records, std::string& error, int32_t page, int32_t pageSize,
                   const host::JfgzCondition& condition) override {
    // Calling an empty std::function throws, and most tests set no step.
    if (meanwhile) meanwhile();
    return host::ScriptedEmployeeFeeQueries::QueryJfgzxx(records, error, page, pageSize, condition);
  }
  std::function<void()> meanwhile;
};

// The clock goes first, so that the services and views made after it run on it.
struct YgjsgzClock {
  // The fraction is part of a day: 0.4 of 24 hours is 9:36 in the morning.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  // Declared after the clock it refers to, so it is destroyed before it.
  rtl::ScopedClock scopedClock{clock};
};

// Bases are built from left to right and destroyed in reverse, so the scoped clock is in place
// before EmployeeViewWorld is built and until it is gone; changing their order would break that.
class YgjsgzViewTest : public ::testing::Test, public YgjsgzClock, public testing::EmployeeViewWorld {
protected:
  YgjsgzViewTest() {
    RegisterViewClass(&TfrmYgjsgzcxView::StaticClass(), ViewId(kYgjsgzMenuCode));
    // The view reaches its services through the library by interface id, so the fakes have to be
    // registered before Open creates a view.
    services.library->Register(host::IEmployeeFeeQueries::IID, queries.Get());
    services.library->Register(common::IGroupService::IID, groups.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
  }
  ~YgjsgzViewTest() override {
    // The view goes first, while the services it works with are still there; the accessors and the
    // host protocol are released after it.
    if (view != nullptr) view->Free();
    common::ReleaseServiceAccessors();
    common::FinalizeHostProtocol();
  }

  // Opens the view and lets its first search run.
  void Open() {
    if (view != nullptr) view->Free();
    // Cleared before the next view is made: if MenuView threw, the destructor would otherwise free
    // the old view a second time.
    view = nullptr;
    view = testing::MenuView<TfrmYgjsgzcxView>(kYgjsgzMenuCode);
    // A failing ASSERT leaves only Open, not the test that called it.
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    // Has to be set before Show, since the dialog it answers comes up while the view is starting.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the data update closes by itself
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !Calls("CountJfgzxx").empty(); }, 5000));
  }
  // The arguments of the calls in the order they were made, so back() is the latest query.
  std::vector<json> Calls(const std::string& operation) const {
    std::vector<json> calls;
    for (const auto& call : journal->CallsOf("IEmployeeFeeQueries." + operation)) calls.push_back(call.arguments);
    return calls;
  }
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < view->Grid()->ColCount(); ++col) cells.push_back(view->Grid()->Cells(col, row));
    return cells;
  }
  std::string Scratch(const std::string& name) const { return services.folder.Path() + "/" + name; }
  // Left out of the fixture on purpose: the large export test first needs an export that finds no
  // template.
  void InstallExportTemplate() const {
    const fs::path folder = services.folder.Path() + "/M7/Templates/Export";
    fs::create_directories(folder);
    fs::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx", folder / "通用导出模板.xlsx");
  }
  // The log file is chosen by date, so it is asked for with the same virtual clock that the
  // services use.
  std::string Logged() const {
    return rtl::testing::ReadBytes(services.library->Log().LogFileFor(rtl::Now()));
  }

  // Built on the journal of EmployeeViewWorld, which exists by now because bases are built before
  // members. Calls reads that journal.
  rtl::ComPtr<InterleavedFeeQueries> queries = rtl::MakeCom<InterleavedFeeQueries>(journal);
  rtl::ComPtr<testing::MemoryGroupService> groups = rtl::MakeCom<testing::MemoryGroupService>();
  vcl::driver::TFileDialogAnswers files;
  TfrmYgjsgzcxView* view = nullptr;
};

TEST_F(YgjsgzViewTest, TheFeeShareSwitchAddsTwoColumnsAndMovesTheLaterOnesTwoPlaces) {
  const int sales = groups->Seed("销售部");
  queries->Wages() = json::array({YgjsgzWageRecord(1, "5000"), YgjsgzWageRecord(2, "abc")});
  queries->Wages()[0]["fzid"] = sales;
  queries->Wages()[1]["fzid"] = groups->Seed("华南区", sales);
  // Only a capital "Y" turns the switch on; "y" and an empty value keep the 12 columns. The two
  // extra columns are 7 and 8, so the start of validity moves from 7 to 9.
  const std::vector<std::tuple<std::string, int, int>> cases = {{"Y", 14, 9}, {"", 12, 7}, {"y", 12, 7}};
  for (const auto& [switchValue, columns, validFrom] : cases) {
    syspzxx->xtcs["ENABLE_JFGZ_FEXD"] = switchValue;
    Open();
    ASSERT_EQ(view->Grid()->ColCount(), columns) << switchValue;
    EXPECT_EQ(view->Grid()->Cells(validFrom, 0), "有效期起");
    EXPECT_EQ(view->Grid()->Cells(validFrom, 1), "2024-01");
    EXPECT_EQ(view->Grid()->Cells(columns - 1, 0), "社保经办机构");
    // The wage stands before the inserted columns and keeps its place. A text that is no number,
    // such as "abc", is shown as it is.
    EXPECT_EQ(view->Grid()->Cells(6, 1), "5,000.00");
    EXPECT_EQ(view->Grid()->Cells(6, 2), "abc");
    EXPECT_EQ(view->Grid()->Cells(4, 1), "销售部");
    EXPECT_EQ(view->Grid()->Cells(4, 2), "销售部-华南区");  // a sub-group by its path
    EXPECT_EQ(view->Grid()->Cells(0, 2), "2");
    EXPECT_EQ(view->lblPageRecCount->Caption(), "共2条记录");
    EXPECT_TRUE(view->btnExport->Enabled());
  }
  // The loop ended with the switch off, so the view is opened once more with it on to read the two
  // share columns.
  syspzxx->xtcs["ENABLE_JFGZ_FEXD"] = "Y";
  Open();
  EXPECT_EQ(Row(1).at(7), "单位档次1");
  EXPECT_EQ(Row(1).at(8), "个人档次");
  vcl::RenderToPng(*view, M7_BIN_DIR "/ygjsgz.png");
}

TEST_F(YgjsgzViewTest, TheValidityIsCheckedAndTheConditionsStayFixedForPaging) {
  json wages = json::array();
  // 60 records are more than one page of 50.
  for (int n = 1; n <= 60; ++n) wages.push_back(YgjsgzWageRecord(n));
  queries->Wages() = wages;
  Open();
  // Page and page size come first, then the conditions; without any, the texts are empty and the
  // group at index 7 is -1.
  EXPECT_EQ(Calls("CountJfgzxx").back(), json({0, 50, "", "", "", "", "", -1, "", ""}));
  // An empty text ranks before any month: a start without an end is refused, an end without a
  // start is accepted.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"2023-05", "2023-03", false}, {"2023-05", "", false}, {"", "", true}, {"2023-03", "2023-05", true},
      {"", "2023-05", true}};
  for (const auto& [start, end, accepted] : cases) {
    const size_t counted = Calls("CountJfgzxx").size();
    view->dtSsqq->SetText(start);
    view->dtYxqz->SetText(end);
    view->btnSearchClick(nullptr);
    EXPECT_EQ(services.TakeMessages(),
              accepted ? std::vector<std::string>{} : std::vector<std::string>{"有效期起不能大于有效期止。"})
        << start << ".." << end;
    // A refused search must not reach the service, so the number of counting calls grows only for
    // accepted conditions.
    EXPECT_EQ(Calls("CountJfgzxx").size(), counted + (accepted ? 1 : 0));
  }
  // The last case left an end month in the box, which would narrow the next search.
  view->dtSsqq->SetText("");
  view->dtYxqz->SetText("");
  view->edtXm->SetText(" 职工1 ");
  view->btnSearchClick(nullptr);
  // The name matches in part and without the surrounding blanks: of 1 to 60, 职工1 is found in 1 and
  // in 10 to 19, which makes 11.
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共11条记录");
  view->edtXm->SetText("职工2");
  view->GotoPage(1);
  // The box says 职工2 by now, but no search was made since, so paging still asks for 职工1.
  EXPECT_EQ(Calls("QueryJfgzxx").back(), json({1, 50, "", "", "职工1", "", "", -1, "", ""}));
  // 11 records and the heading row.
  EXPECT_EQ(view->Grid()->RowCount(), 12);
  view->btnResetClick(nullptr);
  EXPECT_EQ(view->edtXm->Text(), "");
  EXPECT_EQ(view->dtSsqq->Text(), "");
  EXPECT_EQ(view->dtYxqz->Text(), "");
}

TEST_F(YgjsgzViewTest, TheGroupConditionIsThePickedGroupAndNoneAfterTheNoneEntry) {
  // The group is seeded before Open so that the tree can offer it.
  const int sales = groups->Seed("销售部");
  queries->Wages() = json::array({YgjsgzWageRecord(1)});
  Open();
  ASSERT_NE(view->GroupTree(), nullptr);
  // The place of the group id in the recorded arguments, after page, page size and five text
  // conditions.
  constexpr size_t kGroupArgument = 7;
  driver.Pick(*view->GroupTree(), "销售部");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("CountJfgzxx").back()[kGroupArgument], sales);
  driver.Pick(*view->GroupTree(), "请选择");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("CountJfgzxx").back()[kGroupArgument], -1);
}

TEST_F(YgjsgzViewTest, TheReminderBarShowsAfterTheConfiguredMinutes) {
  // A setting that is no number and a missing one both give 30 minutes.
  const std::vector<std::tuple<std::string, uint32_t>> cases = {{"2", 2}, {"abc", 30}, {"", 30}};
  for (const auto& [setting, minutes] : cases) {
    // The empty case stands for a parameter that does not exist, so the key is removed instead of
    // being set to empty text.
    if (setting.empty())
      syspzxx->xtcs.erase("YGCBDJXX_UPDATE_REMIND_MINUTES");
    else
      syspzxx->xtcs["YGCBDJXX_UPDATE_REMIND_MINUTES"] = setting;
    Open();
    EXPECT_EQ(view->RemindTimer()->Interval(), minutes * 60000u) << setting;
    EXPECT_TRUE(view->RemindTimer()->Enabled());
  }
  syspzxx->xtcs["YGCBDJXX_UPDATE_REMIND_MINUTES"] = "2";
  Open();
  EXPECT_FALSE(view->pnlHint->Visible());
  // The condition is never true, so this just lets 110 seconds pass. The bar is due after 2
  // minutes, or 120 seconds, and the next wait covers up to 130, so the two waits enclose that
  // moment.
  driver.WaitUntil([] { return false; }, 110000);
  EXPECT_FALSE(view->pnlHint->Visible());
  ASSERT_TRUE(driver.WaitUntil([&] { return view->pnlHint->Visible(); }, 20000));
  EXPECT_LT(view->pnlHint->Top(), view->pnlHead->Top());
  vcl::RenderToPng(*view, M7_BIN_DIR "/ygjsgz_hint.png");
}

TEST_F(YgjsgzViewTest, The250000MatchesAreExportedInTwoRequestsAndTheLogHoldsNothingPersonal) {
  json wages = json::array();
  for (int n = 1; n <= 250000; ++n) {
    // Only the members the checks need: name, certificate number and wage.
    wages.push_back({{"xm", "职工" + std::to_string(n)}, {"zjhm", "11010119900307" + std::to_string(n)}, {"jfgz", "5000"}});
  }
  queries->Wages() = std::move(wages);
  Open();
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共250000条记录");
  const std::string file = Scratch("工资.xlsx");
  // Without the workbook the failure only reaches the log.
  files.Choose(file);
  view->btnExportClick(nullptr);
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_FALSE(fs::exists(file));
  InstallExportTemplate();
  files.Choose(file);
  view->btnExportClick(nullptr);
  EXPECT_EQ(files.Asked().back().fileName, "职工缴费工资信息.xlsx");
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  const std::vector<json> queried = Calls("QueryJfgzxx");
  // The first query is the page loaded by Open, the other two are the second export's: 200000
  // records and then the remaining 50000. The export without a template therefore sent none.
  ASSERT_EQ(queried.size(), 3u);
  EXPECT_EQ(queried[1][0], 1);
  EXPECT_EQ(queried[1][1], 200000);
  EXPECT_EQ(queried[2][0], 2);
  const std::vector<std::string> rows = testing::IndependentSheetRows(file);
  // One heading row and 250000 records.
  ASSERT_EQ(rows.size(), 250001u);
  // The 12 grid columns without the row number; the fee-share switch is not set here, so its two
  // columns are missing.
  EXPECT_EQ(rows[0], "姓名|证件类型|证件号码|分组|险种类型|缴费工资（元）|有效期起|有效期止|人员编号|单位编号|社保经办机构");
  EXPECT_EQ(rows[1].substr(0, rows[1].find('|')), "职工1");
  EXPECT_EQ(rows[250000].substr(0, rows[250000].find('|')), "职工250000");

  // The workbook exists now, so choosing the same name again is answered with a message to the
  // user, unlike a file that appears during the export, which is only logged.
  files.Choose(file);
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"[" + file + "]已经存在，请选择其他文件名。"});
  const std::string logged = Logged();
  // These two entries prove that the right log was read; on an empty text the two checks for
  // personal data would pass without meaning anything.
  EXPECT_NE(logged.find("行加载列表用时："), std::string::npos);
  EXPECT_NE(logged.find("[TfrmYgjsgzcxView.btnExportClick]"), std::string::npos);
  EXPECT_EQ(logged.find("职工1"), std::string::npos);
  EXPECT_EQ(logged.find("11010119900307"), std::string::npos);
}

TEST_F(YgjsgzViewTest, AFileThatAppearsDuringTheExportIsKeptAndAFreshOneIsPrivate) {
  queries->Wages() = json::array({YgjsgzWageRecord(1), YgjsgzWageRecord(2)});
  Open();
  InstallExportTemplate();
  const std::string taken = Scratch("工资.xlsx");
  // Set after Open, because loading the first page runs a wage query too and would create the file
  // before the export starts. It writes only while the file is missing, so later queries leave it
  // alone.
  queries->meanwhile = [&] {
    if (!fs::exists(taken)) rtl::testing::WriteBytes(taken, "another program's file");
  };
  files.Choose(taken);
  view->btnExportClick(nullptr);
  EXPECT_TRUE(services.TakeMessages().empty());
  EXPECT_EQ(rtl::testing::ReadBytes(taken), "another program's file");
  EXPECT_NE(Logged().find("[TfrmYgjsgzcxView.btnExportClick]" + taken + "已经存在"), std::string::npos);
  // Nothing of the abandoned workbook stays beside it.
  std::vector<std::string> beside;
  // The iterator does not descend into folders, so the installed template is not listed.
  for (const auto& entry : fs::directory_iterator(services.folder.Path())) {
    if (entry.is_regular_file()) beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, std::vector<std::string>{"工资.xlsx"});

  // Cleared so that the second export runs undisturbed.
  queries->meanwhile = nullptr;
  const std::string fresh = Scratch("工资2.xlsx");
  files.Choose(fresh);
  view->btnExportClick(nullptr);
  EXPECT_EQ(services.TakeMessages(), std::vector<std::string>{"导出成功。"});
  // The mask keeps the read, write and execute bits of owner, group and others; exactly owner read
  // and write may remain, which is mode 0600.
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::string> rows = testing::IndependentSheetRows(fresh);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].substr(0, rows[2].find('|')), "职工2");
}

}  // namespace
}  // namespace velquor
