// Payment certificates and vouchers end to end: the views compiled into this program as the business
// plug-in has them, Carravel's services loaded by the host's loader and posting to the gateway simulator of
// the demo in this process, the payment manager's queries and voucher store scripted from the demo
// scenarios, the host's own signing, on the virtual clock. The employee certificate polls its query through
// the count-down, takes each area's way (a PDF sealed by the gateway, or a preview with the office's seal
// picture); vouchers are numbered from the store's counter and opened 5 s apart; a failed reprint keeps
// the count; the e-payment document never replaces a file the user keeps; the spreadsheet exports are read
// back by openpyxl. No case leaves a name, an identity number or an account in the log, and neither the log
// nor the call journal holds a signature or an account.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "dialogs/djs_dialog.h"
#include "expect_not_logged.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_components.h"
#include "host/ui_service.h"
#include "in_process_host.h"
#include "report/preview_form.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/certificate/dw_jfzm/dw_jfzm_dy_view.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dyjl_view.h"
#include "velquor/certificate/dzjksdy32_view.h"
#include "velquor/certificate/zgjfzm/zgjfzm_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/tests/openpyxl_sheet.h"
#include "win/shell.h"

namespace {

using nlohmann::json;

// Each test scripts the answers of the components or the gateway, opens a view, fills its fields
// and calls its click handlers directly, then checks the shown texts, the posts, the call journal,
// the voucher store or the opened files. One host serves the whole suite: SetUp reloads the
// scenarios and clears the journals, and a script loaded later in a test replaces the answers it
// names. Modal forms are answered by handlers queued before the click that opens them, because
// that click returns after the form has closed. Grid row 0 is the header throughout, so a row
// count is the number of records plus one.
constexpr char kPcDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kPcCertificateScenario[] = M7_SOURCE_DIR "/resources/scenarios/zgjfzm_demo.json";
constexpr char kPcVoucherScenario[] = M7_SOURCE_DIR "/resources/scenarios/dzjfpz_demo.json";
constexpr char kPcDjxh[] = "10114403000046211548";
constexpr char kPcNanshan[] = "14403050000";
// The gateway's script takes a task by this name, while a received post carries a path; SealTasks
// converts with RoutePath before it compares.
constexpr char kPcConfigurationTask[] = "dkdj/xtgl/xtpzxxcx";
constexpr char kPcSealIdTask[] = "dkdj/dzqz/qzpzcx";
constexpr char kPcArea51SealTask[] = "dkdj/dzqz/scdzqz";
constexpr char kPcArea31SealTask[] = "dkdj/dzqz/dzjkgz";
constexpr char kPcNationalSealTask[] = "dkdj/dzqz/zjdzqz";
constexpr char kPcSealPictureTask[] = "dkdj/dzqz/qztpcx";
// The demo person's and the voucher lines' personal texts.
constexpr char kPcName[] = "张三";
// QueryCertificateRecords checks the picked person against this number. If the scenario's person
// changed, that check would fail, rather than the log check silently searching for a text no
// longer in use.
constexpr char kPcIdNumber[] = "440305199001011234";
constexpr char kPcAccount[] = "4000021234567890123";
constexpr char kPcOtherAccount[] = "6222021234567890999";

// The names of the files in the folder; none when it does not exist.
std::set<std::string> FileNamesIn(const std::filesystem::path& folder) {
  // A set, so that two listings of a folder compare equal whatever order the file system gives.
  // The exists test is needed because directory_iterator throws on a missing folder.
  std::set<std::string> names;
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Besides the shared host, the fixture keeps what one case produces: the views to free, the files
// handed to the shell with their times, and the position in the gateway's post list where the case
// began.
class PaymentCertificateTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kPcDemo, .gatewayScenario = kPcDemo, .plugins = {"libcarravel.so"}});
    // The company and its tax office are set once for the suite; the tests rely on them and do not
    // set them again.
    common::GetIKjywrInfo()->SetDjxh(kPcDjxh);
    common::GetIKjywrInfo()->SetZgswjg(kPcNanshan);
    std::string appCode;
    // The folder is asked for by application code, so the code is fetched first. The e-payment
    // test looks for temporary files below this folder.
    host_->Application().Services().platform->GetAppCode(appCode);
    host_->Application().Services().platform->GetSubAppFolder(appCode, subAppFolder_);
  }
  // The order matters: the restart comes before the configuration and the two scenarios that are
  // laid over it, and the journals are cleared after them so that set-up calls are not counted.
  // The post count is taken after Configure, which posts to the gateway itself.
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    Configure(false);
    Components().LoadScenario(rtl::ParseJson(m7test::ReadText(kPcCertificateScenario)));
    Components().LoadScenario(rtl::ParseJson(m7test::ReadText(kPcVoucherScenario)));
    Components().journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    // Nothing is really opened. The target and the time on the host's clock are noted, which lets
    // a test read the PDF and measure the pause between two openings.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened_.push_back({request.target, rtl::Now()});
      return true;
    });
  }
  void TearDown() override {
    // No case leaves a name, an identity number or an account in the log, as UTF-8 or as GBK.
    m7test::ExpectNotIn(host_->LogText(), {kPcName, kPcIdNumber, kPcAccount, kPcOtherAccount}, "log");
    // The views were created without an owner, so nobody else frees them.
    for (vcl::TObject* view : views_) view->Free();
    // The opener captures this fixture and must not outlive it.
    win::SetShellOpener(nullptr);
    // The area belongs to the shared host, so the next test would otherwise start in the area this
    // one chose.
    host_->Application().Services().platform->SetAreaCode("4403");
  }

  static host::ScriptedComponents& Components() { return host_->Application().Services().components; }
  // The tax side's configuration: the employee list on; the national e-seal and the system parameters
  // as asked.
  static void Configure(bool zjdzqz, const json& parameters = json::object()) {
    // Scripts the configuration answer first and then synchronises, so the views opened afterwards
    // see the new switches; a view opened earlier in the test is not reopened. An ASSERT in a
    // helper leaves the helper alone: the calling test goes on, with the failure recorded.
    gateway::ScriptStep configuration;
    // The answer's data is itself JSON text, hence the dump().
    configuration.answer.data = json({{"menuLb", json::array({{{"menuDm", "M7300-01-02-01-00"}}})},
                                      {"JS_XTCS", parameters},
                                      {"zjdzqz", zjdzqz ? "Y" : "N"}})
                                    .dump();
    configuration.answer.errorCode = "null";
    host_->Gateway().Script(kPcConfigurationTask, {configuration});
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }

  template <class View>
  View* Open() {
    // The view is noted for TearDown as soon as it exists, so it is freed even when the test stops
    // early. Views opened by earlier rounds of a loop stay alive until then.
    View* view = vcl::Create<View>(nullptr, "");
    views_.push_back(view);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
    return view;
  }
  // The box is set first and the click event raised by hand after it, so the view's handler finds
  // the new state in the grid, as after a real click.
  static void Tick(grid::TAdvStringGrid& grid, int row) {
    grid.SetCheckBoxState(0, row, true);
    grid.OnCheckBoxClick(&grid, 0, row, true);
  }
  // The tick goes to the header box; spreading it to the records is left to the view's own
  // handler.
  static void TickAll(grid::TAdvStringGrid& grid) { Tick(grid, 0); }
  // The demo person picked by the pinyin initials of the name, January to April 2024 asked for.
  velquor::TFrmZgjfzm* QueryCertificateRecords() {
    auto* view = Open<velquor::TFrmZgjfzm>();
    // The search offers candidates, and the one with the demo name is picked by its text. Were it
    // not offered, nobody would be selected and the identity number check below would fail.
    auto found = view->SearchByName("zs");
    for (int index = 0; index < found->GetCount(); ++index) {
      if (found->Get(index) == kPcName) view->edtXmCompleteSelect(nullptr, found->GetObject(index));
    }
    EXPECT_EQ(view->Person().zjhm, kPcIdNumber);
    // Only months are typed; the view widens them to whole days, 2024-01-01 to 2024-04-30, as the
    // history query test reads from the journal.
    view->dtFkssqq->SetText("2024-01");
    view->dtFkssqz->SetText("2024-04");
    // The click runs the polling to its end, so callers can look at the grid at once. A test that
    // expects the count-down dialog must queue its answer before calling this method.
    view->btnQueryClick(nullptr);
    return view;
  }
  static void ChooseOffice(velquor::TFrmZgjfzm& view, const std::string& office) {
    // The office code is looked up in the list that runs beside the visible names. The change
    // handler is called explicitly, and it is what narrows the grid to that office.
    view.cbbSwjg->SetItemIndex(view.cbbSwjg->RelateItems().IndexOf(office));
    view.cbbSwjgChange(nullptr);
  }
  // The seal tasks posted since the test began, in order.
  std::vector<std::string> SealTasks() const {
    // Walks the posts from posted_ on, so the result has the order of posting and a task posted
    // twice appears twice. Posts to other tasks are passed over.
    std::vector<std::string> order;
    const auto posts = host_->Gateway().Posts();
    for (size_t index = posted_; index < posts.size(); ++index) {
      for (const char* task : {kPcSealIdTask, kPcArea51SealTask, kPcArea31SealTask, kPcNationalSealTask, kPcSealPictureTask}) {
        if (posts[index].path == gateway::RoutePath(task)) order.push_back(task);
      }
    }
    return order;
  }
  size_t Calls(const std::string& operation) const { return Components().journal->CallsOf(operation).size(); }
  std::string Journal() const {
    std::string text;
    for (const auto& call : Components().journal->Calls()) text += call.Text() + "\n";
    return text;
  }
  void CloseNextReaderHint() {
    // Accepts the next modal form without checking which one it is. It has to be queued before the
    // print click, and only where a PDF is expected to open.
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }
  // This is the store's own growing array, so a test that compares before and after copies the
  // size first and indexes from it.
  const json& StoredVouchers() const { return Components().voucherStore->Records(); }
  // The demo's records of the employee's query with the second office's records moved to office.
  static json CertificateRecordsWithSecondOffice(const std::string& office) {
    // The demo's records belong to two offices; those not of kPcNanshan are given the wanted code,
    // which leaves the number of records and the first office unchanged.
    json records = rtl::ParseJson(m7test::ReadText(kPcCertificateScenario))["paymentMgr"]["FetchJfjlResult"]["out"]["records"];
    for (auto& record : records) {
      if (record["zsswjgDm"] != kPcNanshan) record["zsswjgDm"] = office;
    }
    return records;
  }
  // The demo's first voucher line with the slip and the account given.
  static json VoucherLine(const std::string& slip, const std::string& account) {
    // The other members stay those of one demo line, so the way lines are cut into vouchers can
    // depend only on the slip and account given here.
    json line = rtl::ParseJson(m7test::ReadText(kPcVoucherScenario))["hostComponents"]["voucherStore"]["QueryDzjfpz"]["out"]["lines"][0];
    line["dzsphm"] = slip;
    line["jkzh"] = account;
    return line;
  }
  // The unit's one record of January 2024 (one running answer first), queried without payment days.
  velquor::TFrmDwJfzmDy* QueryUnitRecord() {
    // The amount is plain "1280" here; the export test finds it again as "1,280.00".
    const json record = {{"dzsphm", "344036240100001111"}, {"zsswjgDm", kPcNanshan}, {"zsswjgMc", "南山税务"},
                         {"sbjbjgDm", "440305000"},          {"sbjbjgMc", "南山社保"}, {"dwsbbm", "44030012345"},
                         {"zsxmDm", "10201"},                {"zspmDm", "102010700"}, {"zszmDm", ""},
                         {"fkssqq", "2024-01"},              {"fkssqz", "2024-01"},   {"jfrq", "2024-01-15 10:00:00"},
                         {"rkrq", "2024-01-16 08:00:00"},    {"sjfe", "1280"}};
    Components().LoadScenario(
        {{"companyService",
          {{"StartDwJfjlQuery", {{"out", {{"serial", "U1"}}}}},
           {"FetchDwJfjlResult", {{"polls", 1}, {"result", 0}, {"out", {{"records", json::array({record})}}}}}}}});
    auto* view = Open<velquor::TFrmDwJfzmDy>();
    view->dtFkssqq->SetText("2024-01");
    view->dtFkssqz->SetText("2024-01");
    view->dtJfrqq->SetText("");
    view->dtJfrqz->SetText("");
    view->btnSearchClick(nullptr);
    return view;
  }
  // What an export wrote to a new file of the name, as openpyxl reads its first sheet (null when unread).
  json ExportedSheet(const std::string& name, const std::function<void()>& exportSheet) {
    host_->Application().Services().ui->ClearJournal();
    // The name is chosen before the export asks for it. The file does not exist yet in the test's
    // own folder, so no overwrite question comes before the success text.
    files_.Choose(folder_.File(name));
    exportSheet();
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"导出成功"});
    return velquor::testing::ReadSheetWithOpenpyxl(folder_.File(name), folder_.File("rows.json"));
  }

  struct Opening {
    std::string path;
    // In days, as rtl::Now() gives it: a difference times 86400 is seconds.
    double when;
  };

  // Static because SetUpTestSuite fills it before any fixture object exists.
  static inline std::string subAppFolder_;
  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers files_;
  std::vector<vcl::TObject*> views_;
  std::vector<Opening> opened_;
  size_t posted_ = 0;
};

