// The password set-up forms as m7host embeds them: the declaration-password demo script (the host's skin
// and notification steps on the embedded form, two passwords typed) and the login-password form, each
// pictured in the host's window with the skin's colours. The pictures are kept in the bin folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gateway_app.h"
#include "vcl/graphics/surface.h"

namespace {

using ::testing::HasSubstr;
using m7test::kBin;

// The skin the host starts with: white module ground, its tool bar light grey-blue (TColor, red low).
constexpr vcl::TColor kSkinBack = 0xFFFFFF;
constexpr vcl::TColor kSkinToolBar = 0xF7F3F0;
// A point of the tool bar right of the save button and one of the form's ground below the fields, in
// the host's window under its 28-pixel title.
constexpr int kToolBarX = 700, kToolBarY = 28 + 20;
constexpr int kGroundX = 700, kGroundY = 28 + 400;
// The frames' top lines above the three password fields, in the middle of their width (the outline is
// anti-aliased over one row of these): the old password's, the new one's, the repetition's.
constexpr int kFrameX = 300;
constexpr int kFrameRows[] = {145, 193, 241};

// The strongest colour of the rows y-1 .. y+1 at x.
vcl::TColor FrameColorNear(const vcl::Surface& picture, int x, int y) {
  vcl::TColor strongest = vcl::clWhite;
  int depth = 0;
  for (int row = y - 1; row <= y + 1; ++row) {
    const vcl::TColor c = picture.Pixel(x, row);
    const int d = 3 * 255 - ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
    if (d > depth) {
      strongest = c;
      depth = d;
    }
  }
  return strongest;
}

// TColor keeps red in its low byte: the focus blue, the light grey of the other frames.
bool FocusBlue(vcl::TColor c) { return ((c >> 16) & 0xFF) - (c & 0xFF) > 60; }
bool FrameGrey(vcl::TColor c) { return c != vcl::clWhite && ((c >> 16) & 0xFF) - (c & 0xFF) < 20; }

class PasswordSetupDemoTest : public m7test::GatewayAppTest {
protected:
  // The picture is kept beside the programs as well, to be looked at.
  vcl::Surface Kept(const std::string& png, const std::string& keptName) {
    std::filesystem::copy_file(png, kBin / keptName, std::filesystem::copy_options::overwrite_existing);
    return vcl::Surface::LoadPng(png);
  }
};

TEST_F(PasswordSetupDemoTest, TheDeclarationPasswordFormTakesTheHostStepsAndShowsTheSkin) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  const rtl::testing::CommandResult run =
      Host("--scenario " + rtl::testing::ShellQuote(scenario) + " --embed showSBPwdSetup --script " +
           rtl::testing::ShellQuote(DemoScript("password_setup_demo.txt")));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: embedded showSBPwdSetup"));
  const vcl::Surface picture = Kept(folder_.File("sb_pwd_setup.png"), "sb_pwd_setup_demo.png");
  EXPECT_EQ(picture.Pixel(kToolBarX, kToolBarY), kSkinToolBar) << run.output;
  EXPECT_EQ(picture.Pixel(kGroundX, kGroundY), kSkinBack);
  // The new password typed last has the focus: its frame alone is blue.
  EXPECT_TRUE(FrameGrey(FrameColorNear(picture, kFrameX, kFrameRows[0])));
  EXPECT_TRUE(FocusBlue(FrameColorNear(picture, kFrameX, kFrameRows[1])));
  EXPECT_TRUE(FrameGrey(FrameColorNear(picture, kFrameX, kFrameRows[2])));
}

TEST_F(PasswordSetupDemoTest, TheLoginPasswordFormShowsTheSkin) {
  const std::string scenario = (kBin / "resources/scenarios/demo.json").string();
  const std::string png = folder_.File("login_pwd_setup.png");
  const rtl::testing::CommandResult run = Host("--scenario " + rtl::testing::ShellQuote(scenario) +
                                               " --embed showLoginPwdSetup --render " + rtl::testing::ShellQuote(png));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const vcl::Surface picture = Kept(png, "login_pwd_setup_demo.png");
  EXPECT_EQ(picture.Pixel(kGroundX, kGroundY), kSkinBack);
}

}  // namespace
