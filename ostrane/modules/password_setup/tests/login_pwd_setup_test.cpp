// The login-password set-up: an unticked box saves without checks, a ticked one checks the password, the
// operator service's failure is reported, and no password is logged.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/intf/czy_intf.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "ostrane/modules/tests/startup_host.h"
#include "ostrane/modules/password_setup/login_pwd_setup_dialog.h"
#include "rtl/interfaced_object.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/test_driver.h"

namespace ostrane::testing {
namespace {

// Keeps what the form stores; `refuses` makes the password store fail, `raises` the switch raise.
class LoginPwdOperators : public rtl::InterfacedObject<common::ICzyService> {
public:
  bool IsLoginPwdEnabled() override { return enabled; }
  bool IsPwdRemembered() override { return false; }
  void SetLoginPwdEnabled(bool value) override {
    // The raise comes before either member changes, so a failed switch leaves `enabled` as it was
    // and adds nothing to `calls`.
    if (raises) throw std::runtime_error("数据库已锁定");
    enabled = value;
    // Switch and password share one list, so comparing `calls` with an expected vector also checks
    // their order: the switch is stored first, then the password.
    calls.push_back(value ? "enabled" : "disabled");
  }
  void SetPwdRemembered(bool) override {}
  rtl::ComPtr<common::IDataVO> GetDataVO() override { return {}; }
  bool GetOperators(common::TCzyEntityList&, std::string&) override { return false; }
  bool SaveOperator(const common::TCzyEntity&, std::string&) override { return false; }
  bool CheckLoginPwd(const std::string&) override { return false; }
  bool SetLoginPwd(const std::string& value) override {
    // Recorded before the answer is given, so a refused password is listed as well.
    calls.push_back("password " + value);
    return !refuses;
  }

  bool enabled = false;
  bool refuses = false;
  bool raises = false;
  std::vector<std::string> calls;
};

// One fake serves the whole program. Detach gives up the owning pointer's reference, so the object
// is never released. The service accessors keep what they find first; with a new fake for each
// test the form could go on talking to an earlier one, so SetUp resets this one instead.
LoginPwdOperators& TheLoginPwdOperators() {
  static auto* operators = rtl::MakeCom<LoginPwdOperators>().Detach();
  return *operators;
}

class LoginPwdSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    TheStartupHost().library->instances[{common::ICzyService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ICzyService*>(&operators));
    TheStartupHost().ui->ClearJournal();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    // Must be set before ShownForm, because the form takes its tick from the stored switch. The
    // fixture's own `enabled` is true, so each test here starts with a ticked box.
    operators.enabled = enabled;
    operators.refuses = false;
    operators.raises = false;
    operators.calls.clear();
  }
  void TearDown() override { vcl::LayoutLibrary::Global().SetFolder(previousForms); }