TEST_F(PaymentCertificateTest, TheEmployeeCertificateTakesEachAreasWayThroughTheGateway) {
  // Three ways are covered. Area 51 asks for the seal id and then has the PDF sealed; 4403 fetches
  // the seal picture and shows a preview; 4403 with the national switch on goes back to a PDF,
  // sealed by one post of its own.
  const struct {
    const char* area;
    bool zjdzqz;
    bool pdf;
    std::vector<std::string> tasks;
  } cases[] = {{"51", false, true, {kPcSealIdTask, kPcArea51SealTask}},
               {"4403", false, false, {kPcSealPictureTask}},
               {"4403", true, true, {kPcNationalSealTask}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.area) + (c.zjdzqz ? " zjdzqz" : ""));
    host_->Application().Services().platform->SetAreaCode(c.area);
    Configure(c.zjdzqz);
    opened_.clear();
    posted_ = host_->Gateway().Posts().size();
    // The scenario is loaded again because the round before has used up its running answers. With
    // the journal cleared too, each round counts its own three running answers and the final one,
    // 4 in all.
    Components().LoadScenario(rtl::ParseJson(m7test::ReadText(kPcCertificateScenario)));
    Components().journal->Clear();
    velquor::TFrmZgjfzm* view = QueryCertificateRecords();
    // Three running answers before the records; two offices offered besides "请选择".
    EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult"), 4u);
    ASSERT_EQ(view->Grid()->RowCount(), 6);
    EXPECT_EQ(view->cbbSwjg->Items().Count(), 3);
    ChooseOffice(*view, kPcNanshan);
    // Five records before the choice, three of them of this office: 4 rows with the header.
    ASSERT_EQ(view->Grid()->RowCount(), 4);
    TickAll(*view->Grid());
    bool previewed = false;
    if (c.pdf) {
      CloseNextReaderHint();
    } else {
      driver_.OnNextModal([&](vcl::TCustomForm& form) {
        // The pointer form of the cast gives null for a different form, so a wrong dialog is still
        // closed and shows up later as previewed being false.
        previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
        form.Close();
      });
    }
    view->btnPrintClick(nullptr);
    // The text after << is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    EXPECT_EQ(SealTasks(), c.tasks);
    if (c.pdf) {
      ASSERT_EQ(opened_.size(), 1u);
      EXPECT_EQ(velquor::testing::PdfImageCount(opened_[0].path), 1) << "the gateway's seal";
      EXPECT_NE(velquor::testing::PdfText(opened_[0].path).find(kPcName), std::string::npos);
    } else {
      EXPECT_TRUE(previewed);
      EXPECT_TRUE(opened_.empty());
    }
  }
}

