// The payable, arrived, acceptance and wage views end to end: each view compiled into this program as the
// business plug-in has it, the fee components' stand-ins filed by the host from the fee views' demo
// scenario, the system parameters fetched by Carravel's configuration service and the payment notices
// sealed by its seal service, both posting to the gateway simulator in this process, on the virtual clock.
// What the views do with odd input is shown by their own tests; here the parts the host and the gateway
// bring in: the installed templates, the gateway's seals and switches, the host's day log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_components.h"
#include "in_process_host.h"
#include "rtl/clock.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/query/dzxx/dzxx_view.h"
#include "velquor/query/jfdj_jsqk/jfdj_jsqk_view.h"
#include "velquor/query/tests/independent_sheet_reader.h"
#include "velquor/query/ygjsgz/ygjsgz_view.h"
#include "velquor/query/yjxx/yjxx_view.h"
#include "win/shell.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

constexpr char kFeeViewsDemo[] = M7_SOURCE_DIR "/resources/scenarios/fee_views_demo.json";
constexpr char kFeeViewsGateway[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kFeeViewsSealIdTask[] = "dkdj/dzqz/qzpzcx";  // "0119"
constexpr char kFeeViewsSealTask[] = "dkdj/dzqz/dzjkgz";    // "0079"
constexpr char kFeeViewsConfigTask[] = "dkdj/xtgl/xtpzxxcx";
// The demo company's registered unit at its agency.
constexpr char kFeeViewsUnit[] = "44030012345";
constexpr char kFeeViewsAgency[] = "440305000";
constexpr char kFeeViewsCompany[] = "深圳市南山区云帆科技有限公司";
constexpr char kFeeViewsTaxpayerId[] = "91440300MA5FXK7Q2B";

// One payable record of December 2026 that the HR side assessed, due to the office's tax office.
json FeeViewsNoticeRecord(const std::string& office, const std::string& jfje) {
  // Office and amount are the variable parts. The serial in sbwylsh is built from the office, so
  // two records of one office carry the same one: "14403050000" gives "SB14403050000" both times.
  // zjtzlsh is the text "null", not a JSON null.
  return {{"hdscrq", "2026-12-02"}, {"sjclzt", "02"},          {"sjly", "02"},          {"jfrs", "3"},
          {"jfgzze", "15000.5"},    {"jfjs", "15000.5"},        {"jfbl", "0.16"},         {"jfje", jfje},
          {"fkssqq", "2026-12-01"}, {"fkssqz", "2026-12-31"},   {"zsxmDm", "10201"},      {"zspmDm", "102010001"},
          {"zszmDm", ""},           {"sbjbjgDm", kFeeViewsAgency}, {"dwsbbm", kFeeViewsUnit}, {"zgswjgDm", office},
          {"zjtzlsh", "null"},      {"sbwylsh", "SB" + office}};
}

// One arrived fee of the registered unit, under the e-ticket, of the month ("yyyy-mm").
json FeeViewsArrivedFee(const std::string& dzsphm, const std::string& month) {
  // The period ends on day 28 so that the date exists in whatever month is given. The voucher and
  // serial numbers are built from the e-ticket, so records with different tickets stay distinct.
  return {{"dzsphm", dzsphm},         {"dzbjdm", "1"},           {"dwsbbm", kFeeViewsUnit},
          {"sbjbjgDm", kFeeViewsAgency}, {"zsxmDm", "10201"},       {"zspmDm", "102010001"},
          {"zszmDm", ""},             {"fkssqq", month + "-01"},  {"fkssqz", month + "-28"},
          {"jfrs", "2"},              {"jfgzze", "10000"},       {"jfjsze", "10000"},
          {"jfbl", "0.16"},           {"sjje", "1600.00"},       {"jflx", ""},
          {"sjrq", month + "-18"},    {"rkrq", month + "-20"},   {"yzpzxh", "Y" + dzsphm},
          {"zjtzlsh", "ZJ" + dzsphm}, {"dwzjmxlsh", "MX" + dzsphm}};
}

// One host with its gateway simulator serves the whole suite, so state outlives a test unless
// SetUp or TearDown puts it back. A test first files records or parameters, then opens its view,
// and reads the result from the shown texts, the components' call journal, the gateway's posts and
// the recorded file openings.
class FeeViewsTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kFeeViewsDemo,
               .gatewayScenario = kFeeViewsGateway,
               .plugins = {"libcarravel.so"},
               .differs = {}});
    // The identity is set once for the suite. The log checks search for this company name and
    // taxpayer number, so they mean something because the plug-in really has these values to work
    // with.
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg(kFeeViewsAgency);
    common::GetIKjywrInfo()->SetKjywrbm(kFeeViewsTaxpayerId);
    common::GetIKjywrInfo()->SetKjywrmc(kFeeViewsCompany);
  }
  void SetUp() override {
    // A fatal check: without the switched plug-in the tests would run against nothing useful, so
    // the statuses are printed and the test ends here.
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host::ScriptedComponents& components = host_->Application().Services().components;
    // Tests overwrite Records() and Wages() in components that the suite shares, so the demo's
    // data is loaded again before each one.
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(kFeeViewsDemo)));
    // The tests compare exact call counts, which must start from zero.
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    // The gateway's list of posts keeps growing over the suite. Its length is remembered here, and
    // SealTasks reads from that position on.
    posted_ = host_->Gateway().Posts().size();
    // Files are recorded with their virtual time instead of being opened, and true reports success
    // to the caller. The lambda holds this fixture's pointer, so TearDown must remove it before
    // the fixture goes.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened_.emplace_back(request.target, rtl::Now());
      return true;
    });
  }
  void TearDown() override {
    // view_ is null when SetUp failed or the test ended before opening a view.
    if (view_ != nullptr) view_->Free();
    win::SetShellOpener(nullptr);
    // The area 31 tests change the code on the shared platform service; the next test expects 4403
    // again.
    host_->Application().Services().platform->SetAreaCode("4403");
  }

  // The view gets no owner, so view_ is what frees it in TearDown. It holds one view: a second
  // call in the same test would overwrite the pointer to the first.
  template <typename View>
  View* Open(const std::string& params = "") {
    auto* view = vcl::Create<View>(nullptr, params);
    view_ = view;
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    return view;
  }
  // The system parameters the configuration service fetches from the gateway.
  static void ConfigureFromGateway(const json& parameters) {
    gateway::ScriptStep configuration;
    // The answer's data is itself JSON text, hence the dump() of the inner object instead of a
    // nested value.
    configuration.answer.data = json({{"menuLb", json::array()}, {"JS_XTCS", parameters}}).dump();
    configuration.answer.errorCode = "null";
    // The answer has to be scripted before the fetch below, which posts to the gateway. Tests call
    // this helper before Open so that the view starts with these parameters.
    host_->Gateway().Script(kFeeViewsConfigTask, {configuration});
    // A fatal failure here leaves this helper but not the calling test, which goes on.
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }
  // The HR variant of the payable fees over the records, their notices downloaded under the base name
  // with the reader hint answered.
  velquor::TFrmSbfYjxxcx* DownloadNotices(const json& records, const std::string& base) {
    // The records go in before the view opens, because the view already loads once by itself.
    host_->Application().Services().components.feeInfoQuery->Records() = records;
    auto* view = Open<velquor::TFrmSbfYjxxcx>("funccode=m7300-01-06-09-01;");
    EXPECT_TRUE(view->HrAssessed());
    // The condition never holds, so this lets the full 500 ms of virtual time pass.
    driver_.WaitUntil([] { return false; }, 500);  // the first load
    // December 2026 is the period of the records from FeeViewsNoticeRecord; the check below
    // expects one shown row for each of them.
    view->dtSsqq->SetText("2026-12");
    view->dtSsqz->SetText("2026-12");
    view->btnSearchClick(nullptr);
    EXPECT_EQ(view->Shown().size(), records.size()) << Shown();
    // Messages from loading and searching are dropped, so ShownTexts afterwards holds what the
    // download showed.
    host_->Application().Services().ui->ClearJournal();
    // The file name and the click on the hint's button are both prepared before the export starts,
    // since a modal form holds up the export call until it is answered.
    files_.Choose(base);
    driver_.OnNextModal([&](vcl::TCustomForm& form) { driver_.Click(form, "pnlBackground.pnl_Bottom.btnOk"); });
    view->btnExportShbxfjntzsClick(nullptr);
    return view;
  }
  // The seal tasks posted since the test began, in order.
  std::vector<std::string> SealTasks() const {
    // Posts to other tasks are skipped, so the result shows how the number query and the sealing
    // alternate, whatever else was posted in between.
    std::vector<std::string> order;
    const auto posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      for (const char* task : {kFeeViewsSealIdTask, kFeeViewsSealTask}) {
        if (posts[i].path == gateway::RoutePath(task)) order.push_back(task);
      }
    }
    return order;
  }
  // Gives the argument list of each journalled call to the operation, so the size of the result is
  // the number of calls since SetUp cleared the journal.
  std::vector<json> Calls(const std::string& operation) const {
    std::vector<json> calls;
    for (const auto& call : host_->Application().Services().components.journal->CallsOf(operation)) {
      calls.push_back(call.arguments);
    }
    return calls;
  }
  // Joins the shown texts, one to a line, for failure messages.
  std::string Shown() const {
    std::string text;
    for (const std::string& shown : ShownTexts()) text += shown + "\n";
    return text;
  }
  // Row 0 holds the headings, so the cells are taken from row 1.
  static std::vector<std::string> Column(grid::TAdvStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
    return cells;
  }

  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers files_;
  vcl::TForm* view_ = nullptr;
  // Each opened file with its time from rtl::Now(), a count of days with the time as a fraction.
  std::vector<std::pair<std::string, double>> opened_;
  size_t posted_ = 0;
};

