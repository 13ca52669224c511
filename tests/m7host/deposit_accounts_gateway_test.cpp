// The deposit-account view end to end over the deposit demo's gateway: a new preferred account demotes the
// listed one by an update report before its own insert report, each read back, and a deletion reports the
// account with its cancellation date; the day's log holds no account number or name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "sfxy_gateway_suite.h"
#include "vcl/testing/test_driver.h"
#include "velquor/payment/deposit_account/deposit_account_view.h"
#include "velquor/payment/deposit_account/cancel_dwckzh_dialog.h"
#include "velquor/payment/deposit_account/edit_dwckzh_dialog.h"

namespace {

// One scenario file is given to both the host and the gateway, and SetUp loads it again, so a
// change to its accounts moves the row counts and CKZH ids expected below.
constexpr char kDepositDemo[] = M7_SOURCE_DIR "/resources/scenarios/deposit_demo.json";
constexpr char kQuery[] = "dkdj/sbfjn/ckzhbgcx";
constexpr char kReport[] = "dkdj/sbfjn/ckzhbgbc";
constexpr char kNewNumber[] = "6227007200120012345";

// Runs the view against one host started for the whole suite. A test opens the view, drives its
// dialogs through driver_, then checks three traces: the posts the gateway received, the texts
// shown and the log.
class DepositAccountsGatewayTest : public m7test::SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kDepositDemo, .gatewayScenario = kDepositDemo, .plugins = {"libcarravel.so"},
               .differs = {}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    SfxyGatewaySuite::SetUp();
    // The host outlives a single test, so the demo data is loaded again and the ui journal emptied
    // after the base SetUp.
    host_->Application().Services().components.LoadScenario(rtl::ParseJson(m7test::ReadText(kDepositDemo)));
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  void Open() {
    view_ = vcl::Create<velquor::TfrmDwckzhgl>(nullptr);
    view_->SetBounds(0, 0, 1600, 700);
    view_->Show();
    // The view fills its grid some time after Show, so the test waits for three rows before it
    // reads a cell.
    ASSERT_TRUE(driver_.WaitUntil([&] { return view_->Grid()->RowCount() == 3; }, 10000));
  }
  // The account-report and account-query posts of this test, feedback polls left out, in order.
  std::vector<std::string> AccountPosts() const {
    std::vector<std::string> tasks;
    for (const std::string& path : host_->PostedPaths(firstPost_)) {
      // Matching the end of the path is what drops the polls: a path with anything after the task
      // name, such as ckzhbgcxfk, matches neither line.
      if (path.ends_with("/ckzhbgcx")) tasks.push_back("query");
      if (path.ends_with("/ckzhbgbc")) tasks.push_back("report");
    }
    return tasks;
  }
  std::string ReportMessage(size_t n) const { return m7test::SentData(BodyTo(kReport, n)); }

  vcl::driver::TestDriver driver_;
  velquor::TfrmDwckzhgl* view_ = nullptr;
};

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(DepositAccountsGatewayTest, ANewPreferredAccountDemotesTheListedOneFirstAndADeletionCarriesItsDate) {
  Open();
  EXPECT_EQ(view_->Grid()->Cells(6, 1), "是");
  // The answer and the dialog handler are both set up before btnNewClick, because the question and
  // the modal form come up inside that call.
  host_->Application().Services().ui->QueueAnswer(1);  // demote the preferred account
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmEditDwckzh&>(form);
    // The unit numbers arrive after the dialog opens; filling the fields earlier would race with
    // that load.
    ASSERT_TRUE(driver_.WaitUntil([&] { return dialog.cbbDwsbbm->Items().Count() == 3; }, 5000));
    dialog.edtZhmc->SetText("深圳市南山区云帆科技有限公司");
    dialog.edtYhzh->SetText(kNewNumber);
    driver_.Pick(dialog, "edtYhhb", "中国建设银行");
    driver_.Pick(dialog, "edtXzqh", "福田区");
    driver_.Pick(dialog, "edtYhyywd", "中国建设银行深圳福田支行");
    driver_.Pick(dialog, "cbbBz", "人民币");
    driver_.Pick(dialog, "cbbZhxz", "基本存款账户");
    dialog.rb_sxjfzhbz_yes->SetChecked(true);
    dialog.rb_tfzhbz_no->SetChecked(true);
    driver_.Pick(dialog, "cbbSbjbjg", "深圳市社会保险基金管理局南山分局");
    dialog.btnOKClick(nullptr);
  });
  view_->btnNewClick(nullptr);
  ASSERT_EQ(view_->Grid()->RowCount(), 4) << ShownTexts().size();
  // The first query is the opening one. Each report is followed by a query, and one more query
  // comes before the click returns.
  EXPECT_EQ(AccountPosts(), (std::vector<std::string>{"query", "report", "query", "report", "query", "query"}));
  const std::string demotion = ReportMessage(0);
  EXPECT_TRUE(Holds(demotion, "<UpdateShbxfjfrCkzhzhxxGrid><updateShbxfjfrCkzhzhxxGridlb><ckzhuuid>CKZH0001</ckzhuuid>"))
      << demotion;
  EXPECT_TRUE(Holds(demotion, "<sxjfzhbz>N</sxjfzhbz>")) << demotion;
  // The empty insert element shows that the demotion travels alone; the new account is in the
  // second report, ReportMessage(1).
  EXPECT_TRUE(Holds(demotion, "<InsertShbxfjfrCkzhzhxxGrid></InsertShbxfjfrCkzhzhxxGrid>")) << demotion;
  const std::string insertion = ReportMessage(1);
  EXPECT_TRUE(Holds(insertion, std::string("<yhzh>") + kNewNumber + "</yhzh>")) << insertion;
  // The branch was picked by name, but the report carries its code.
  EXPECT_TRUE(Holds(insertion, "<yhyywdDm>105584000507</yhyywdDm>")) << insertion;
  EXPECT_TRUE(Holds(insertion, "<InsertShbxfjfrCkzhzhxxGrid><InsertShbxfjfrCkzhzhxxGridlb>")) << insertion;
  EXPECT_TRUE(Holds(insertion, "<sxjfzhbz>Y</sxjfzhbz>")) << insertion;
  EXPECT_EQ(ShownTexts().back(), "存款账户新增成功");

  driver_.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::Tfrm_CancelDwckzh&>(form);
    dialog.dtZxrq->SetText("2026-12-01");
    dialog.btnOKClick(nullptr);
  });
  // Rows count from 0, so row 3 is the last of the four, and its report names CKZH0003.
  view_->DoClickCell(nullptr, 3, velquor::TfrmDwckzhgl::kColDelete);
  const std::string deletion = ReportMessage(2);
  EXPECT_TRUE(Holds(deletion, "<DeleteShbxfjfrCkzhzhxxGrid><DeleteShbxfjfrCkzhzhxxGridlb><ckzhuuid>CKZH0003</ckzhuuid>"))
      << deletion;
  // The dialog takes a plain date; the report adds midnight to it.
  EXPECT_TRUE(Holds(deletion, "<zxrq>2026-12-01 00:00:00</zxrq>")) << deletion;
  EXPECT_EQ(ShownTexts().back(), "删除成功。");
  EXPECT_EQ(view_->Grid()->RowCount(), 3);
  ExpectNotLogged({kNewNumber, "4000023309200188871", "深圳市南山区云帆科技有限公司", "J5840001234501"});
}

}  // namespace