TEST_F(PaymentCertificateTest, WithTheHistorySwitchTheSecondQueryFinishingFirstIsFetchedOnce) {
  Configure(false, {{"ENABLE_LSSBFJFQDCXDY", "Y"}});
  // The history record is a copy of the first demo record moved to December 2023, before the
  // months asked for, so that sorting must bring it to row 1.
  json history = rtl::ParseJson(m7test::ReadText(kPcCertificateScenario))["paymentMgr"]["FetchJfjlResult"]["out"]["records"][0];
  history["fkssqq"] = "2023-12-01";
  history["fkssqz"] = "2023-12-31";
  Components().LoadScenario(
      {{"paymentMgr",
        {{"StartLsJfjlQuery", {{"out", {{"serial", "LS1"}}}}},
         {"FetchLsJfjlResult", {{"polls", 0}, {"result", 0}, {"out", {{"records", json::array({history})}}}}}}}});
  velquor::TFrmZgjfzm* view = QueryCertificateRecords();
  const auto started = Components().journal->CallsOf("IPaymentMgr.StartLsJfjlQuery");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].arguments[1], "2024-01-01");
  EXPECT_EQ(started[0].arguments[2], "2024-04-30");
  // The first query answers "running" three times; the finished second one is not asked again.
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult"), 4u);
  EXPECT_EQ(Calls("IPaymentMgr.FetchLsJfjlResult"), 1u);
  // Five ordinary records, one from the history and the header.
  ASSERT_EQ(view->Grid()->RowCount(), 7);
  EXPECT_EQ(view->Grid()->Cells(10, 1), "2023-12-01");  // merged, then sorted by fee month
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
}