// Three records for two offices make two notices: 100.5 and 200 of office 14403050000 add up to
// 300.50, and 14403040000 has 20.00 alone. The office met first in the records comes first.
TEST_F(FeeViewsTest, InArea31EachOfficesNoticeIsSealedByTheGatewayAndOpensFiveSecondsAfterThePrevious) {
  host_->Application().Services().platform->SetAreaCode("31");
  DownloadNotices(json::array({FeeViewsNoticeRecord("14403050000", "100.5"), FeeViewsNoticeRecord("14403040000", "20"),
                               FeeViewsNoticeRecord("14403050000", "200")}),
                  folder_.File("X.pdf"));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"下载成功！"});
  // Each notice takes two posts, the seal's number and then the sealing, and the first notice is
  // finished before the second begins.
  EXPECT_EQ(SealTasks(), (std::vector<std::string>{kFeeViewsSealIdTask, kFeeViewsSealTask, kFeeViewsSealIdTask,
                                                   kFeeViewsSealTask}));
  ASSERT_EQ(opened_.size(), 2u) << Shown();
  // The difference in days times 86400000 gives milliseconds. The bound is 4999 rather than 5000
  // because day fractions are rounded.
  EXPECT_GE((opened_[1].second - opened_[0].second) * 86400000.0, 4999.0);
  for (const auto& [file, at] : opened_) {
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(folder_.File("X.pdf")).parent_path());
    // rfind with position 0 tests for a prefix: the base name X.pdf gives files named X_ and
    // something more.
    EXPECT_EQ(fs::path(file).filename().string().rfind("X_", 0), 0u) << file;
    // The notices carry company data, so the file must be readable and writable by its owner and
    // by nobody else.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(velquor::testing::PdfImageCount(file), 1) << "the gateway's seal picture on " << file;
  }
  const std::string first = velquor::testing::PdfText(opened_[0].first);
  EXPECT_THAT(first, HasSubstr("金额合计（小写）：￥300.50"));
  EXPECT_THAT(first, HasSubstr("金额合计（大写）：" + common::TCommonUtils::AmountToCapital(300.5)));
  EXPECT_THAT(velquor::testing::PdfText(opened_[1].first), HasSubstr("金额合计（小写）：￥20.00"));
  m7test::ExpectNotIn(host_->LogText(), {kFeeViewsCompany, kFeeViewsTaxpayerId}, "log");
}

