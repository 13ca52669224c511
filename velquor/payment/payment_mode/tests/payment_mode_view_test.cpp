// The declaration-and-payment mode view: what it shows of the verified agreements, the order of its
// checks, the questions of each direction and the flags it sends; the authorisation page and its dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/label.h"
#include "vcl/controls/web_browser.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/payment/sqxys_dialog.h"
#include "velquor/payment/payment_mode/payment_mode_view.h"
#include "velquor/payment/tests/agreement_test_world.h"
#include "velquor/core/tests/fake_user_rights.h"

namespace velquor {
namespace {

// Relative path, joined both to the resources folder in the source tree and to the test world's
// sub-application folder, so the copy made by the fixture and the files written by later tests are
// the same page.
constexpr char kLicenceTemplate[] = "Templates/license/用人单位选择自动申报缴费方式授权协议书.html";

// Switching on turns 1 and 2 into 1 and 0, 3, 4 and 5 into 3; switching off turns 1 into 2 and 3
// into 0 and leaves the others. The two are not inverses: 5 switched on is 3, and 3 switched off
// is 0. Empty or unknown text comes back unchanged both ways.
TEST(PaymentModeFlagsTest, SwitchingFollowsTheFlagTable) {
  struct FlagCase {
    const char* before;
    const char* on;
    const char* off;
  } const flagCases[] = {{"0", "3", "0"}, {"1", "1", "2"}, {"2", "1", "2"}, {"3", "3", "0"},
                         {"4", "3", "4"}, {"5", "3", "5"}, {"", "", ""},    {"abc", "abc", "abc"}};
  for (const auto& c : flagCases) {
    EXPECT_EQ(PkbzSwitchedOn(c.before), c.on) << c.before;
    EXPECT_EQ(PkbzSwitchedOff(c.before), c.off) << c.before;
  }
}

// The second value passed is itself the placeholder word nsrsbh and has to come out as it went in,
// while the markup characters of the company and bank names become entities.
TEST(AuthorisationPageTest, ValuesAreEscapedAndPlacedInOnePass) {
  const nlohmann::json agreement = {{"sfxyh", "XY1"}, {"yhhbMc", "建行\"总行\""}, {"jkzh", "6217"}};
  EXPECT_EQ(
      FillAuthorisationPage("<p>companyname/nsrsbh/sfxyh/bankname/bankaccount</p>", "测试<b>&", "nsrsbh", agreement),
      "<p>测试&lt;b&gt;&amp;/nsrsbh/XY1/建行&quot;总行&quot;/6217</p>");
  // A word inside other text is replaced as well.
  EXPECT_EQ(FillAuthorisationPage("xcompanynamex", "A", "", agreement), "xAx");
}

// The service's list and the view's list are numbered differently. The service holds A, U, B, C;
// the view drops U, whose status is 01, and keeps A, B, C at indexes 0 to 2, shown in grid rows 1
// to 3. So B is world.sfxy->list[2] but ChooseRow(2) and ChosenIndex() 1.
class PaymentModeViewTest : public ::testing::Test {
protected:
  PaymentModeViewTest() {
    RegisterViewClass(&TFrmSbJfMode::StaticClass(), ViewId(kPaymentModeMenuCode));
    world.services.library->Register(common::IUserRightsService::IID, rights.Get());
    common::ReleaseServiceAccessors();
    // Only bank 105 takes batch debit here, which is why C, moved to bank 102 below, is the grey
    // row. Its bank name is blanked so that the name in the grid must come from the bank code.
    world.yhxx->pkyhhbDm = {"105"};
    auto current = testing::SavedAgreement("A", "3", "02");
    auto other = testing::SavedAgreement("B", "5", "02");
    auto grey = testing::SavedAgreement("C", "5", "02");
    grey["yhhbDm"] = "102";
    grey["yhhbMc"] = "";
    world.sfxy->list = nlohmann::json::array({current, testing::SavedAgreement("U", "5", "01"), other, grey});
    std::filesystem::create_directories(world.SubAppFolder() + "Templates/license");
    // copy_file throws when the target exists, so each test needs a sub-application folder that
    // does not hold the page yet.
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/" + kLicenceTemplate,
                               world.SubAppFolder() + kLicenceTemplate);
  }
  // The view is freed while the services it was opened with still exist, because members are
  // destroyed only after this body. It stays null in tests that show the dialog without calling
  // Open.
  ~PaymentModeViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Returns once the view's start timer has switched itself off, waiting up to 5000 ms; the labels
  // and the grid are read only after that.
  void Open() {
    view = testing::MenuView<TFrmSbJfMode>(kPaymentModeMenuCode);
    ASSERT_NE(view, nullptr);
    view->Show();
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  // The updates sent so far as "id:flag" in call order, for example "A:0" for agreement A switched
  // off. The list grows over the whole test, so a later check repeats the earlier entries.
  std::vector<std::string> Updates() {
    std::vector<std::string> flags;
    for (const auto& call : world.sfxy->calls) {
      if (call.operation == "synUpdateSfxyxx")
        flags.push_back(call.agreement["sfxydjuuid"].get<std::string>() + ":" +
                        call.agreement["pkbz"].get<std::string>());
    }
    return flags;
  }
  // Answers the next modal form with OK. It must be queued before the click that opens the form,
  // and before the handler of a form that appears later.
  void PassSecurity() {
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  }

  testing::AgreementWorld world;
  rtl::ComPtr<testing::FakeUserRights> rights = rtl::MakeCom<testing::FakeUserRights>();
  TFrmSbJfMode* view = nullptr;
};

// Walks one choice through its conditions: the automatic mode has to be selected and the row's
// bank has to allow batch debit; going back to self payment drops the choice.
TEST_F(PaymentModeViewTest, VerifiedAgreementsAreListedAndOnlyBatchDebitBanksCanBeChosen) {
  Open();
  EXPECT_EQ(view->lblJffs->Caption(), "自动申报缴费");
  EXPECT_EQ(view->lblYhxx->Caption(),
            "自动扣款的税库银三方协议号：XYA，银行行别：中国建设银行，银行账号：6217000012345678");
  EXPECT_TRUE(view->lblHasSfxy->Visible());
  EXPECT_FALSE(view->lblQdxy->Visible());
  // One heading row and three agreements; U is not listed.
  ASSERT_EQ(view->Grid()->RowCount(), 4);
  EXPECT_EQ(view->Grid()->Cells(1, 3), "中国工商银行");
  EXPECT_EQ(view->Agreements()[2]["yxyh"], "0");
  EXPECT_EQ(view->CurrentIndex(), 0);
  view->ChooseRow(2);  // automatic payment not chosen yet
  EXPECT_EQ(view->ChosenIndex(), -1);
  view->rbZdsbjf->SetChecked(true);
  view->ChooseRow(3);  // grey
  EXPECT_EQ(view->ChosenIndex(), -1);
  view->ChooseRow(2);
  // Grid row 2 is index 1, since row 0 is the heading.
  EXPECT_EQ(view->ChosenIndex(), 1);
  EXPECT_TRUE(view->Grid()->GetRadioButtonState(0, 2));
  view->rbZxsbjf->SetChecked(true);
  view->rbZxsbjfClick(nullptr);
  EXPECT_EQ(view->ChosenIndex(), -1);
  EXPECT_FALSE(view->Grid()->GetRadioButtonState(0, 2));
}

// Takes one view through three lists that leave nothing to change: two automatic accounts, no
// verified agreement, and a failed fetch. Messages() is compared with a single text each time, so
// it has to hand back only what was shown since the previous call.
TEST_F(PaymentModeViewTest, ListsThatAllowNoChangeSayWhy) {
  // B becomes automatic beside A, whose flag is already 3, which makes two debit accounts.
  world.sfxy->list[2]["pkbz"] = "1";
  Open();
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"查询到当前单位存在多个自动申报缴费账户，系统无法支持修改，请至大厅设置。"});
  EXPECT_FALSE(view->btnOK->Enabled());
  EXPECT_EQ(view->lblJffs->Caption(), "");

