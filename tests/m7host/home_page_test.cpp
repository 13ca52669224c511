// The home page as scripts/run plays it: m7host opening 01-01-01-00 with the demo scenario against the
// gateway simulator program. The first load confirms the registration, lays out the six tiles and raises
// the employee-data to-do; the script's wage-check reminder rings its tile's bell and the to-do opens its
// function; the log keeps no company name or taxpayer id.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "expect_not_logged.h"
#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

class HomePageTest : public m7test::GatewayAppTest {};

TEST_F(HomePageTest, TheDemoShowsTilesItemsAndBellsAndOpensTheToDo) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const std::string png = folder_.File("home.png");
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --open 01-01-01-00 --script " +
           rtl::testing::ShellQuote(DemoScript("home_demo.txt")) + " --render " + rtl::testing::ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: opened M7300-01-01-01-00"));
  EXPECT_THAT(run.output, HasSubstr("m7host: open function M7302-01-01\n"));
  EXPECT_THAT(run.output, HasSubstr("m7host: open function M7300-01-02-01-00\n"));
  EXPECT_THAT(run.output, HasSubstr("m7host: called: IDwcbxxService.GetRegistrations [\"10114403000046211548\"]"));
  EXPECT_THAT(run.output, HasSubstr("m7host: called: IPlatformManager.SetNavItem [\"Jex-DBMSGLIST\",\"AppCode=M7;NormalIcoImg=\\\\Images\\\\Navbar\\\\top_dbsx2.png;"));
  for (const char* picture : {"home.png", "home_bell.png"}) {
    EXPECT_EQ(vcl::Surface::LoadPng(folder_.File(picture)).Width(), 1024) << picture;
  }
  m7test::ExpectNotIn(Logs(), {"深圳市南山区云帆科技有限公司", "91440300MA5FXK7Q2B"}, "log");
}

}  // namespace