TEST_F(FeeViewsTest, InArea31TheThirdOfFiveSealsRefusedStopsTheRunAfterTwoNotices) {
  host_->Application().Services().platform->SetAreaCode("31");
  // The demo's sealing step twice, then a refusal that every later sealing would get too.
  json gatewayScenario = rtl::ParseJson(m7test::ReadText(kFeeViewsGateway))["gateway"];
  // The first step of the demo's own sealing script is reused, so the two good seals are answered
  // as in the demo.
  const json sealed = gatewayScenario["tasks"][kFeeViewsSealTask][0];
  const json refused = {{"answer", {{"type", "ERROR"}, {"errorCode", "E5001"}, {"errorMessage", "签章服务暂停"}}}};
  gatewayScenario["tasks"] = {{kFeeViewsSealTask, json::array({sealed, sealed, refused})}};
  gateway::LoadGatewayScenario(gatewayScenario.dump(), host_->Gateway());
  json records = json::array();
  for (const char* office : {"14403000000", "14403040000", "14403030000", "14403050000", "14403060000"}) {
    records.push_back(FeeViewsNoticeRecord(office, "10"));
  }
  DownloadNotices(records, folder_.File("Z.pdf"));
  ASSERT_EQ(ShownTexts().size(), 1u) << Shown();
  // The three failures are the refused third notice and the two that were never tried. The
  // comparison stops before the reason, whose wording is not fixed here.
  EXPECT_EQ(ShownTexts()[0].rfind("总5份通知书，成功2份，失败3份，失败原因：", 0), 0u) << ShownTexts()[0];
  // Three pairs of posts, not five: after the refusal nothing more is asked of the gateway.
  EXPECT_EQ(SealTasks(), (std::vector<std::string>{kFeeViewsSealIdTask, kFeeViewsSealTask, kFeeViewsSealIdTask,
                                                   kFeeViewsSealTask, kFeeViewsSealIdTask, kFeeViewsSealTask}));
  ASSERT_EQ(opened_.size(), 2u);
  for (const auto& [file, at] : opened_) EXPECT_EQ(velquor::testing::PdfImageCount(file), 1) << file;
}

