// The operator login, the password reset and the company login at start-up, through Carravel's real
// services, the host's platform manager with its client database, and the forms as a person uses them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/view_class_registry.h"
#include "login_world.h"
#include "ostrane/company/company_login_action.h"
#include "ostrane/company/register_form.h"
#include "ostrane/company/start_param.h"
#include "ostrane/bootstrap/bootstrap_proc.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/login/login_dialog.h"
#include "ostrane/login/pwd_login_form.h"
#include "ostrane/login/reset_pwd_form.h"
#include "ostrane/login/login_flow_container.h"
#include "ostrane/core/startup_actions.h"
#include "host/tarvex/tarvex.h"
#include "controls/nuv_check_box.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/testing/test_driver.h"

namespace startup_test {
namespace {

using host::MessageKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kPassword[] = "Demo1234";

// Stands in for the identity pages of the login flow: "下一步" finishes the flow with "ModalResult" 1.
class FinishingPage : public ostrane::TFlowPage {
public:
  explicit FinishingPage(vcl::TComponent* owner) : TFlowPage(owner) {}
  // The static local is made on the first call and keeps its address, which the view registry is
  // given below.
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<FinishingPage>("TFinishingPage", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // One list serves both page classes, as RealnamePage inherits it. The fixture empties it before
  // each test.
  static inline std::vector<std::string> shownFlows;  // "djxh|nsrsbh" of each page shown

protected:
  void LoadLayout() override {}
  // An unset flow value reads as empty, so a flow without a company is noted as "|".
  void Prepare() override { shownFlows.push_back(FlowValue("djxh") + "|" + FlowValue("nsrsbh")); }
  void Next() override {
    // The result is stored before Finish, so it is already in the flow's data when the flow ends.
    container_->GetDataVO()->SetString(ostrane::kModalResultKey, "1");
    container_->Finish();
  }
};

// The same page filed as the real-name page, to tell which one the flow opened.
class RealnamePage : public FinishingPage {
public:
  using FinishingPage::FinishingPage;
  // Needs its own class object and ClassType; with the inherited ones it would report
  // "TFinishingPage" and the tests could not tell the two pages apart.
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<RealnamePage>("TRealnamePage", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class StartupLoginTest : public ::testing::Test {
protected:
  StartupLoginTest() {
    world_.Reset(kPassword);
    FinishingPage::shownFlows.clear();
    common::RegisterViewClass(&FinishingPage::StaticClass(), "ostrane_check_pwd");
    common::RegisterViewClass(&RealnamePage::StaticClass(), "ostrane_realname_login");
  }
  // The start parameter is held outside the fixture, so it is cleared here; otherwise the next
  // test would start with this one's company.
  ~StartupLoginTest() override { ostrane::SetStartParamArgument(std::nullopt); }

  // The page the login container shows now.
  ostrane::TfrmPwdLogin& PasswordPage(vcl::TCustomForm& dialog) {
    // The static_cast checks nothing, so pass only the login dialog. The page itself is checked,
    // and a wrong one throws, because a function returning a reference cannot use a fatal ASSERT.
    auto* page = dynamic_cast<ostrane::TfrmPwdLogin*>(static_cast<ostrane::TfrmLogin&>(dialog).Container().CurrentPage());
    if (page == nullptr) throw std::runtime_error("the password page is not shown");
    return *page;
  }
  // Sets the text directly, replacing what is there, so it can be called repeatedly on the same
  // page. Tests that depend on key strokes use the driver's Type instead.
  void LogIn(vcl::TCustomForm& dialog, const std::string& password) {
    ostrane::TfrmPwdLogin& page = PasswordPage(dialog);
    page.edtPassword->SetText(password);
    driver_.Click(page, "btnLogin");
  }
  // Asks for the page anew on each call, as a successful "下一步" replaces it. Use it only while the
  // reset form is open; the same goes for RegisterPage and its form.
  vcl::TCustomForm& ResetPage() { return *ostrane::TfrmResetPwd::Open()->Container().GetCurrentPage(); }
  vcl::TCustomForm& RegisterPage() { return *ostrane::TfrmRegister::Open()->Container().GetCurrentPage(); }
  // Wraps the parameters as the process argument carries them: "nsrsbh=X" becomes
  // "StartParam=nsrsbh=X;EndParam".
  void StartWith(const std::string& params) { ostrane::SetStartParamArgument("StartParam=" + params + ";EndParam"); }
  // Loads the system configuration with the switch, as the client does once it runs.
  void LoadConfiguration(const char* enableKxyz) {
    // The reply is queued first because the call below consumes it at once. Clearing posted
    // afterwards leaves only the test's own requests to count. A failed ASSERT here returns from
    // this helper alone; the calling test carries on.
    world_.comm->replies.push_back(carravel::testing::ScriptedReply{
        .data = std::string(R"({"menuLb":[],"JS_XTCS":{"ENABLE_KXYZ":")") + enableKxyz + R"("}})"});
    ASSERT_TRUE(common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true));
    world_.comm->posted.clear();
  }

  LoginWorld& world_ = LoginWorld::Instance();
  vcl::driver::TestDriver driver_;
};

TEST_F(StartupLoginTest, AWrongPasswordIsRefusedAndTheRightOneLogsIn) {
  // A refusal leaves the dialog open, so a single answer makes three attempts: the untouched
  // prompt, a wrong password and the right one. The first two give the two messages expected
  // below.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    EXPECT_EQ(dialog.Caption(), "登录");
    ostrane::TfrmPwdLogin& page = PasswordPage(dialog);
    EXPECT_FALSE(page.lblRealnameLogin->Visible());  // login type "0"
    // The prompt itself is checked as a password, and refused.
    driver_.Click(page, "btnLogin");
    LogIn(dialog, "wrong1234");
    LogIn(dialog, kPassword);
  });
  EXPECT_TRUE(ostrane::Links().loginAction->Execute());
  EXPECT_THAT(world_.Shown(MessageKind::Information), ElementsAre("密码错误。", "密码错误。"));
}

TEST_F(StartupLoginTest, NoDialogWhenThePasswordIsNotEnabled) {
  // With the password switched off the login counts as successful without asking anything.
  world_.Operators()->SetLoginPwdEnabled(false);
  EXPECT_TRUE(ostrane::Links().loginAction->Execute());
  EXPECT_EQ(driver_.ModalsShown().size(), 0u);
}

TEST_F(StartupLoginTest, TheLoginTypeChoosesTheFirstPage) {
  struct Case {
    const char* loginType;
    std::string page;  // the page shown, "" for none
  } cases[] = {{"", "TfrmPwdLogin"}, {"0", "TfrmPwdLogin"}, {" 0", ""}, {"2", "TRealnamePage"}, {"3", ""}};
  for (const Case& c : cases) {
    world_.differ->values["login_type"] = c.loginType;
    // This start value tells a dialog that never appeared from one that appeared without a page,
    // which gives "".
    std::string shown = "(no dialog)";
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      vcl::TCustomForm* page = static_cast<ostrane::TfrmLogin&>(dialog).Container().CurrentPage();
      shown = page != nullptr ? page->ClassName() : "";
      // Closing the dialog is the only way out that works for the cases without a page, and it
      // makes Execute return false.
      driver_.Click(dialog, "pnlBody.pnlTitle.btnClose");
    });
    EXPECT_FALSE(ostrane::Links().loginAction->Execute()) << c.loginType;
    EXPECT_EQ(shown, c.page) << c.loginType;
  }
  // A flow page shown in the login container is handed the container.
  EXPECT_THAT(FinishingPage::shownFlows, ElementsAre("|"));
}

TEST_F(StartupLoginTest, TheRememberedPasswordIsEightBulletsThatLogInUntouched) {
  world_.Operators()->SetPwdRemembered(true);
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    ostrane::TfrmPwdLogin& page = PasswordPage(dialog);
    EXPECT_TRUE(page.chkRemPwd->Checked());
    EXPECT_TRUE(page.ShowsRememberedPassword());
    // The demo password also has eight characters, so the length alone would not show that it is
    // hidden; the next check does.
    EXPECT_EQ(page.edtPassword->Text().size(), 8u);
    EXPECT_NE(page.edtPassword->Text(), kPassword);  // no recoverable password anywhere
    driver_.Click(page, "btnLogin");
  });
  EXPECT_TRUE(ostrane::Links().loginAction->Execute());

  // The first key clears the bullets; unticking stores the choice at once.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    ostrane::TfrmPwdLogin& page = PasswordPage(dialog);
    // Real key strokes are needed here, since it is the key that clears the placeholder. Only "x"
    // remains, not the bullets followed by "x".
    driver_.Type(page, "edtPassword", "x");
    EXPECT_FALSE(page.ShowsRememberedPassword());
    EXPECT_EQ(page.edtPassword->Text(), "x");
    driver_.Check(page, "chkRemPwd", false);
    // Read before any login attempt, so the tick box itself must have stored the choice.
    EXPECT_FALSE(world_.Operators()->IsPwdRemembered());
    driver_.Click(page, "btnLogin");
    // Exactly one message: the login with the untouched bullets above gave none.
    EXPECT_THAT(world_.Shown(MessageKind::Information), ElementsAre("密码错误。"));
    driver_.Click(dialog, "pnlBody.pnlTitle.btnClose");
  });
  EXPECT_FALSE(ostrane::Links().loginAction->Execute());
}

