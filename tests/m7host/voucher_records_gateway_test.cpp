// The bank-side voucher records view end to end: the view compiled into this program as the business
// plug-in has it, the payment manager's voucher store scripted, Carravel's fee-payment service loaded by
// the host's loader and posting signed over TLS to the gateway simulator of the demo in this process on
// the virtual clock, with the debit-state query switched on for the area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/date_edit.h"
#include "gateway/gateway_script.h"
#include "rtl/base64.h"
#include "sfxy_gateway_suite.h"
#include "vcl/testing/test_driver.h"
#include "velquor/payment/voucher_records/voucher_records_view.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr char kVoucherDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kUnlockTask[] = "dkdj/sbfjn/qfxxjs";
constexpr char kFirstSlip[] = "333036240600001234";
constexpr char kSecondSlip[] = "333036240600005678";
constexpr char kSlipAccount[] = "4000023309200188871";
constexpr char kSlipAccountName[] = "深圳市南山区云帆科技有限公司";

// The bank's debit answer for one slip, handed out on the send's fetch.
gateway::ScriptStep DebitStateAnswer(const std::string& kkztDm) {
  gateway::ScriptStep step;
  step.sendAndFetch = true;
  step.feedbackPath = std::string(kUnlockTask) + "fk";
  step.answer.data = json(rtl::Base64Encode(R"(<?xml version="1.0" encoding="UTF-8"?><taxML><code>00000</code>)"
                                            "<spxx><reCode>000</reCode><reMsg>查询成功</reMsg><kkztDm>" +
                                            kkztDm + "</kkztDm></spxx></taxML>"))
                         .dump();
  return step;
}

class VoucherRecordsGatewayTest : public m7test::SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kVoucherDemo,
               .gatewayScenario = kVoucherDemo,
               .plugins = {"libcarravel.so"},
               .differs = {{"sfktKkjgCx", "Y"}}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    SfxyGatewaySuite::SetUp();
    host::ScriptedComponents& components = host_->Application().Services().components;
    json open = json::array({{{"dzsphm", kFirstSlip}, {"skssswjgDm", "14403050000"}},
                             {{"dzsphm", kSecondSlip}, {"skssswjgDm", "14403050000"}}});
    for (json& slip : open) {
      slip["jkzh"] = kSlipAccount;
      slip["zhmc"] = kSlipAccountName;
    }
    components.paymentMgr->Script().Load({{"ListYhdjkpzByJkzt", {{"result", true}, {"out", {{"rows", open}}}}},
                                          {"SetYhdjkpzKkzt", {{"result", true}}},
                                          {"SaveJfmx", {{"result", true}}},
                                          {"CountYhdjkpz", {{"result", 0}}},
                                          {"LoadYhdjkpzPage", {{"result", true}, {"out", {{"rows", json::array()}}}}}},
                                         "paymentMgr", {});
    components.journal->Clear();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  void Open() {
    view_ = vcl::Create<velquor::TFrmBankPayment>(nullptr);
    view_->SetBounds(0, 0, 1392, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !Calls("IPaymentMgr.LoadYhdjkpzPage").empty(); }, 5000));
  }
  static std::vector<host::RecordedCall> Calls(const std::string& operation) {
    return host_->Application().Services().components.journal->CallsOf(operation);
  }

  vcl::driver::TestDriver driver_;
  velquor::TFrmBankPayment* view_ = nullptr;
};

TEST_F(VoucherRecordsGatewayTest, TheReloadAsksTheBankForEachOpenSlipAndStoresOnlyKnownStates) {
  host_->Gateway().Script(kUnlockTask, {DebitStateAnswer("01"), DebitStateAnswer("09")});
  Open();
  const auto sends = PostsTo(kUnlockTask);
  ASSERT_EQ(sends.size(), 2u);
  const char* slips[] = {kFirstSlip, kSecondSlip};
  for (size_t i = 0; i < sends.size(); ++i) {
    const std::string message = m7test::SentData(BodyTo(kUnlockTask, i));
    EXPECT_NE(message.find(slips[i]), std::string::npos) << message;
  }
  const auto stored = Calls("IPaymentMgr.SetYhdjkpzKkzt");
  ASSERT_EQ(stored.size(), 1u);  // "09" stands for no state
  EXPECT_EQ(stored[0].arguments, json({kFirstSlip, "000查询成功", 3}));
  EXPECT_EQ(Calls("IPaymentMgr.CountYhdjkpz").size(), 1u);
  ExpectNotLogged({kSlipAccount, kSlipAccountName});
}

TEST_F(VoucherRecordsGatewayTest, TheSearchFetchesThePeriodsPaymentsFirstAndStoresThem) {
  Open();
  const size_t reloads = Calls("IPaymentMgr.CountYhdjkpz").size();
  view_->dtFkssqq->SetText("2026-11");
  view_->dtFkssqz->SetText("2026-12");
  view_->btnSearchClick(nullptr);
  const ordered_json asked = OnlyBodyTo("dkdj/sbfjn/jfmxcx");
  EXPECT_EQ(asked.value("djxh", ""), "10114403000046211548");
  EXPECT_EQ(asked.value("fkssqq", ""), "2026-11-01");
  EXPECT_EQ(asked.value("fkssqz", ""), "2026-12-31");
  EXPECT_EQ(asked["jflxDmlb"], ordered_json::array({"51", "73"}));
  const auto saved = Calls("IPaymentMgr.SaveJfmx");
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0].arguments[0].size(), 2u);  // the demo's two payment records
  EXPECT_EQ(saved[0].arguments[0][0].value("dzsphm", ""), "344036251200000011");
  EXPECT_EQ(saved[0].arguments[1], "2026-11-01");
  EXPECT_EQ(saved[0].arguments[2], "2026-12-31");
  EXPECT_EQ(Calls("IPaymentMgr.CountYhdjkpz").size(), reloads + 1);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"未查询到缴费凭证打印记录"});
}

}  // namespace
