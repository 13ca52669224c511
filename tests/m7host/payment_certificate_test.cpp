// Payment certificates and vouchers end to end: the views compiled into this program as the business
// plug-in has them, Carravel's services loaded by the host's loader and posting to the gateway simulator of
// the demo in this process, the payment manager's queries and voucher store scripted from the demo
// scenarios, the host's own signing, on the virtual clock. The employee certificate polls its query through
// the count-down, takes each area's way (a PDF sealed by the gateway, or a preview with the office's seal
// picture); vouchers are numbered from the store's counter and opened 5 s apart; a failed reprint keeps
// the count; the e-payment document never replaces a file the user keeps. Neither the log nor the call
// journal holds a name, an identity number, an account or a signature.

#include <gtest/gtest.h>

#include <filesystem>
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
#include "dialogs/frm_djs.h"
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
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "velquor/certificate/frm_dw_jfzm_dy.h"
#include "velquor/certificate/frm_dzjfpz_dy.h"
#include "velquor/certificate/frm_dzjfpz_dyjl.h"
#include "velquor/certificate/frm_dzjksdy32.h"
#include "velquor/certificate/frm_zgjfzm.h"
#include "velquor/core/tests/pdf_probe.h"
#include "win/shell.h"

namespace {

using nlohmann::json;

constexpr char kPcDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kPcCertificateScenario[] = M7_SOURCE_DIR "/resources/scenarios/zgjfzm_demo.json";
constexpr char kPcVoucherScenario[] = M7_SOURCE_DIR "/resources/scenarios/dzjfpz_demo.json";
constexpr char kPcDjxh[] = "10114403000046211548";
constexpr char kPcNanshan[] = "14403050000";
constexpr char kPcConfigurationTask[] = "dkdj/xtgl/xtpzxxcx";
constexpr char kPcSealIdTask[] = "dkdj/dzqz/qzpzcx";
constexpr char kPcArea51SealTask[] = "dkdj/dzqz/scdzqz";
constexpr char kPcArea31SealTask[] = "dkdj/dzqz/dzjkgz";
constexpr char kPcNationalSealTask[] = "dkdj/dzqz/zjdzqz";
constexpr char kPcSealPictureTask[] = "dkdj/dzqz/qztpcx";
// The demo person's and the voucher lines' personal texts.
constexpr char kPcName[] = "张三";
constexpr char kPcIdNumber[] = "440305199001011234";
constexpr char kPcAccount[] = "4000021234567890123";
constexpr char kPcOtherAccount[] = "6222021234567890999";

class PaymentCertificateTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kPcDemo, .gatewayScenario = kPcDemo, .plugins = {"libcarravel.so"}});
    common::GetIKjywrInfo()->SetDjxh(kPcDjxh);
    common::GetIKjywrInfo()->SetZgswjg(kPcNanshan);
    std::string appCode;
    host_->Application().Services().platform->GetAppCode(appCode);
    host_->Application().Services().platform->GetSubAppFolder(appCode, subAppFolder_);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    Configure(false);
    Components().LoadScenario(json::parse(m7test::ReadText(kPcCertificateScenario)));
    Components().LoadScenario(json::parse(m7test::ReadText(kPcVoucherScenario)));
    Components().journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened_.push_back({request.target, rtl::Now()});
      return true;
    });
  }
  void TearDown() override {
    for (vcl::TObject* view : views_) view->Free();
    win::SetShellOpener(nullptr);
    host_->Application().Services().platform->SetAreaCode("4403");
  }

  static host::ScriptedComponents& Components() { return host_->Application().Services().components; }
  // The tax side's configuration: the employee list on; the national e-seal as asked.
  static void Configure(bool zjdzqz) {
    gateway::ScriptStep configuration;
    configuration.answer.data = json({{"menuLb", json::array({{{"menuDm", "M7300-01-02-01-00"}}})},
                                      {"JS_XTCS", json::object()},
                                      {"zjdzqz", zjdzqz ? "Y" : "N"}})
                                    .dump();
    configuration.answer.errorCode = "null";
    host_->Gateway().Script(kPcConfigurationTask, {configuration});
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
  }

  template <class View>
  View* Open() {
    View* view = vcl::Create<View>(nullptr, "");
    views_.push_back(view);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
    return view;
  }
  static void TickAll(grid::TAdvStringGrid& grid) {
    grid.SetCheckBoxState(0, 0, true);
    grid.OnCheckBoxClick(&grid, 0, 0, true);
  }
  // The demo person picked by the pinyin initials of the name, January to April 2024 asked for.
  velquor::TFrmZgjfzm* QueryCertificateRecords() {
    auto* view = Open<velquor::TFrmZgjfzm>();
    auto found = view->SearchByName("zs");
    for (int index = 0; index < found->GetCount(); ++index) {
      if (found->Get(index) == kPcName) view->edtXmCompleteSelect(nullptr, found->GetObject(index));
    }
    EXPECT_EQ(view->Person().zjhm, kPcIdNumber);
    view->dtFkssqq->SetText("2024-01");
    view->dtFkssqz->SetText("2024-04");
    view->btnQueryClick(nullptr);
    return view;
  }
  static void ChooseOffice(velquor::TFrmZgjfzm& view, const std::string& office) {
    view.cbbSwjg->SetItemIndex(view.cbbSwjg->RelateItems().IndexOf(office));
    view.cbbSwjgChange(nullptr);
  }
  // The seal tasks posted since the test began, in order.
  std::vector<std::string> SealTasks() const {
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
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }
  const json& StoredVouchers() const { return Components().voucherStore->Records(); }

  struct Opening {
    std::string path;
    double when;
  };

  static inline std::string subAppFolder_;
  rtl::testing::TempFolder folder_;
  vcl::driver::TestDriver driver_;
  vcl::driver::TFileDialogAnswers files_;
  std::vector<vcl::TObject*> views_;
  std::vector<Opening> opened_;
  size_t posted_ = 0;
};

