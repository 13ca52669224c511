// The declaration-and-payment mode view end to end: the view and its authorisation dialog compiled into
// this program as the business plug-in has them, Carravel's agreement and bank-dictionary services loaded
// by the host's loader, posting signed over TLS to the gateway simulator of the agreement demo in this
// process on the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "sfxy_gateway_suite.h"
#include "vcl/controls/label.h"
#include "vcl/controls/web_browser.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/payment/frm_sqxys.h"
#include "velquor/payment/payment_mode_view.h"

namespace {

using nlohmann::json;

constexpr char kModeDemo[] = M7_SOURCE_DIR "/resources/scenarios/sfxy_demo.json";
constexpr char kModeListTask[] = "dkdj/sfxy/sfxycx";

class PaymentModeGatewayTest : public m7test::SfxyGatewaySuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kModeDemo, .gatewayScenario = kModeDemo, .plugins = {"libcarravel.so"}});
    common::GetIKjywrInfo()->SetDjxh("10114403000046211548");
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
  }
  void SetUp() override {
    SfxyGatewaySuite::SetUp();
    host_->Application().Services().ui->ClearJournal();
  }
  void TearDown() override {
    if (view_ != nullptr) view_->Free();
  }

  // The demo's agreements with the verified batch-debit one ("XYUUID0005") flagged "3".
  static void ListWithFlagThreeCurrent() {
    json list = json::parse(m7test::ReadText(kModeDemo))["gateway"]["tasks"][kModeListTask][0]["answer"]["data"];
    for (json& agreement : list) {
      if (agreement["sfxydjuuid"] == "XYUUID0005") agreement["pkbz"] = "3";
    }
    gateway::ScriptStep step;
    step.feedbackPath = std::string(kModeListTask) + "fk";
    step.answer.data = list.dump();
    host_->Gateway().Script(kModeListTask, {step});
  }
  void Open() {
    view_ = vcl::Create<velquor::TFrmSbJfMode>(nullptr);
    view_->SetBounds(0, 0, 1200, 700);
    view_->Show();
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrInit->Enabled(); }, 5000));
  }
  // The agreements and flags of this test's "sfxygx" posts, in order.
  std::vector<std::string> SentSwitches() const {
    std::vector<std::string> sent;
    for (size_t i = 0; i < PostsTo("dkdj/sfxy/sfxygx").size(); ++i) {
      const std::string message = m7test::SentData(BodyTo("dkdj/sfxy/sfxygx", i));
      const auto member = [&](const std::string& name) {
        const size_t start = message.find("<" + name + ">");
        if (start == std::string::npos) return std::string("(none)");
        const size_t from = start + name.size() + 2;
        return message.substr(from, message.find("</" + name + ">", from) - from);
      };
      sent.push_back(member("sfxydjuuid") + ":" + member("pkbz"));
    }
    return sent;
  }

  vcl::driver::TestDriver driver_;
  velquor::TFrmSbJfMode* view_ = nullptr;
};

TEST_F(PaymentModeGatewayTest, TheCurrentAgreementIsShownAndAnotherRowSwitchesItOffThenTheNewOneOn) {
  ListWithFlagThreeCurrent();
  common::GetIKjywrInfo()->SetKjywrmc("测试<b>&");
  Open();
  EXPECT_EQ(view_->lblJffs->Caption(), "自动申报缴费");
  EXPECT_EQ(view_->lblYhxx->Caption(),
            "自动扣款的税库银三方协议号：3244030000005，银行行别：招商银行，银行账号：755912345610555");
  ASSERT_EQ(view_->Grid()->RowCount(), 3);  // the verified two under the header
  ASSERT_EQ(view_->CurrentIndex(), 1);

  view_->rbZdsbjf->SetChecked(true);
  view_->ChooseRow(1);
  ASSERT_EQ(view_->ChosenIndex(), 0);
  std::string pageFile;
  driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // security
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmSqxys&>(form);
    pageFile = dialog.PageFile();
    const std::string text = dialog.wbAgreement->Document()->Body().InnerText();
    EXPECT_NE(text.find("测试<b>&"), std::string::npos) << text;  // as text, not markup
    dialog.chkAgree->SetChecked(true);
    dialog.chkAgreeClick(nullptr);
    dialog.btnOKClick(nullptr);
  });
  view_->btnOKClick(nullptr);
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_EQ(SentSwitches(), (std::vector<std::string>{"XYUUID0005:0", "XYUUID0003:3"}));
  EXPECT_EQ(ShownTexts().back(), "单位社保费自动申报缴费设置成功。");
  ASSERT_FALSE(pageFile.empty());
  EXPECT_FALSE(std::filesystem::exists(pageFile));
  ExpectNotLogged({"755912345610555", "4000023309200188871", "深圳市南山区云帆科技有限公司"});
}

}  // namespace
