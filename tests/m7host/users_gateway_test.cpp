// The user-accounts view opened by its menu code against the gateway simulator program: the list comes
// from the demo scenario's answer to the users task, and the operation words are links by the user's state
// (an account in use can be edited, stopped and reset; a stopped one only started again).

#include <gtest/gtest.h>

#include <string>

#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

constexpr int kHeaderTop = 28 + 56 + 20;
constexpr int kRowHeight = 40;
constexpr int kNameLeft = 20 + 80;
constexpr int kRoleLeft = kNameLeft + 150;
constexpr int kLinksLeft = 20 + 80 + 150 + 150 + 120 + 200;
constexpr int kLinkWidth = 50;
constexpr vcl::TColor kHeaderColor = 15789033;

// The link blue, or its blend with the white ground at a glyph's edge; text and lines are grey or black.
bool IsLinkBlue(vcl::TColor color) {
  const int red = color & 0xFF;
  const int blue = (color >> 16) & 0xFF;
  return blue - red > 60;
}

bool IsInk(vcl::TColor color) { return color != vcl::clWhite && !IsLinkBlue(color); }

// Pixels in a cell (a few pixels in from its edges, away from the grid lines) that `match` accepts.
template <typename Match>
int CountInCell(const vcl::Surface& picture, int left, int width, int row, Match match) {
  int count = 0;
  const int top = kHeaderTop + row * kRowHeight;
  for (int y = top + 3; y < top + kRowHeight - 3; ++y) {
    for (int x = left + 1; x < left + width - 2; ++x) count += match(picture.Pixel(x, y)) ? 1 : 0;
  }
  return count;
}

class UsersGatewayTest : public m7test::GatewayAppTest {};

TEST_F(UsersGatewayTest, TheUserListFromTheGatewayIsPicturedWithLinksByState) {
  m7test::GatewayProgram gateway((m7test::kBin / "resources/scenarios/demo.json").string(),
                                 folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const std::string png = folder_.File("users.png");
  rtl::testing::WriteBytes(folder_.File("wait.txt"), "wait 3000\n");
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote((m7test::kBin / "resources/scenarios/demo.json").string()) +
           " --open 01-21-01-00 --script " + rtl::testing::ShellQuote(folder_.File("wait.txt")) + " --render " +
           rtl::testing::ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SCOPED_TRACE(run.output);
  const vcl::Surface picture = vcl::Surface::LoadPng(png);

  // One "操作" title over the three link columns: no line between them in the header.
  for (int x = kLinksLeft + 1; x < kLinksLeft + 3 * kLinkWidth - 2; ++x) {
    ASSERT_EQ(picture.Pixel(x, kHeaderTop + 3), kHeaderColor) << x;
  }
  // Three users in use, stopped, in use; then nothing below them.
  for (int row = 1; row <= 3; ++row) EXPECT_GT(CountInCell(picture, kNameLeft, 150, row, IsInk), 0) << row;
  EXPECT_EQ(CountInCell(picture, kNameLeft, 150, 4, IsInk), 0);
  // The configuration switches roles on: each user's role is named from the gateway's role list.
  for (int row = 1; row <= 3; ++row) EXPECT_GT(CountInCell(picture, kRoleLeft, 150, row, IsInk), 0) << row;
  struct Expected {
    int row;
    bool inUse;
  };
  for (const Expected& user : {Expected{1, true}, Expected{2, false}, Expected{3, true}}) {
    const int edit = CountInCell(picture, kLinksLeft, kLinkWidth, user.row, IsLinkBlue);
    const int state = CountInCell(picture, kLinksLeft + kLinkWidth, kLinkWidth, user.row, IsLinkBlue);
    const int reset = CountInCell(picture, kLinksLeft + 2 * kLinkWidth, kLinkWidth, user.row, IsLinkBlue);
    EXPECT_GT(state, 0) << user.row;
    EXPECT_EQ(edit > 0, user.inUse) << user.row;
    EXPECT_EQ(reset > 0, user.inUse) << user.row;
  }
}

}  // namespace