TEST_F(PaymentCertificateTest, TheEmployeeCertificateTakesEachAreasWayThroughTheGateway) {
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
    Components().LoadScenario(json::parse(m7test::ReadText(kPcCertificateScenario)));
    Components().journal->Clear();
    velquor::TFrmZgjfzm* view = QueryCertificateRecords();
    // Three running answers before the records; two offices offered besides "请选择".
    EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult"), 4u);
    ASSERT_EQ(view->Grid()->RowCount(), 6);
    EXPECT_EQ(view->cbbSwjg->Items().Count(), 3);
    ChooseOffice(*view, kPcNanshan);
    ASSERT_EQ(view->Grid()->RowCount(), 4);
    TickAll(*view->Grid());
    bool previewed = false;
    if (c.pdf) {
      CloseNextReaderHint();
    } else {
      driver_.OnNextModal([&](vcl::TCustomForm& form) {
        previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
        form.Close();
      });
    }
    view->btnPrintClick(nullptr);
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
  m7test::ExpectNotIn(host_->LogText(), {kPcName, kPcIdNumber}, "log");
}

TEST_F(PaymentCertificateTest, TheUnitCertificateInArea31IsSealedByTheGatewayOrHandedOutUnsealedWithoutASeal) {
  host_->Application().Services().platform->SetAreaCode("31");
  common::GetIKjywrInfo()->SetJfrlx("3");
  const json record = {{"dzsphm", "344036240100001111"}, {"zsswjgDm", kPcNanshan}, {"zsswjgMc", "南山税务"},
                       {"sbjbjgDm", "440305000"},          {"sbjbjgMc", "南山社保"}, {"dwsbbm", "DW001"},
                       {"zsxmDm", "10201"},                {"zspmDm", "102010700"}, {"zszmDm", ""},
                       {"fkssqq", "2024-01"},              {"fkssqz", "2024-01"},   {"jfrq", "2024-01-15 10:00:00"},
                       {"rkrq", "2024-01-16 08:00:00"},    {"sjfe", "1280"}};
  Components().LoadScenario(
      {{"companyService",
        {{"StartDwJfjlQuery", {{"out", {{"serial", "U1"}}}}},
         {"FetchDwJfjlResult", {{"polls", 1}, {"result", 0}, {"out", {{"records", json::array({record})}}}}}}}});
  const struct {
    bool sealConfigured;
    std::vector<std::string> tasks;
    int images;
  } cases[] = {{true, {kPcSealIdTask, kPcArea31SealTask}, 1}, {false, {kPcSealIdTask}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sealConfigured ? "sealed" : "no seal");
    if (!c.sealConfigured) {
      gateway::ScriptStep none;
      none.answer.data = json::object().dump();
      host_->Gateway().Script(kPcSealIdTask, {none});
    }
    opened_.clear();
    posted_ = host_->Gateway().Posts().size();
    auto* view = Open<velquor::TFrmDwJfzmDy>();
    view->dtFkssqq->SetText("2024-01");
    view->dtFkssqz->SetText("2024-01");
    view->dtJfrqq->SetText("");
    view->dtJfrqz->SetText("");
    view->btnSearchClick(nullptr);
    view->Grid()->SetCheckBoxState(0, 1, true);
    view->Grid()->OnCheckBoxClick(view->Grid(), 0, 1, true);
    CloseNextReaderHint();
    view->btnPrintClick(nullptr);
    EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
    EXPECT_EQ(SealTasks(), c.tasks);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(velquor::testing::PdfImageCount(opened_[0].path), c.images);
  }
}

