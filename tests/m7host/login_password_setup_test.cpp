// The start-up password set in the host's window (m7host --embed showLoginPwdSetup) is the one the next
// start of the host asks for: the first run switches the operator's password on and sets a new one; a
// later run refuses the password stored before, and another one logs in with the new password and goes on
// to the company's login.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gateway_app.h"
#include "rtl/json_parse.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using m7test::kBin;

class LoginPasswordSetupTest : public m7test::GatewayAppTest {
protected:
  // The start-up demo's scenario changed by `change`, written to the test's folder; its path.
  std::string Scenario(const std::string& name, void (*change)(nlohmann::json&)) {
    nlohmann::json scenario = rtl::ParseJson(m7test::ReadText(kBin / "resources/scenarios/startup_demo.json"));
    change(scenario);
    rtl::testing::WriteBytes(folder_.File(name), scenario.dump());
    return folder_.File(name);
  }
  std::string Script(const std::string& name, const std::string& steps) {
    rtl::testing::WriteBytes(folder_.File(name), steps);
    return folder_.File(name);
  }
  // A start-up naming the stored Guangzhou company, as the host starts it.
  rtl::testing::CommandResult Start(const std::string& scenario, const std::string& script) {
    return Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                " --start-param nsrsbh=91440101MA5CYUN8XQ --bootstrap a=1 --script " + rtl::testing::ShellQuote(script));
  }
};

TEST_F(LoginPasswordSetupTest, TheNextStartUpAsksForTheNewPassword) {
  const std::string scenario = (kBin / "resources/scenarios/startup_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);

  // The stored operator's password "Demo1234" is switched off before the first run.
  const std::string seeded = Scenario("seeded.json", [](nlohmann::json& s) {
    s["clientDatabase"]["operator"]["enabled"] = false;
  });
  const rtl::testing::CommandResult set =
      Host("--scenario " + rtl::testing::ShellQuote(seeded) + " --embed showLoginPwdSetup --script " +
           rtl::testing::ShellQuote(Script("set.txt",
                                           "click chkEnablePwd\n"
                                           "type edtPassword New2026pw\n"
                                           "type edtRePassword New2026pw\n"
                                           "click btnSave\n")));
  ASSERT_EQ(set.exitCode, 0) << set.output;
  EXPECT_THAT(set.output, HasSubstr("m7host: shown: 保存成功\n"));

  // Later starts keep the client database the first run left.
  const std::string kept = Scenario("kept.json", [](nlohmann::json& s) { s.erase("clientDatabase"); });
  const std::string notice = "click chkWyzx\nclick btnOK\n";
  const rtl::testing::CommandResult old =
      Start(kept, Script("old.txt", notice + "type edtPassword Demo1234\nclick btnLogin\n"));
  EXPECT_EQ(old.exitCode, 0) << old.output;
  EXPECT_THAT(old.output, HasSubstr("m7host: shown: 密码错误。\n"));

  const std::string picture = folder_.File("after_login.png");
  const rtl::testing::CommandResult fresh = Start(
      kept, Script("new.txt", notice + "type edtPassword New2026pw\nkey Enter\nrender " + picture + "\n"));
  EXPECT_EQ(fresh.exitCode, 0) << fresh.output;
  EXPECT_THAT(fresh.output, Not(HasSubstr("密码错误")));
  // The password page has closed: the company's login ("安全认证") is in front.
  EXPECT_EQ(vcl::Surface::LoadPng(picture).Width(), 580) << fresh.output;
}

}  // namespace