TEST_F(StartupLoginTest, TheResetTakesTheCompanyAndItsUnitNumberAndTheNewPasswordLogsIn) {
  const std::string newPassword = "New2026pw";
  // Clicking the reset link opens a second modal dialog, answered by the next queued answer, and
  // returns only when that one has closed. The old password is therefore tried after the change
  // and must be refused before the new one logs in.
  driver_.OnNextModal([&](vcl::TCustomForm& login) {
    driver_.Click(PasswordPage(login), "lbl_ResetConventionPassword");
    LogIn(login, kPassword);
    EXPECT_THAT(world_.Shown(MessageKind::Information).back(), "密码错误。");
    LogIn(login, newPassword);
  });
  driver_.OnNextModal([&](vcl::TCustomForm& reset) {
    EXPECT_EQ(reset.Caption(), "注册");
    // The reference stays good through the refused attempts, since the page changes only when its
    // input is accepted.
    vcl::TCustomForm& check = ResetPage();
    EXPECT_EQ(check.ClassName(), "TfrmCheckDwbh");
    // Each early click on "下一步" draws one refusal: first no company is chosen, then the unit
    // number is missing, then it belongs to no such company. Only kDemoDwbh lets the flow go on.
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    driver_.Pick(check, "cbbSelectCompany", kDemoNsrmc);
    EXPECT_EQ(driver_.Find<vcl::TLabel>(check, "lblNsrsbh").Caption(), kDemoNsrsbh);
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    driver_.Type(check, "edtDwbh", "44010099999");
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    driver_.Find<vcl::TQuilonEditEx>(check, "edtDwbh").SetText(kDemoDwbh);
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    // The page has changed, so it is fetched again. The ASSERT below leaves only this lambda when
    // it fails, not the test.
    vcl::TCustomForm& input = ResetPage();
    ASSERT_EQ(input.ClassName(), "TfrmInputPwd");
    EXPECT_EQ(driver_.Find<vcl::TControl>(reset, "pnlBody.pnl_bottom.btnNext").Caption(), "确定");
    // Six characters are below the minimum of eight, though letters and digits are both present.
    driver_.Type(input, "edtPassword", "short1");
    EXPECT_EQ(driver_.Find<vcl::TQuilonEditEx>(input, "edtPassword").Text(), "short1");
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    driver_.Find<vcl::TQuilonEditEx>(input, "edtPassword").SetText(newPassword);
    // Differs from the new password only in the case of its first letter, so the comparison must
    // be case-sensitive.
    driver_.Type(input, "edtRePassword", "new2026pw");
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
    driver_.Find<vcl::TQuilonEditEx>(input, "edtRePassword").SetText(newPassword);
    // Both entries now agree: the password is stored, the reset dialog closes and the login answer
    // above resumes. That makes seven messages: five refusals, the success and the old password's
    // refusal.
    driver_.Click(reset, "pnlBody.pnl_bottom.btnNext");
  });
  EXPECT_TRUE(ostrane::Links().loginAction->Execute());
  EXPECT_THAT(world_.Shown(MessageKind::Information),
              ElementsAre("请选择企业。", "请输入单位编号。", "企业与单位编号不匹配。", "密码8-20位，由字母、数字和符号中的至少两种组成。",
                          "您两次输入的密码不一致，请重新输入。", "修改成功。", "密码错误。"));
}