TEST_F(PaymentCertificateTest, AfterSixtyFetchesTheCountDownRunningOutGoesOnAndCancelLeavesTheGridEmpty) {
  Components().LoadScenario(
      {{"paymentMgr", {{"FetchJfjlResult", {{"polls", 61}, {"result", 0}, {"out", {{"records", json::array()}}}}}}}});
  int asked = 0;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    ++asked;
    auto& dialog = dynamic_cast<dialogs::TFrmDjs&>(form);
    for (int second = 0; second <= 15 && dialog.ModalResult() == vcl::mrNone; ++second) dialog.tmrCountDownTimer(nullptr);
  });
  const double before = rtl::Now();
  velquor::TFrmZgjfzm* view = QueryCertificateRecords();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Calls("IPaymentMgr.FetchJfjlResult"), 62u);
  EXPECT_GE((rtl::Now() - before) * 86400.0, 60 * 2.0) << "the pauses ran on the clock";
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"2024-01至2024-04属期范围内查询无缴费记录"});

  host_->Application().Services().ui->ClearJournal();
  Components().LoadScenario({{"paymentMgr", {{"FetchJfjlResult", {{"result", 1}}}}}});
  driver_.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<dialogs::TFrmDjs&>(form).btnCancelClick(nullptr); });
  view->btnQueryClick(nullptr);
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_EQ(view->Grid()->RowCount(), 1);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_TRUE(view->btnQuery->Enabled());
}

TEST_F(PaymentCertificateTest, VouchersAreSignedNumberedAndOpenedFiveSecondsApartWithoutShowingAccounts) {
  host_->Application().Services().platform->SetAreaCode("44");
  Components().LoadScenario({{"voucherStore", {{"SaveDzjfpzPdf", json::array({json::object(),
                                                                               {{"result", false}, {"error", "保存失败"}},
                                                                               json::object()})}}}});
  auto* view = Open<velquor::TFrmDzjfpzDy>();
  view->dtFkssqq->SetText("2024-04");
  view->dtFkssqz->SetText("2024-05");
  view->btnSearchClick(nullptr);
  ASSERT_EQ(view->Grid()->RowCount(), 5);
  TickAll(*view->Grid());
  host_->Application().Services().ui->ClearJournal();
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  CloseNextReaderHint();
  view->btnPrintClick(nullptr);
  // The first slip's lines change account after two lines: three vouchers, the second refused by the store.
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "共打印3份，成功2份"}));
  const std::string today = rtl::FormatDateTime("yyyymmdd", rtl::Now());
  ASSERT_EQ(StoredVouchers().size(), 4u);  // the two earlier ones and the two saved
  EXPECT_EQ(StoredVouchers()[2]["no"], today + "00000042");
  EXPECT_EQ(StoredVouchers()[3]["no"], today + "00000044");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_NEAR((opened_[1].when - opened_[0].when) * 86400.0, 5.0, 0.2);
  EXPECT_NE(velquor::testing::PdfText(opened_[0].path).find("No." + today + "00000042"), std::string::npos);
  // The host signed with its own key: a signature, never shown in the journal the program prints, nor
  // logged; the accounts neither.
  const std::string sign = StoredVouchers()[2].value("sign", "");
  ASSERT_FALSE(sign.empty());
  const std::string journal = Journal();
  EXPECT_NE(journal.find("SaveDzjfpzPdf"), std::string::npos);
  m7test::ExpectNotIn(journal, {kPcAccount, kPcOtherAccount, sign}, "call journal");
  m7test::ExpectNotIn(host_->LogText(), {kPcAccount, kPcOtherAccount, sign}, "log");
}

TEST_F(PaymentCertificateTest, AFailedReprintKeepsTheCountAndASavedOneRaisesIt) {
  host_->Application().Services().platform->SetAreaCode("44");
  auto* view = Open<velquor::TFrmDzjfpzDyjl>();
  ASSERT_TRUE(driver_.WaitUntil([&] { return view->Grid()->RowCount() > 2; }, 5000));
  ASSERT_EQ(StoredVouchers()[0]["dycs"], 2);
  Components().LoadScenario({{"voucherStore", {{"SaveDzjfpzPdf", {{"result", false}, {"error", "凭证保存失败"}}}}}});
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
  EXPECT_EQ(asked[0].arguments[2], "2024-02-01");
  EXPECT_EQ(asked[0].arguments[3], "2024-02-29");
  view->Grid()->SetCheckBoxState(0, 1, true);
  view->Grid()->OnCheckBoxClick(view->Grid(), 0, 1, true);

  const std::string target = folder_.File("电子缴款书.pdf");
  rtl::testing::WriteBytes(target, "kept");
  files_.Choose(target);
  host_->Application().Services().ui->QueueAnswer(host::kAnswerNo);
  view->btnPrintClick(nullptr);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"打印成功。", "\"" + target + "\"已经存在，确定覆盖吗？"}));
  EXPECT_EQ(rtl::testing::ReadBytes(target), "kept");
  const std::filesystem::path temporaries = std::filesystem::path(subAppFolder_) / "TEMP";
  EXPECT_TRUE(!std::filesystem::exists(temporaries) || std::filesystem::is_empty(temporaries));
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