TEST_F(PaymentCertificateTest, OfficeChecksInAreas32And33BeforeThePreviewWithTheSealPicture) {
  // The first office stays 14403050000. In area 32 it passes together with 14403060000 but not
  // with 14503060000; area 33 accepts that same second pair. The picture request then names
  // 14403000000 in area 32 and 13300000000 in area 33.
  const struct {
    const char* area;
    const char* secondOffice;
    bool accepted;
    const char* pictureOffice;  // the fallback office the picture is also asked of
  } cases[] = {{"32", "14403060000", true, "14403000000"},
               {"32", "14503060000", false, ""},
               {"33", "14503060000", true, "13300000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.area) + " " + c.secondOffice);
    host_->Application().Services().platform->SetAreaCode(c.area);
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    // Just the fetch is replaced, with no running answers; starting the query still follows the
    // scenario loaded in SetUp.
    Components().LoadScenario(
        {{"paymentMgr",
          {{"FetchJfjlResult",
            {{"polls", 0}, {"result", 0}, {"out", {{"records", CertificateRecordsWithSecondOffice(c.secondOffice)}}}}}}}});
    velquor::TFrmZgjfzm* view = QueryCertificateRecords();
    ASSERT_EQ(view->Grid()->RowCount(), 6);
    TickAll(*view->Grid());  // both offices
    bool previewed = false;
    // In the refused case no handler is queued, since no form is to open: an unused one would be
    // left waiting for the next round's form.
    if (c.accepted) {
      driver_.OnNextModal([&](vcl::TCustomForm& form) {
        previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
        form.Close();
      });
    }
    view->btnPrintClick(nullptr);
    EXPECT_EQ(previewed, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(ShownTexts(), std::vector<std::string>{"单次只能打印一个主管税务机关的职工缴费记录，请核对后重新提交。"});
      EXPECT_TRUE(SealTasks().empty());
      // A refusal must stop before the gateway is asked for a picture, so the checks on that
      // request do not apply.
      continue;
    }
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    EXPECT_EQ(SealTasks(), std::vector<std::string>{kPcSealPictureTask});
    const auto asked = host_->PostsTo(kPcSealPictureTask, posted_);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].plainBody.find(c.pictureOffice), std::string::npos) << asked[0].plainBody;
    EXPECT_TRUE(opened_.empty());
  }
}

