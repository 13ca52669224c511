// The online payment view end to end: the base services loaded by the host's loader, the view compiled
// into this program as the business plug-in has it, the payment manager scripted from the demo scenario,
// the deposit accounts from the gateway simulator ("0107") in this process on the virtual clock, and the
// home-page stand-in receiving the view's notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_combo_box.h"
#include "demo_company.h"
#include "grid/adv_string_grid.h"
#include "host/home_page_stand_in.h"
#include "in_process_host.h"
#include "report/preview_form.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/testing/test_driver.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/payment/online_payment/online_payment_view.h"

namespace {

using nlohmann::json;


class PaymentViewGatewayTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = m7test::demo::kScenario, .gatewayScenario = m7test::demo::kScenario, .plugins = {"libcarravel.so"}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    // The session's configuration, as start-up fetches it: it offers the payment functions.
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host::ScriptedComponents& components = host_->Application().Services().components;
    components.LoadScenario(rtl::ParseJson(m7test::ReadText(m7test::demo::kScenario)));
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
    homePage_ = std::make_unique<host::HomePageStandIn>(*host_->Application().Services().sysParams);
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
    homePage_.reset();
  }

  void Open() {
    view_ = vcl::Create<velquor::TFrmOnlinePayment>(nullptr);
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IPaymentMgr.LoadQfxxList").empty(); }, 5000));
  }
  std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }
  // Ticks the first group, confirms, passes the security dialog and issues vouchers on the default account.
  void PayFirstGroupByVoucher(std::vector<std::string>& accounts) {
    view_->Grid()->SetCheckBoxState(0, 1, true);
    view_->CheckRow(1, true);
    host_->Application().Services().ui->QueueAnswer(1);
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // security
    driver_.OnNextModal([&](vcl::TCustomForm& form) {
      auto& choice = dynamic_cast<velquor::TFrmJkfsXz&>(form);
      for (int i = 0; i < choice.cbbCkzhzh->Items().Count(); ++i) accounts.push_back(choice.cbbCkzhzh->Items()[i]);
      choice.pnlYhdpzjkClick(nullptr);
      choice.btnOkClick(nullptr);
    });
    driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // 确认缴费
    driver_.OnNextModal([](vcl::TCustomForm& form) {
      EXPECT_NE(dynamic_cast<report::TfrxPreviewForm*>(&form), nullptr);
      form.SetModalResult(vcl::mrCancel);
    });
    view_->btnljjkClick(nullptr);
    EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  }

  vcl::driver::TestDriver driver_;
  velquor::TFrmOnlinePayment* view_ = nullptr;
  std::unique_ptr<host::HomePageStandIn> homePage_;
};

TEST_F(PaymentViewGatewayTest, VouchersIssuedOnTheGatewaysDepositAccountsThenTheRestIsReloaded) {
  Open();
  ASSERT_EQ(view_->Grid()->RowCount(), 5);
  EXPECT_TRUE(view_->Grid()->IsMergedCell(0, 1));
  std::vector<std::string> accounts;
  PayFirstGroupByVoucher(accounts);
  ASSERT_GE(accounts.size(), 2u);
  EXPECT_EQ(accounts[0], "请选择");
  EXPECT_NE(accounts[1].find("（***************8871）"), std::string::npos) << accounts[1];
  const auto issued = Calls("IPaymentMgr.IssueYhdjkpz");
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].arguments[0].size(), 2u);
  EXPECT_EQ(issued[0].arguments[1], json::object());
  EXPECT_EQ(Calls("IPaymentMgr.LoadQfxxList").size(), 2u);
  EXPECT_EQ(view_->Grid()->RowCount(), 3);
  // The rows left (May and June 2024) are past their deadlines: the home page keeps its reminder.
  EXPECT_TRUE(homePage_->Received().empty());
  // Neither the deposit account nor the payer's bank account reaches the log.
  const std::string log = host_->LogText();
  for (const char* secret : {"4000023309200188871", "755912345610801"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(PaymentViewGatewayTest, PayingTheLastArrearsByVoucherOpensTheVoucherRecords) {
  host::ScriptedComponents& components = host_->Application().Services().components;
  json member = rtl::ParseJson(m7test::ReadText(m7test::demo::kScenario))["paymentMgr"];
  member["LoadQfxxList"][1]["out"]["arrears"] = json::array();
  components.paymentMgr->Script().Load(member, "paymentMgr", {});
  Open();
  std::vector<std::string> accounts;
  PayFirstGroupByVoucher(accounts);
  ASSERT_EQ(homePage_->Received().size(), 2u);
  EXPECT_EQ(homePage_->Received()[0].message, host::kReminderItemMessage);
  EXPECT_EQ(homePage_->Received()[0].text,
            R"({"funccode": "M7300-01-05-01-00","funcparam": "","message": "","action": "delete"})");
  EXPECT_EQ(homePage_->Received()[1].message, host::kTodoItemMessage);
  const auto opened = host_->Application().Services().platform->Requests().openedFunctions;
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().first, "M7300-01-05-02-00");
}

}  // namespace