TEST_F(StartupLoginTest, TheStartParameterNamesTheCompanyWhoseLoginMakesItCurrent) {
  // The name is in upper case and the number in lower case, while the stored number is in upper
  // case, so neither may be matched by exact case. The leading "a=1" must not get in the way.
  StartWith(std::string("a=1;NSRSBH=") + rtl::LowerCase(kDemoNsrsbh));
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    EXPECT_EQ(dialog.ClassName(), "TfrmRegister");
    driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
  });
  EXPECT_TRUE(ostrane::Links().companyLoginAction->LoginByStartParam());
  EXPECT_THAT(FinishingPage::shownFlows, ElementsAre(std::string(kDemoDjxh) + "|" + kDemoNsrsbh));
  EXPECT_TRUE(world_.comm->posted.empty());  // no configuration loaded: nothing is asked
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kDemoDjxh);
  EXPECT_EQ(common::GetIKjywrInfo()->GetKjywrmc(), kDemoNsrmc);
  EXPECT_EQ(world_.platform->CurrentHostCompany().nsrsbh, kDemoNsrsbh);
  std::string djxh, nsrsbh, nsrmc;
  GetCurCompany(&djxh, &nsrsbh, &nsrmc);
  EXPECT_EQ(djxh, kDemoDjxh);
  EXPECT_EQ(nsrmc, kDemoNsrmc);
  // The named connection has the company's file attached; the stored companies read as before.
  std::string file;
  // Asks the shared connection which company file is attached. The count of 2 afterwards is the
  // two rows from Reset, still readable with that file attached.
  world_.Connection()->GetDatabaseFile(file);
  EXPECT_EQ(file, world_.config.DatabaseFile(kDemoDjxh));
  EXPECT_EQ(ostrane::Links().companyLoginAction->CompanyCount(), 2);
}