TEST_F(PaymentCertificateTest, TheUnitCertificateInArea31IsSealedByTheGatewayOrHandedOutUnsealedWithoutASeal) {
  host_->Application().Services().platform->SetAreaCode("31");
  common::GetIKjywrInfo()->SetJfrlx("3");
  const struct {
    bool sealConfigured;
    std::vector<std::string> tasks;
    int images;
  } cases[] = {{true, {kPcSealIdTask, kPcArea31SealTask}, 1}, {false, {kPcSealIdTask}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sealConfigured ? "sealed" : "no seal");
    // The sealed case runs first, on the gateway's usual answer. The second replaces the seal id
    // answer with an empty object, so the view has no seal to apply and does not post the sealing
    // task.
    if (!c.sealConfigured) {
      gateway::ScriptStep none;
      none.answer.data = json::object().dump();
      host_->Gateway().Script(kPcSealIdTask, {none});
    }
    opened_.clear();
    posted_ = host_->Gateway().Posts().size();
    auto* view = QueryUnitRecord();
    Tick(*view->Grid(), 1);
    // The hint is expected in both cases, because the unsealed PDF is opened for the user as well.
    CloseNextReaderHint();
    view->btnPrintClick(nullptr);
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    EXPECT_EQ(SealTasks(), c.tasks);
    ASSERT_EQ(opened_.size(), 1u);
    // The seal is the one picture in this document, so the image count tells sealed from unsealed:
    // 1 against 0.
    EXPECT_EQ(velquor::testing::PdfImageCount(opened_[0].path), c.images);
  }
}

