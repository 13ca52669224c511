// The certificate printing page opened in a run that also goes through start-up, as scripts/run runs it:
// the gateway simulator program serving the start-up scenario, the host program opening the page and then
// starting up (the notice acknowledged, the operator logged in). The page's binding keeps the base views'
// library mapped to the end of the process, and start-up has used that library's services: the program
// still ends cleanly, its services given back while the services' library is there.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "gateway_app.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace {

using ::testing::HasSubstr;

class WszmWebExitTest : public m7test::GatewayAppTest {};

TEST_F(WszmWebExitTest, APageRunThroughStartUpEndsCleanly) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/startup_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, scenario);
  const std::string script = folder_.File("web_startup.txt");
  rtl::testing::WriteBytes(script,
                           "click chkWyzx\nclick btnOK\ntype edtPassword Demo1234\nclick btnLogin\n"
                           "page 9 echo a b\n");
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --start-param nsrsbh=91440101MA5CYUN8XQ " +
           "--bootstrap a=1 --open 01-12-05-00 --script " + rtl::testing::ShellQuote(script));
  EXPECT_THAT(run.output, HasSubstr("opened M7300-01-12-05-00"));
  EXPECT_THAT(run.output, HasSubstr("参数：[a,b]")) << "the page was there while start-up ran";
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
