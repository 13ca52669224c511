// The company manager demo as scripts/run runs it: start-up without a start parameter opens the manager
// on the three stored companies, the platform enterprise of the client's area in green and a "登录" link
// in every row; "登录" on the demo company runs its identity check with the demo's declaration password
// and start-up ends True with that company current.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

// Pixels of the band of rows [top, bottom) between x0 and x1 that match.
int CountPixels(const vcl::Surface& picture, int x0, int x1, int top, int bottom,
                const std::function<bool(vcl::TColor)>& match) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = x0; x < x1; ++x) count += match(picture.Pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// TColor keeps red in its low byte.
bool Greenish(vcl::TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return g > 0x80 && r < 0x70 && b < 0x70;
}
bool Bluish(vcl::TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return b > 0xC0 && r < 0x80 && g < 0xA0;
}

class ManagerDemoTest : public m7test::GatewayAppTest {};

TEST_F(ManagerDemoTest, TheManagerListsTheCompaniesAndItsLoginEndsStartUpTrue) {
  const std::string scenario = (kBin / "resources/scenarios/startup_demo.json").string();
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const std::string script = DemoScript("manager_demo.txt");
  const rtl::testing::CommandResult run = Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                                               " --bootstrap a=1 --script " + rtl::testing::ShellQuote(script));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: bootstrap returned a=1;ExecuteRet=True\n"
                                    "m7host: host company 91440300MA5FXK7Q2B 深圳市南山区云帆科技有限公司\n"
                                    "m7host: IKjywrInfo company 91440300MA5FXK7Q2B 深圳市南山区云帆科技有限公司\n"));
  EXPECT_EQ(vcl::Surface::LoadPng(folder_.File("manager_company_login.png")).Width(), 580);  // "安全认证"

  const vcl::Surface manager = vcl::Surface::LoadPng(folder_.File("manager_startup.png"));
  ASSERT_EQ(manager.Width(), 1200);
  // Rows of 40 pixels below the 40-pixel header at y 117: the third company alone is green, and every
  // row's last cell holds a blue link.
  constexpr int kFirstRow = 158;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const int top = kFirstRow + row * 40 + 8;
    const int green = CountPixels(manager, 30, 1000, top, top + 24, Greenish);
    if (row == 2) {
      EXPECT_GT(green, 200);
    } else {
      EXPECT_EQ(green, 0);
    }
    EXPECT_GT(CountPixels(manager, 1105, 1165, top, top + 24, Bluish), 20);
  }
  // No fourth row.
  EXPECT_EQ(CountPixels(manager, 1105, 1165, kFirstRow + 3 * 40 + 8, kFirstRow + 3 * 40 + 32, Bluish), 0);
}

}  // namespace