TEST_F(PaymentCertificateTest, AfterSixtyFetchesTheCountDownRunningOutGoesOnAndCancelLeavesTheGridEmpty) {
  // 61 running answers and then an empty result: the dialog appears after the 60th fetch, running
  // out lets the polling go on, and the 62nd fetch ends it.
  Components().LoadScenario(
      {{"paymentMgr", {{"FetchJfjlResult", {{"polls", 61}, {"result", 0}, {"out", {{"records", json::array()}}}}}}}});
  int asked = 0;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    ++asked;
    auto& dialog = dynamic_cast<dialogs::TFrmDjs&>(form);
    // The timer is driven by hand until the dialog sets its result. The bound of 16 ticks keeps a
    // dialog that does not close from looping here for ever.
    for (int second = 0; second <= 15 && dialog.ModalResult() == vcl::mrNone; ++second) dialog.tmrCountDownTimer(nullptr);
  });
  const double before = rtl::Now();
  velquor::TFrmZgjfzm* view = QueryCertificateRecords();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult"), 62u);
  // At least 60 pauses of 2 seconds, 120 seconds on the virtual clock, so the test itself does not
  // wait that long.
  EXPECT_GE((rtl::Now() - before) * 86400.0, 60 * 2.0) << "the pauses ran on the clock";
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"2024-01至2024-04属期范围内查询无缴费记录"});

  host_->Application().Services().ui->ClearJournal();
  // Without a count of polls the fetch keeps answering 1, so this query can end only through the
  // cancel in the dialog.
  Components().LoadScenario({{"paymentMgr", {{"FetchJfjlResult", {{"result", 1}}}}}});
  driver_.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnCancelClick(nullptr); });
  view->btnQueryClick(nullptr);
  // No answer left over means the dialog was really shown and cancelled.
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  // Only the header remains: the records are not kept, no message is shown, and the query button
  // can be used again.
  EXPECT_EQ(view->Grid()->RowCount(), 1);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_TRUE(view->btnQuery->Enabled());
}

TEST_F(PaymentCertificateTest, VouchersAreSignedNumberedAndOpenedFiveSecondsApartWithoutShowingAccounts) {
  host_->Application().Services().platform->SetAreaCode("44");
  // One answer for each save in turn: accepted, refused, accepted.
  Components().LoadScenario({{"voucherStore", {{"SaveDzjfpzPdf", json::array({json::object(),
                                                                               {{"result", false}, {"error", "保存失败"}},
                                                                               json::object()})}}}});
  auto* view = Open<velquor::TFrmDzjfpzDy>();
  view->dtFkssqq->SetText("2024-04");
  view->dtFkssqz->SetText("2024-05");
  view->btnSearchClick(nullptr);
  ASSERT_EQ(view->Grid()->RowCount(), 5);
  TickAll(*view->Grid());
  // Cleared after the search, so the texts compared below come from the print alone.
  host_->Application().Services().ui->ClearJournal();
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  CloseNextReaderHint();
  view->btnPrintClick(nullptr);
  // The first slip's lines change account after two lines: three vouchers, the second refused by the store.
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "共打印3份，成功2份"}));
  // A voucher number is the day in eight digits followed by the counter in eight digits.
  const std::string today = rtl::FormatDateTime("yyyymmdd", rtl::Now());
  ASSERT_EQ(StoredVouchers().size(), 4u);  // the two earlier ones and the two saved
  EXPECT_EQ(StoredVouchers()[2]["no"], today + "00000042");
  // 43 is missing because the refused voucher had already taken it; a number is not given out
  // again after a failed save.
  EXPECT_EQ(StoredVouchers()[3]["no"], today + "00000044");
  ASSERT_EQ(opened_.size(), 2u);
  // The refused voucher is not opened, so the two openings are those of 42 and 44. The tolerance
  // leaves room for other small steps of the clock.
  EXPECT_NEAR((opened_[1].when - opened_[0].when) * 86400.0, 5.0, 0.2);
  EXPECT_NE(velquor::testing::PdfText(opened_[0].path).find("No." + today + "00000042"), std::string::npos);
  // The host signed with its own key: a signature, never shown in the journal the program prints, nor
  // logged; the accounts neither.
  const std::string sign = StoredVouchers()[2].value("sign", "");
  // The searches below need a real signature to look for, so the test stops here when there is
  // none.
  ASSERT_FALSE(sign.empty());
  const std::string journal = Journal();
  // Shows that the save was journalled at all; otherwise the absence of the accounts and the
  // signature would prove nothing.
  EXPECT_NE(journal.find("SaveDzjfpzPdf"), std::string::npos);
  m7test::ExpectNotIn(journal, {kPcAccount, kPcOtherAccount, sign}, "call journal");
  m7test::ExpectNotIn(host_->LogText(), {sign}, "log");
}

