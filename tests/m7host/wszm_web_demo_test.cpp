// The certificate printing page's demo as scripts/run runs it: the gateway simulator program serving the
// page's start-up scenario, the host program opening the page and then starting up (the notice
// acknowledged, the operator and the company logged in) and playing the page's calls. The page gets the
// company and the login token at its server only. The page's binding keeps the base views' library mapped
// to the end of the process after start-up used its services: the program still ends cleanly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "rtl/tests/command_line.h"

namespace {

using ::testing::HasSubstr;

class WszmWebDemoTest : public m7test::GatewayAppTest {};

TEST_F(WszmWebDemoTest, ThePageGetsTheLoggedInCompanyAndTokenAndTheProgramEndsCleanly) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/wszm_web_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --start-param nsrsbh=91440101MA5CYUN8XQ " +
           "--bootstrap a=1 --open 01-12-05-00 --script " + rtl::testing::ShellQuote(DemoScript("wszm_web.txt")));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n"));
  const std::string userInfo = R"({"djxh":"10114401000046211548","dwMc":"广州市天河区云帆科技有限公司",)"
                               R"("nsrsbh":"91440101MA5CYUN8XQ","token":"demo-token"})";
  EXPECT_THAT(run.output, HasSubstr("page 10 getUserInfo: " + userInfo + "\npage 10 getOther: "));
  EXPECT_THAT(run.output, HasSubstr("navigate https://other.example.cn/collect: cancelled, the page stays\n"));
  EXPECT_THAT(run.output, HasSubstr("redirect https://other.example.cn/landing: the page is there\n"
                                    "page 10 getUserInfo: Function Name [getUserInfo] Not Exists! \n"));
  m7test::ExpectNotIn(Logs(), {"demo-token", "广州市天河区云帆科技有限公司"}, "log");
}

}  // namespace
