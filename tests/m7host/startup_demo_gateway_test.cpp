// The start-up demo as scripts/run runs it: the gateway simulator program serving the start-up scenario,
// the host program with the start parameter and the demo script: the operator's password page, a wrong
// password, the reset with the demo company's unit number, the login with the new password, then the
// identity check of the company the start parameter names, a wrong declaration password refused with
// the gateway's text in the hint box, the demo's one accepted, the company current in the host and in
// the base services, and every step of the portal's progress done. No password of the run reaches the
// day's log; the plug-ins' thread traces go there, not to the console.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gateway_app.h"
#include "expect_not_logged.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using m7test::kBin;

class StartupDemoTest : public m7test::GatewayAppTest {};

TEST_F(StartupDemoTest, TheIdentityCheckTakesTheDeclarationPasswordAndStartUpEndsTrue) {
  const std::string scenario = (kBin / "resources/scenarios/startup_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  // The script's pictures go to the test's folder.
  const std::string script = DemoScript("startup_demo.txt");
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --start-param nsrsbh=91440101MA5CYUN8XQ " +
           "--bootstrap a=1 --script " + rtl::testing::ShellQuote(script));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: shown: 密码错误。\nm7host: shown: 修改成功。\n"));
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n"
                                    "m7host: host company 91440101MA5CYUN8XQ 广州市天河区云帆科技有限公司\n"
                                    "m7host: IKjywrInfo company 91440101MA5CYUN8XQ 广州市天河区云帆科技有限公司\n"));
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("startup_password_page.png")).Width(), 424);
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("startup_company_login.png")).Width(), 580);  // "安全认证"
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("startup_wrong_declaration_password.png")).Width(), 541);  // "提示"
  // Every step of the portal's progress is answered by the demo world: no step's failure is shown.
  EXPECT_THAT(run.output, HasSubstr("m7host: called: IPaymentMgr.PollArrearsQuery"));
  EXPECT_THAT(run.output, Not(HasSubstr("失败：")));
  // The plug-ins' thread traces go to the log, not to the console.
  EXPECT_THAT(run.output, Not(HasSubstr("被 创建")));
  EXPECT_THAT(run.output, Not(HasSubstr("被 销毁")));
  // The day's log of the run holds none of its passwords.
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(app_ + "/Log")) log += m7test::ReadText(entry.path());
  ASSERT_FALSE(log.empty());
  EXPECT_THAT(log, HasSubstr("线程[Suspended:False]被 创建"));
  EXPECT_THAT(log, HasSubstr("线程被 销毁"));
  m7test::ExpectNotIn(log, {"012345", "654321", "New2026pw", "Demo1234", "d6a9a933c8aafc51e55ac0662b6e4d4a"}, "log");
}

}  // namespace