TEST_F(PaymentCertificateTest, OneTickedSlipIsCutIntoVouchersByAccountAndSixteenLines) {
  host_->Application().Services().platform->SetAreaCode("44");
  // A new voucher starts when the account differs from that of the line before, or after 16 lines.
  // So an account that comes back is not joined to its earlier lines: A, B, A gives three
  // vouchers, while 20 lines of one account give 16 and 4.
  const struct {
    const char* name;
    std::vector<std::string> accounts;  // of the slip's lines, in order
    std::vector<size_t> voucherLines;
  } cases[] = {{"one", {kPcAccount, kPcAccount, kPcAccount}, {3}},
               {"two", {kPcAccount, kPcAccount, kPcOtherAccount}, {2, 1}},
               {"three", {kPcAccount, kPcOtherAccount, kPcAccount}, {1, 1, 1}},
               {"sixteen and four", std::vector<std::string>(20, kPcAccount), {16, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json lines = json::array();
    for (const auto& account : c.accounts) lines.push_back(VoucherLine("344036240500012345", account));
    lines.push_back(VoucherLine("344036240500012346", kPcAccount));  // another slip, not ticked
    Components().LoadScenario({{"voucherStore", {{"QueryDzjfpz", {{"out", {{"lines", lines}}}}}}}});
    // Vouchers of earlier rounds stay in the store, so this round's start at this index.
    const size_t stored = StoredVouchers().size();
    opened_.clear();
    auto* view = Open<velquor::TFrmDzjfpzDy>();
    view->dtFkssqq->SetText("2024-04");
    view->dtFkssqz->SetText("2024-05");
    view->btnSearchClick(nullptr);
    ASSERT_EQ(view->Grid()->RowCount(), static_cast<int>(lines.size()) + 1);
    // One ticked row stands for its whole slip: in the first case the voucher gets three lines
    // from this single tick.
    Tick(*view->Grid(), 1);
    host_->Application().Services().ui->ClearJournal();
    host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
    CloseNextReaderHint();
    view->btnPrintClick(nullptr);
    // When every voucher is saved the text is the plain success, even for several vouchers; the
    // counts are shown when some fail, as in the test above.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "打印成功。"}));
    ASSERT_EQ(StoredVouchers().size(), stored + c.voucherLines.size());
    for (size_t index = 0; index < c.voucherLines.size(); ++index) {
      const json& voucher = StoredVouchers()[stored + index];
      EXPECT_EQ(voucher["list"].size(), c.voucherLines[index]) << index;
      // The unticked slip has the same account as the lines before it in most cases, so the
      // account alone would not keep it out.
      EXPECT_EQ(voucher["list"][0]["dzsphm"], "344036240500012345");
    }
    EXPECT_EQ(opened_.size(), c.voucherLines.size());
  }
}

TEST_F(PaymentCertificateTest, AFailedReprintKeepsTheCountAndASavedOneRaisesIt) {
  host_->Application().Services().platform->SetAreaCode("44");
  auto* view = Open<velquor::TFrmDzjfpzDyjl>();
  // The view fills its list after it is shown, so the test waits for the header and at least two
  // records before it clicks.
  ASSERT_TRUE(driver_.WaitUntil([&] { return view->Grid()->RowCount() > 2; }, 5000));
  ASSERT_EQ(StoredVouchers()[0]["dycs"], 2);
  // A single object instead of a list of steps: the refusal stands until SetSteps below empties
  // the script and the store saves by its own rules again.
  Components().LoadScenario({{"voucherStore", {{"SaveDzjfpzPdf", {{"result", false}, {"error", "凭证保存失败"}}}}}});
  // The clicked cell reprints the voucher that is first in the store, the one whose dycs is
  // checked.
  view->GridClickCell(1, 4);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"凭证保存失败"});
  EXPECT_EQ(StoredVouchers()[0]["dycs"], 2);
  EXPECT_TRUE(opened_.empty());

  host_->Application().Services().ui->ClearJournal();
  Components().voucherStore->Script().SetSteps("SaveDzjfpzPdf", {});
  CloseNextReaderHint();
  view->GridClickCell(1, 4);
  EXPECT_EQ(StoredVouchers()[0]["dycs"], 3);
  ASSERT_EQ(opened_.size(), 1u);
  // The document carries the raised count, 2 + 1 = 3, the same number the store holds after the
  // successful save.
  EXPECT_NE(velquor::testing::PdfText(opened_[0].path).find("第 3 次打印"), std::string::npos);
}

