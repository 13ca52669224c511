// The declaration-and-payment mode view end to end: the current agreement, and a change to another one
// through the authorisation page.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "agreement_view_suite.h"
#include "common/intf/kjywr_info_intf.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "gateway/gateway_script.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/web_browser.h"
#include "vcl/kernel/timer.h"
#include "velquor/payment/sqxys_dialog.h"
#include "velquor/payment/payment_mode/payment_mode_view.h"

namespace {

using nlohmann::json;

constexpr char kModeListTask[] = "dkdj/sfxy/sfxycx";

class PaymentModeGatewayTest : public m7test::AgreementViewSuite<velquor::TFrmSbJfMode> {
protected:
  // The demo's agreements with the verified batch-debit one ("XYUUID0005") flagged "3".
  static void ListWithFlagThreeCurrent() {
    // The list is copied from the demo and only "pkbz" is altered, so the account numbers and bank
    // names the test expects remain the demo's own.
    const json demo = rtl::ParseJson(m7test::ReadText(m7test::kAgreementDemo));
    json list = demo["gateway"]["tasks"][kModeListTask][0]["answer"]["data"];
    for (json& agreement : list) {
      if (agreement["sfxydjuuid"] == "XYUUID0005") agreement["pkbz"] = "3";
    }
    // The answer is scripted under the follow-up path, here "dkdj/sfxy/sfxycxfk", and its data is
    // JSON text, hence the dump.
    gateway::ScriptStep step;
    step.feedbackPath = std::string(kModeListTask) + "fk";
    step.answer.data = list.dump();
    host_->Gateway().Script(kModeListTask, {step});
  }
  void Open() {
    Show(1200, 700);
    // The wait ends when the view's start-up timer is off, and fails after 5000 if it is still on.
    ASSERT_TRUE(driver_.WaitUntil([&] { return !view_->tmrInit->Enabled(); }, 5000));
  }
  // The agreements and flags of this test's "sfxygx" posts, in order.
  std::vector<std::string> SentSwitches() const {
    std::vector<std::string> sent;
    for (size_t i = 0; i < PostsTo("dkdj/sfxy/sfxygx").size(); ++i) {
      const std::string message = m7test::SentData(BodyTo("dkdj/sfxy/sfxygx", i));
      // Takes the text between a tag and its closing tag: for "pkbz" the start moves 4 + 2
      // characters, past the name and its two brackets. An absent tag gives "(none)", which keeps
      // it distinct from an empty one.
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
};

TEST_F(PaymentModeGatewayTest, TheCurrentAgreementIsShownAndAnotherRowSwitchesItOffThenTheNewOneOn) {
  // Scripted before the view opens, so that its first query already finds the flagged agreement.
  ListWithFlagThreeCurrent();
  common::GetIKjywrInfo()->SetKjywrmc("测试<b>&");
  Open();
  EXPECT_EQ(view_->lblJffs->Caption(), "自动申报缴费");
  EXPECT_EQ(view_->lblYhxx->Caption(),
            "自动扣款的税库银三方协议号：3244030000005，银行行别：招商银行，银行账号：755912345610555");
  ASSERT_EQ(view_->Grid()->RowCount(), 3);  // the verified two under the header
  // Grid rows count the header and indexes do not: index 1 is row 2, and choosing row 1 below
  // gives index 0, the other agreement.
  ASSERT_EQ(view_->CurrentIndex(), 1);

  view_->rbZdsbjf->SetChecked(true);
  view_->ChooseRow(1);
  ASSERT_EQ(view_->ChosenIndex(), 0);
  std::string pageFile;
  // Both answers are queued before the click, in the order the dialogs appear, because the click
  // handler runs them modally before it returns.
  driver_.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // security
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<velquor::TfrmSqxys&>(form);
    // The path is kept while the dialog exists, for the check after it has closed.
    pageFile = dialog.PageFile();
    const std::string text = dialog.wbAgreement->Document()->Body().InnerText();
    EXPECT_NE(text.find("测试<b>&"), std::string::npos) << text;  // as text, not markup
    dialog.chkAgree->SetChecked(true);
    dialog.chkAgreeClick(nullptr);
    dialog.btnOKClick(nullptr);
  });
  view_->btnOKClick(nullptr);
  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  // The order matters: the old agreement goes to "0" before the new one gets "3".
  EXPECT_EQ(SentSwitches(), (std::vector<std::string>{"XYUUID0005:0", "XYUUID0003:3"}));
  EXPECT_EQ(ShownTexts().back(), "单位社保费自动申报缴费设置成功。");
  // An empty path would also count as not existing, so the deletion check needs a real one first.
  ASSERT_FALSE(pageFile.empty());
  EXPECT_FALSE(std::filesystem::exists(pageFile));
  ExpectNotLogged({"755912345610555", "4000023309200188871", "深圳市南山区云帆科技有限公司"});
}

}  // namespace