TEST_F(FeeViewsTest, ArrivedFeesOfAnUnchangedSpanAreQueriedOnceAndListedNewestMonthFirst) {
  // The months are filed as 01, 03, 02, so neither the filed order nor its reverse would pass for
  // newest first.
  host_->Application().Services().components.arrivedFees->Records() = json::array(
      {FeeViewsArrivedFee("T1", "2024-01"), FeeViewsArrivedFee("T2", "2024-03"), FeeViewsArrivedFee("T3", "2024-02")});
  auto* view = Open<velquor::TFrmSbfDzxxCx>();
  // The first load must have made its query before the search, or the count of two below would not
  // tell them apart.
  ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IArrivedFeeQuery.QueryDzxx").empty(); }, 5000));
  view->dtSsqq->SetText("2024-01");
  view->dtSsqz->SetText("2024-03");
  view->btnSearchClick(nullptr);
  // The second click has the same span and must not add a third query.
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Column(*view->Grid(), 1), (std::vector<std::string>{"T2", "T3", "T1"}));
  // The serial numbers follow the sorted rows, not the order in which the records were filed.
  EXPECT_EQ(Column(*view->Grid(), 0), (std::vector<std::string>{"1", "2", "3"}));
  const std::vector<json> queries = Calls("IArrivedFeeQuery.QueryDzxx");
  ASSERT_EQ(queries.size(), 2u);  // the first load's and the search's
  EXPECT_EQ(queries[1], json({"2024-01", "2024-03", 0, 0, 0, 0}));
  EXPECT_TRUE(ShownTexts().empty()) << Shown();
}