TEST_F(PaymentCertificateTest, TheEPaymentDocumentAsksTheSpanAndNoToOverwriteLeavesTheFileAndNoTemporary) {
  const json record = {{"dzsphm", "344036240200001111"}, {"zsxmmc", "基本养老保险费"}, {"zspmmc", "职工基本养老保险"},
                       {"ybtse", "1280.5"},              {"skssqq", "2024-02-01"},      {"skssqz", "2024-02-29"},
                       {"yzfsrq", "2024-03-10"}};
  Components().LoadScenario({{"dzjks32Service", {{"QueryDzjks", {{"out", {{"result", json::array({record})}}}}}}}});
  auto* view = Open<velquor::TFrmDzjksdy32>();
  view->dtFkssqq->SetText("2024-02");
  view->dtFkssqz->SetText("2024-02");
  view->btnSearchClick(nullptr);
  const auto asked = Components().journal->CallsOf("IDzjks32Service.QueryDzjks");
  ASSERT_EQ(asked.size(), 1u);
  // The month typed is widened to whole days, in a leap year up to the 29th.
  EXPECT_EQ(asked[0].arguments[2], "2024-02-01");
  EXPECT_EQ(asked[0].arguments[3], "2024-02-29");
  Tick(*view->Grid(), 1);

  const std::string target = folder_.File("电子缴款书.pdf");
  rtl::testing::WriteBytes(target, "kept");
  // Both answers are queued before the click: the existing file as the target, then No to
  // overwriting it.
  files_.Choose(target);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  // The certificates printed before in the suite leave theirs there for the reader; this print adds none.
  const std::filesystem::path temporaries = std::filesystem::path(subAppFolder_) / "TEMP";
  // Compared as sets of names before and after, so a temporary file left by this print would show
  // even though the folder need not be empty.
  const std::set<std::string> before = FileNamesIn(temporaries);
  view->btnPrintClick(nullptr);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"打印成功。", "\"" + target + "\"已经存在，确定覆盖吗？"}));
  EXPECT_EQ(rtl::testing::ReadBytes(target), "kept");
  EXPECT_EQ(FileNamesIn(temporaries), before);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(PaymentCertificateTest, BothCertificatesExportTheTickedRecordsToSpreadsheetsOpenpyxlReads) {
  // The history switch is on but its query finds nothing, so the merged list must still hold the
  // five ordinary records.
  Configure(false, {{"ENABLE_LSSBFJFQDCXDY", "Y"}});
  Components().LoadScenario({{"paymentMgr",
                              {{"StartLsJfjlQuery", {{"out", {{"serial", "LS1"}}}}},
                               {"FetchLsJfjlResult", {{"polls", 0}, {"result", 0}, {"out", {{"records", json::array()}}}}}}}});
  velquor::TFrmZgjfzm* employee = QueryCertificateRecords();
  ASSERT_EQ(employee->Grid()->RowCount(), 6);
  // Only this row is ticked, so the sheet has the header and one line; its fee month begins
  // 2024-03-01, which identifies the record.
  Tick(*employee->Grid(), 4);
  const json employeeRows = ExportedSheet("职工.xlsx", [&] { employee->EXCEL1Click(nullptr); });
  ASSERT_TRUE(employeeRows.is_array());
  ASSERT_EQ(employeeRows.size(), 2u);
  // Without "showXzlx" the insurance type is dropped: 12 columns, the amount last.
  EXPECT_EQ(employeeRows[0], json({"序号", "税务征收机关", "社保经办机构", "人员编号", "单位编号", "征收项目", "征收品目",
                                   "征收子目", "费款所属期起", "费款所属期止", "入（退）库日期", "实缴（退）金额"}));
  EXPECT_EQ(employeeRows[1][0], "1");
  EXPECT_EQ(employeeRows[1][1], "国家税务总局深圳市福田区税务局");
  EXPECT_EQ(employeeRows[1][8], "2024-03-01");
  EXPECT_EQ(employeeRows[1][11], "1,280.00");

  auto* unit = QueryUnitRecord();
  // The unit's grid has a single record. Its sheet also has 12 columns but other headings, with
  // the slip number second and the amount again last.
  Tick(*unit->Grid(), 1);
  const json unitRows = ExportedSheet("单位.xlsx", [&] { unit->btnExportExcelClick(nullptr); });
  ASSERT_TRUE(unitRows.is_array());
  ASSERT_EQ(unitRows.size(), 2u);
  ASSERT_EQ(unitRows[0].size(), 12u);
  EXPECT_EQ(unitRows[0][1], "电子税票号码");
  EXPECT_EQ(unitRows[1][1], "344036240100001111");
  EXPECT_EQ(unitRows[1][4], "44030012345");
  EXPECT_EQ(unitRows[1].back(), "1,280.00");
}

}  // namespace