  // Call once SetUp has registered the fake. The form is owned by `host`, whose deleter frees it,
  // so `form` stays a plain pointer.
  TfrmLoginPwdSetup& ShownForm() {
    form = vcl::Create<TfrmLoginPwdSetup>(host.get());
    form->SetParent(host.get());
    host->Show();
    form->Show();
    return *form;
  }
  std::vector<std::string> Informed() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : TheStartupHost().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  bool enabled = true;
  // Read while the fixture is constructed, which is before SetUp changes the folder, so TearDown
  // puts the earlier folder back.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  LoginPwdOperators& operators = TheLoginPwdOperators();
  std::unique_ptr<vcl::TForm, vcl::Freer> host{vcl::Create<vcl::TForm>(nullptr)};
  TfrmLoginPwdSetup* form = nullptr;
  vcl::driver::TestDriver driver;
};

TEST_F(LoginPwdSetupTest, ShowsTheStoredSwitchAndEnablesTheEditsWithIt) {
  TfrmLoginPwdSetup& view = ShownForm();
  EXPECT_TRUE(view.chkEnablePwd->Checked());
  EXPECT_TRUE(view.edtPassword->Enabled());
  driver.Click(*view.chkEnablePwd);
  EXPECT_FALSE(view.chkEnablePwd->Checked());
  EXPECT_FALSE(view.edtPassword->Enabled());
  EXPECT_FALSE(view.edtRePassword->Enabled());
}

// " 1 " is stored as "1": the text is still trimmed, but one character passes although a ticked
// box would demand at least eight.
TEST_F(LoginPwdSetupTest, UntickedSavesTheSwitchOffAndTheFieldWithoutChecks) {
  TfrmLoginPwdSetup& view = ShownForm();
  view.edtPassword->SetText(" 1 ");
  view.chkEnablePwd->SetChecked(false);
  driver.Click(*view.btnSave);
  EXPECT_EQ(operators.calls, (std::vector<std::string>{"disabled", "password 1"}));
  EXPECT_EQ(Informed(), std::vector<std::string>{"保存成功"});
}

TEST_F(LoginPwdSetupTest, TickedChecksThePasswordAndItsRepetition) {
  struct LoginPwdCase {
    std::string password;
    std::string repetition;
    std::string shown;
  };
  // Each case fails a different check: three spaces count as no password, eight letters have the
  // length but only one kind of character, and abcd1234 meets the rule while its repetition ends
  // in 5.
  const std::vector<LoginPwdCase> cases = {
      {"   ", "", "请输入密码。"},
      {"abcdefgh", "abcdefgh", "密码8-20位，由字母、数字和符号中的至少两种组成。"},
      {"abcd1234", "abcd1235", "您两次输入的密码不一致，请重新输入。"},
  };
  TfrmLoginPwdSetup& view = ShownForm();
  for (const LoginPwdCase& c : cases) {
    // Without this the messages of earlier cases would add up and the comparison with a single
    // text would fail.
    TheStartupHost().ui->ClearJournal();
    view.edtPassword->SetText(c.password);
    view.edtRePassword->SetText(c.repetition);
    driver.Click(*view.btnSave);
    EXPECT_EQ(Informed(), std::vector<std::string>{c.shown}) << c.password;
  }
  // A failed check stores nothing at all, not even the switch.
  EXPECT_TRUE(operators.calls.empty());
  TheStartupHost().ui->ClearJournal();
  // The blanks are trimmed before the comparison, so this matches a repetition typed without them.
  view.edtPassword->SetText(" abcd1234 ");
  view.edtRePassword->SetText("abcd1234");
  driver.Click(*view.btnSave);
  EXPECT_EQ(operators.calls, (std::vector<std::string>{"enabled", "password abcd1234"}));
  EXPECT_EQ(Informed(), std::vector<std::string>{"保存成功"});
}

TEST_F(LoginPwdSetupTest, AFailureOfTheOperatorServiceIsNotReportedAsSaved) {
  TfrmLoginPwdSetup& view = ShownForm();
  view.chkEnablePwd->SetChecked(false);
  // In the first click the switch is stored and the password refused; in the second the switch
  // itself raises. Both must end in the same message.
  operators.refuses = true;
  driver.Click(*view.btnSave);
  // Cleared so that the second failure can come from the raise alone.
  operators.refuses = false;
  operators.raises = true;
  driver.Click(*view.btnSave);
  EXPECT_EQ(Informed(), (std::vector<std::string>{"保存失败", "保存失败"}));
}

TEST_F(LoginPwdSetupTest, TwentyOneCharactersCannotBeTyped) {
  TfrmLoginPwdSetup& view = ShownForm();
  // Ten letters, ten digits and an X: the twenty-first character is dropped and the first twenty
  // stay.
  driver.Type(*view.edtPassword, "abcdefghij1234567890X");
  EXPECT_EQ(view.edtPassword->Text(), "abcdefghij1234567890");
}

}  // namespace
}  // namespace ostrane::testing