  // The flag 3 of an unverified agreement does not count, so the mode reads as self payment.
  world.sfxy->list = nlohmann::json::array({testing::SavedAgreement("U", "3", "01")});
  view->lblRefreshClick(nullptr);
  EXPECT_TRUE(view->lblNosfxy->Visible());
  EXPECT_EQ(view->lblJffs->Caption(), "自行申报缴费");
  EXPECT_FALSE(view->btnOK->Enabled());

  world.sfxy->listFails = true;
  view->lblRefreshClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"单位三方协议获取失败，请重新获取。"});
  EXPECT_TRUE(view->lblSfxyError->Visible());
  EXPECT_TRUE(view->lblRefresh->Visible());
  EXPECT_TRUE(view->lblNosfxy->Visible());
}

// Each click gets one step further: no mode selected, then no account chosen, then the account
// already in use. No answer and no modal handler is queued, because the refusals have to come
// before any question.
TEST_F(PaymentModeViewTest, ChecksComeInOrderBeforeAnyQuestion) {
  Open();
  view->btnOKClick(nullptr);
  view->rbZdsbjf->SetChecked(true);
  view->btnOKClick(nullptr);
  view->ChooseRow(1);  // the current one
  view->btnOKClick(nullptr);
  EXPECT_EQ(world.Messages(),
            (std::vector<std::string>{"请选择申报缴费方式。", "请选择1个三方协议作为自动扣费银行账户。",
                                      "本单位已采用自动申报缴费方式，且扣费账户无变更，请核对后重新提交。"}));
  // With A at 5 no agreement is automatic, so self payment is already the mode and choosing it is
  // refused.
  world.sfxy->list[0]["pkbz"] = "5";
  view->lblRefreshClick(nullptr);
  view->rbZxsbjf->SetChecked(true);
  view->btnOKClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"本单位已采用自行申报缴费方式，请核对后重新提交。"});
  EXPECT_TRUE(Updates().empty());
}