TEST_F(FeeViewsTest, TheDemosAcceptanceRecordsArePagedForwardOnceAndPagedBackWithoutACall) {
  const json acceptance = host_->Application().Services().components.employeeFeeQueries->Acceptance();
  // With 100 records to a page, 230 make three pages starting at 1, 101 and 201, the last holding
  // 30. The serials and page numbers below rest on this count.
  ASSERT_EQ(acceptance.size(), 230u);
  auto* view = Open<velquor::TfrmZgjfdjxxjsqkCx>();
  // More than one row means that data stands below the heading row.
  ASSERT_TRUE(driver_.WaitUntil([&] { return view->Grid()->RowCount() > 1; }, 5000)) << Shown();
  // Forward to the end and one more: the fourth fetch finds nothing.
  for (int page = 0; page < 3; ++page) view->imgPageNextClick(nullptr);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"没有更多数据了。"});
  EXPECT_EQ(view->Page(), 3);
  EXPECT_EQ(Column(*view->Grid(), 0).back(), "230");
  const size_t fetches = Calls("IEmployeeFeeQueries.FetchJfdjJsqkPage").size();
  // One fetch for the first load and one for each of the three clicks.
  EXPECT_EQ(fetches, 4u);
  // Picture and label handlers are mixed so that both kinds are tried in both directions. Starting
  // on page 3, the steps lead to 2, 1, 2 and 3, all of them pages fetched before.
  const std::vector<std::tuple<void (velquor::TfrmZgjfdjxxjsqkCx::*)(vcl::TObject*), int, std::string>> steps = {
      {&velquor::TfrmZgjfdjxxjsqkCx::imgPagePrevClick, 2, "101"},
      {&velquor::TfrmZgjfdjxxjsqkCx::lblPrevClick, 1, "1"},
      {&velquor::TfrmZgjfdjxxjsqkCx::lblNextClick, 2, "101"},
      {&velquor::TfrmZgjfdjxxjsqkCx::imgPageNextClick, 3, "201"},
  };
  for (const auto& [click, page, firstSerial] : steps) {
    (view->*click)(nullptr);
    EXPECT_EQ(view->Page(), page);
    EXPECT_EQ(view->Grid()->Cells(0, 1), firstSerial) << page;
    // Serials count from 1 and the array from 0, so serial 101 is acceptance[100]. This shows that
    // the right records came back, not just the right numbering.
    EXPECT_EQ(view->Grid()->Cells(1, 1), acceptance[std::stoi(firstSerial) - 1].value("xm", "")) << page;
  }
  EXPECT_EQ(Calls("IEmployeeFeeQueries.FetchJfdjJsqkPage").size(), fetches);
  // The first and the last record come from different pages, so the check covers the first fetch
  // as well as a later one.
  m7test::ExpectNotIn(host_->LogText(),
                      {acceptance[0].value("xm", ""), acceptance[0].value("zjhm", ""), acceptance[229].value("zjhm", "")},
                      "log");
}