TEST_F(StartupLoginTest, WithVerifiedIdentityOnTheCompanyServiceChoosesTheFirstPage) {
  LoadConfiguration("Y");
  StartWith(std::string("nsrsbh=") + kDemoNsrsbh);
  // The reply decides the flow: "Y" opens the real-name page, "N" the password page, and a failure
  // ends the login with a warning and no dialog.
  struct Case {
    carravel::testing::ScriptedReply reply;
    bool result;
    std::string page;  // "" when no dialog shows
  } cases[] = {
      {{.data = "Y"}, true, "TRealnamePage"},
      {{.data = "N"}, true, "TFinishingPage"},
      {{.type = "FAIL", .code = "E1", .message = "不允许实名登录"}, false, ""},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that exactly one request can be expected, whatever the case before
    // sent.
    world_.comm->posted.clear();
    world_.comm->replies.push_back(c.reply);
    std::string shown;
    // The driver's list of dialogs grows over the whole test, so each case compares with the count
    // taken before it.
    const size_t modals = driver_.ModalsShown().size();
    // An answer is queued only if a dialog is expected; a leftover one would be taken by a later
    // dialog.
    if (!c.page.empty()) {
      driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
        shown = RegisterPage().ClassName();
        driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext");
      });
    }
    EXPECT_EQ(ostrane::Links().companyLoginAction->LoginByStartParam(), c.result) << c.page;
    EXPECT_EQ(shown, c.page);
    EXPECT_EQ(driver_.ModalsShown().size(), modals + (c.page.empty() ? 0 : 1));
    ASSERT_EQ(world_.comm->posted.size(), 1u);
    EXPECT_EQ(world_.comm->posted[0].taskId, "0227");
  }
  ASSERT_EQ(world_.Shown(MessageKind::Warning).size(), 1u);
  EXPECT_THAT(world_.Shown(MessageKind::Warning)[0], ::testing::HasSubstr("不允许实名登录"));
  // The configuration stays loaded after this test and Reset does not undo it. Left at "Y", it
  // would make later company logins ask the service first.
  LoadConfiguration("N");
}

TEST_F(StartupLoginTest, BootstrapProcRunsTheLoginAndTheCompanyOfTheStartParameter) {
  world_.funcs->WriteSetting(world_.config.userSettingsFolder + "M7.ini", "sys", "aqtx", "1");
  StartWith(std::string("nsrsbh=") + kDemoNsrsbh);
  // The answers are used in the order they are queued: the operator's login comes first, then the
  // company's dialog.
  driver_.OnNextModal([&](vcl::TCustomForm& login) { LogIn(login, kPassword); });
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) { driver_.Click(dialog, "pnlBody.pnl_bottom.btnNext"); });
  // BootstrapProc writes its outcome behind the text already in the argument, so the buffer must
  // be larger than its input: "a=1" grows to "a=1;ExecuteRet=True", 19 characters and the
  // terminator.
  std::vector<char> buffer(300, '\0');
  std::strcpy(buffer.data(), "a=1");
  char* args[] = {buffer.data()};
  BootstrapProc(0, 1, args);
  EXPECT_STREQ(buffer.data(), "a=1;ExecuteRet=True");
  EXPECT_EQ(common::GetIKjywrInfo()->GetDjxh(), kDemoDjxh);
  EXPECT_EQ(world_.platform->CurrentHostCompany().djxh, kDemoDjxh);
}

}  // namespace
}  // namespace startup_test