// Answer 2 ends the click with nothing sent. Answer 1 leads on to the security form and the
// update, where A's flag 3 becomes 0.
TEST_F(PaymentModeViewTest, SelfModeAsksAndSwitchesTheCurrentAgreementOff) {
  Open();
  world.differ->values["4403/sfxy_xgrdm"] = "XGR01";
  view->rbZxsbjf->SetChecked(true);
  world.services.host.ui->QueueAnswer(2);  // no
  view->btnOKClick(nullptr);
  EXPECT_TRUE(Updates().empty());
  world.services.host.ui->QueueAnswer(1);
  PassSecurity();
  // The fake does not apply updates to its own list, so the new flag is set by hand for the reload
  // that follows the change.
  world.sfxy->list[0]["pkbz"] = "0";  // what the service answers afterwards
  view->btnOKClick(nullptr);
  EXPECT_EQ(Updates(), std::vector<std::string>{"A:0"});
  EXPECT_EQ(world.sfxy->calls.back().operation, "GetSfxyLb");
  const auto messages = world.Messages();
  EXPECT_EQ(messages.back(),
            "单位社保费自行申报缴费设置成功，设置结果当日生效。若当月已经生成批扣清册，本月仍会自动扣款。");
  EXPECT_EQ(view->lblJffs->Caption(), "自行申报缴费");
}