TEST_F(FeeViewsTest, TheGatewaysSwitchesGiveFourteenWageColumnsAndTheReminderAfterTheirMinutes) {
  ConfigureFromGateway({{"ENABLE_JFGZ_FEXD", "Y"}, {"YGCBDJXX_UPDATE_REMIND_MINUTES", "2"},
                        {"ZGCBDJXX_FORCE_UPDATE", "N"}});
  // The answer must be waiting before Open, because the modal form appears while the view is
  // opening.
  driver_.OnNextModal([](vcl::TCustomForm&) {});  // the data update closes by itself
  auto* view = Open<velquor::TfrmYgjsgzcxView>();
  ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IEmployeeFeeQueries.CountJfgzxx").empty(); }, 5000));
  // Fatal, because the heading of column 13, the last of the fourteen, is read below.
  ASSERT_EQ(view->Grid()->ColCount(), 14);
  EXPECT_EQ(view->Grid()->Cells(9, 0), "有效期起");
  EXPECT_EQ(view->Grid()->Cells(13, 0), "社保经办机构");
  // The parameter is in minutes and the timer in milliseconds: "2" gives 120000.
  EXPECT_EQ(view->RemindTimer()->Interval(), 2u * 60000u);
  // After 110 seconds the two-minute reminder must still be hidden; the next 20 seconds take in
  // the 120th. The ten seconds to spare also cover the wait of up to five seconds above. All of it
  // is virtual time.
  driver_.WaitUntil([] { return false; }, 110000);
  EXPECT_FALSE(view->pnlHint->Visible());
  EXPECT_TRUE(driver_.WaitUntil([&] { return view->pnlHint->Visible(); }, 20000));
}

TEST_F(FeeViewsTest, Wages250000AreExportedInTwoRequestsThroughTheInstalledWorkbookAndNothingPersonalIsLogged) {
  ConfigureFromGateway({{"ZGCBDJXX_FORCE_UPDATE", "N"}});
  json wages = json::array();
  for (int n = 1; n <= 250000; ++n) {
    // The identity numbers share the prefix 11010119900307, so one search of the log for that
    // prefix covers all 250000 people.
    wages.push_back({{"xm", "职工" + std::to_string(n)}, {"zjhm", "11010119900307" + std::to_string(n)}, {"jfgz", "5000"}});
  }
  host_->Application().Services().components.employeeFeeQueries->Wages() = std::move(wages);
  driver_.OnNextModal([](vcl::TCustomForm&) {});
  auto* view = Open<velquor::TfrmYgjsgzcxView>();
  ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IEmployeeFeeQueries.CountJfgzxx").empty(); }, 5000));
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共250000条记录");
  const std::string file = folder_.File("工资.xlsx");
  files_.Choose(file);
  // Drops what opening the view showed, leaving the export's message alone.
  host_->Application().Services().ui->ClearJournal();
  view->btnExportClick(nullptr);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"导出成功。"});
  const std::vector<json> queried = Calls("IEmployeeFeeQueries.QueryJfgzxx");
  ASSERT_EQ(queried.size(), 3u);  // the first page shown, then the export's two
  // The first two arguments are the page and its size: page 1 brings 200000 records and page 2 the
  // remaining 50000. queried[0] belongs to the page on screen and is left out.
  EXPECT_EQ(std::vector<json>({queried[1][0], queried[1][1], queried[2][0], queried[2][1]}),
            std::vector<json>({1, 200000, 2, 200000}));
  const std::vector<std::string> rows = velquor::testing::IndependentSheetRows(file);
  // One heading row and 250000 records, so rows[n] is the nth employee.
  ASSERT_EQ(rows.size(), 250001u);
  EXPECT_EQ(rows[1].substr(0, rows[1].find('|')), "职工1");
  // The last row comes from the second request, so the two parts were joined without a gap or an
  // overlap.
  EXPECT_EQ(rows[250000].substr(0, rows[250000].find('|')), "职工250000");
  const std::string log = host_->LogText();
  // The timing line proves that the view did write to this log, so the absence of personal data
  // below is not that of an empty log.
  EXPECT_THAT(log, HasSubstr("行加载列表用时："));
  m7test::ExpectNotIn(log, {"职工1", "11010119900307", kFeeViewsCompany, kFeeViewsTaxpayerId}, "log");
}

}  // namespace
