// A view still open when the host program ends: its destroy handler saves the grid's column widths through
// the host's services, which must still be there when the plug-ins' left-over forms are freed.

#include <gtest/gtest.h>

#include <string>

#include "gateway_app.h"

namespace {

class ViewLeftOpenTest : public m7test::GatewayAppTest {};

TEST_F(ViewLeftOpenTest, AViewSavingItsColumnWidthsAtTheEndLetsTheProgramEndCleanly) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --open 01-14-01-00 --render " +
           rtl::testing::ShellQuote(folder_.File("zgjfdj.png")));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
}

}  // namespace