// Two modal forms appear in a fixed order, the security form and then the authorisation page, and
// their handlers are queued in that order. Only after both is A switched off and B switched on.
TEST_F(PaymentModeViewTest, AnotherAccountSwitchesTheOldOffThenTheNewOnAfterTheAuthorisation) {
  Open();
  world.company->SetKjywrmc("测试<b>&");
  view->rbZdsbjf->SetChecked(true);
  view->ChooseRow(2);
  std::string pageFile;
  PassSecurity();
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSqxys&>(form);
    pageFile = dialog.PageFile();
    EXPECT_TRUE(std::filesystem::exists(pageFile));
    // The filled page holds account data, so the file may be read and written by its owner alone.
    EXPECT_EQ(std::filesystem::status(pageFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string body = dialog.wbAgreement->Document()->Body().InnerText();
    // The name is escaped in the page's source, so its visible text shows the characters as typed
    // and no bold element appears.
    EXPECT_NE(body.find("授权单位：测试<b>&"), std::string::npos) << body;
    EXPECT_NE(body.find("三方协议号：XYB"), std::string::npos);
    EXPECT_FALSE(dialog.btnOK->Enabled());
    dialog.chkAgree->SetChecked(true);
    dialog.chkAgreeClick(nullptr);
    EXPECT_TRUE(dialog.btnOK->Enabled());
    // Any navigation away from the page has to be cancelled through this flag.
    bool cancel = false;
    dialog.wbAgreement->OnBeforeNavigate2(nullptr, "https://example.com/", cancel);
    EXPECT_TRUE(cancel);
    dialog.btnOKClick(nullptr);
  });
  view->btnOKClick(nullptr);
  EXPECT_EQ(Updates(), (std::vector<std::string>{"A:0", "B:3"}));
  // The name was captured while the dialog was open; the file must be gone once the dialog has
  // closed.
  EXPECT_FALSE(pageFile.empty());
  EXPECT_FALSE(std::filesystem::exists(pageFile));
  EXPECT_EQ(world.Messages().back(), "单位社保费自动申报缴费设置成功。");

  // A refused switch-off stops before the new account and says why.
  world.sfxy->updateMessage = "协议不存在";
  // The mode and row are chosen again because the list was reloaded after the first change. The
  // fake's list still has A at 3, so A is switched off first once more, and the refusal keeps a
  // second "B:3" from being sent.
  view->rbZdsbjf->SetChecked(true);
  view->ChooseRow(2);
  PassSecurity();
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  view->btnOKClick(nullptr);
  EXPECT_EQ(Updates(), (std::vector<std::string>{"A:0", "B:3", "A:0"}));
  EXPECT_EQ(world.Messages().back(), "用人单位申报缴费方式修改失败，请重新设置，失败原因【协议不存在】。");
}

// Shows the dialog directly, without the view. The first content is 2 MiB of spaces plus a
// paragraph; the second begins its text with byte 0xB2, which cannot start a UTF-8 character. In
// both cases no page file is made and no document is loaded, and cancelling returns false.
TEST_F(PaymentModeViewTest, AnOversizedOrNonUtf8TemplateLeavesThePageEmpty) {
  const std::string path = world.SubAppFolder() + kLicenceTemplate;
  const std::string oversized = "<p>companyname</p>" + std::string(2 * 1024 * 1024, ' ');
  for (const std::string& content : {oversized, std::string("<p>\xB2\xE2\xCA\xD4 companyname</p>")}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    world.driver.OnNextModal([](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmSqxys&>(form);
      EXPECT_EQ(dialog.PageFile(), "");
      EXPECT_EQ(dialog.wbAgreement->Document(), nullptr);
      dialog.btnCancelClick(nullptr);
    });
    EXPECT_FALSE(ShowSqxys(testing::SavedAgreement("A", "3", "02")));
  }
  // A template that does not exist also gives an empty page file name.
  std::filesystem::remove(path);
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    EXPECT_EQ(dynamic_cast<TfrmSqxys&>(form).PageFile(), "");
    form.SetModalResult(vcl::mrCancel);
  });
  EXPECT_FALSE(ShowSqxys(testing::SavedAgreement("A", "3", "02")));
}

}  // namespace
}  // namespace velquor
