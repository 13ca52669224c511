// The declaration-password set-up as the host shows it: Ostrane and the base services loaded by the host's
// loader, the form embedded in the main frame through the export, typed into and saved as a person does
// (m7host's script actions), the posts read back from the gateway simulator in this process. After a
// client user's login the change reaches the gateway as the user's name and the MD5 digests of the old
// and the new password, after a company-level login as the company's declaration-password change with
// the same digests; the gateway's refusal is shown, then its acceptance. The script step "host 1303"
// re-applies a changed skin to the embedded form; "host 1334" reaches it too and leaves it in place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"
#include "demo_script.h"
#include "export_calls.h"
#include "host/host_state.h"
#include "host/main_frame.h"
#include "host_actions.h"
#include "in_process_host.h"
#include "rtl/json_parse.h"
#include "vcl/controls/panel.h"
#include "vcl/testing/test_driver.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr char kPwdSetupDjxh[] = "10114403000046211548";
constexpr char kPwdSetupUser[] = "caiwu01";
// MD5 of "Demo1234" and of "New2026pw", made with the openssl command.
constexpr char kOldPasswordMd5[] = "fd6138204c4eb1dd19e63896c1557e27";
constexpr char kNewPasswordMd5[] = "fea7ad2ae1be61ebf97a082a7ef79087";

class PasswordSetupHostTest : public m7test::InProcessHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so", "libostrane.so"}});
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    common::GetIKjywrInfo()->SetDjxh(kPwdSetupDjxh);
    common::GetIUserRightsService()->SetUserName(kPwdSetupUser);
  }

  // The export's form embedded in a new window of the main frame.
  void Embed(const std::string& exportName) {
    std::string why;
    ASSERT_TRUE(m7host::EmbedExportedView(host_->Application(), exportName, why)) << why;
  }
  void RunScript(const std::string& script) {
    actions_.TakeSteps(m7host::ParseScript(script, "script"));
    actions_.RunRemainingSteps();
  }
  // The embedded module form of the main frame's front window.
  vcl::TCustomForm& FrontModuleForm() {
    host::TViewHost* front = host_->Application().MainFrame().FrontView();
    EXPECT_NE(front, nullptr);
    for (int i = 0; front != nullptr && i < front->ControlCount(); ++i) {
      if (auto* form = dynamic_cast<vcl::TCustomForm*>(front->Controls(i))) return *form;
    }
    throw std::runtime_error("no module form in the front window");
  }

  m7host::HostActions actions_{host_->Application()};
  vcl::driver::TestDriver driver_;
};

TEST_F(PasswordSetupHostTest, AChangeReachesTheGatewayAsDigestsAndItsAnswerIsShown) {
  struct PwdSetupLogin {
    bool companyLevel;
    std::string path;  // the post that carries the change
    std::string oldMember, newMember;
    std::string refusal;  // the gateway's text of the first answer
  } logins[] = {
      {false, "dkdj/yhgl/xgyh", "oldPassword", "newPassword", "用户原密码错误"},
      {true, "dkdj/dl/sbmmxg", "oldsbmm", "newsbmm", "原申报密码错误"},
  };
  for (const PwdSetupLogin& login : logins) {
    SCOPED_TRACE(login.path);
    common::GetIUserRightsService()->SetAdmin(login.companyLevel);
    host_->Application().Services().ui->ClearJournal();
    Embed("showSBPwdSetup");
    const size_t before = host_->Gateway().Posts().size();
    RunScript(
        "type edtOldPassword Demo1234\n"
        "type edtPassword New2026pw\n"
        "type edtRePassword New2026pw\n"
        "click btnSave\n"
        "click btnSave\n");
    EXPECT_THAT(ShownTexts(), ElementsAre(HasSubstr(login.refusal), "修改成功"));
    const std::vector<gateway::ReceivedPost> changes = host_->PostsTo(login.path, before);
    ASSERT_EQ(changes.size(), 2u);
    for (const gateway::ReceivedPost& change : changes) {
      EXPECT_EQ(change.verdict, gateway::SignatureVerdict::kValid) << gateway::VerdictName(change.verdict);
      const nlohmann::json body = rtl::ParseJson(change.plainBody);
      EXPECT_EQ(body.value("djxh", ""), kPwdSetupDjxh);
      EXPECT_EQ(body.value(login.oldMember, ""), kOldPasswordMd5);
      EXPECT_EQ(body.value(login.newMember, ""), kNewPasswordMd5);
      if (!login.companyLevel) {
        EXPECT_EQ(body.value("username", ""), kPwdSetupUser);
        EXPECT_EQ(body.value("czlx", ""), "1");
      }
    }
    FrontModuleForm().Close();
  }
  // Neither password nor digest reaches the log.
  const std::string log = host_->LogText();
  for (const char* secret : {"Demo1234", "New2026pw", kOldPasswordMd5, kNewPasswordMd5}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(PasswordSetupHostTest, TheHostStepsReachTheEmbeddedForm) {
  Embed("showSBPwdSetup");
  vcl::TCustomForm& form = FrontModuleForm();
  auto& toolbar = driver_.Find<vcl::TPanel>(form, "ModuleToolbar");
  const host::SkinValues before = host::HostState::Instance().Skin();
  ASSERT_EQ(toolbar.Color(), before.moduleToolBarColor);
  host::SkinValues changed = before;
  changed.moduleToolBarColor = 0x00FFEE;
  changed.moduleBackColor = 0xEEF8FF;
  // The skin as the host keeps it, not yet told to the form.
  host::HostState::Instance().SetSkin(changed);
  EXPECT_EQ(toolbar.Color(), before.moduleToolBarColor);
  RunScript("host 1303\n");
  EXPECT_EQ(toolbar.Color(), changed.moduleToolBarColor);
  EXPECT_EQ(form.Color(), changed.moduleBackColor);
  RunScript("host 1334\n");
  EXPECT_EQ(&FrontModuleForm(), &form);
  host::HostState::Instance().SetSkin(before);
  RunScript("host 1303\n");
  form.Close();
}

}  // namespace
