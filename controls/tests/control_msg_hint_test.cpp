/*
 * Shows message balloons beside an edit on a small form and checks their text lines, size,
 * position, picture and focus behaviour. A show call breaks the text and draws the picture at
 * once, but places and shows the window through a posted message, so tests pump messages before
 * reading position or visibility. With a fixed direction, ShowForWindow also starts a checker that
 * makes the balloon follow its control; those tests let virtual time pass. Picture tests read
 * single pixels, and the last test covers the registered class and its properties.
 */
#include "controls/control_msg_hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controls/register_control_kit_classes.h"
#include "controls/tests/ink.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/edit.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "vcl/graphics/text_layout.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {
namespace {

// Balloon colour RGB 254,240,239 as straight ARGB; it and the text colour RGB 252,85,65 as colours.
constexpr uint32_t kBalloonArgb = 0xFFFEF0EF;
// A TColor keeps red in its low byte, while ARGB keeps blue there, so Pixel() and Argb() readings
// need constants of their own: this balloon colour is 0xEFF0FE, against 0xFEF0EF above.
constexpr vcl::TColor kBalloonColor = vcl::RGB(254, 240, 239), kTextColor = vcl::RGB(252, 85, 65);

// A negative height asks for the character height in pixels; a positive one would mean the cell
// height with its internal leading.
vcl::TFont FontOfPixels(int pixels) {
  vcl::TFont font;
  font.SetName("微软雅黑");
  font.SetHeight(-pixels);
  return font;
}

// Expected heights are measured with the same font, because the height of a line depends on the
// font that is really used.
int LineHeight(const std::string& message, int pixels = 14) {
  return vcl::MeasureText(FontOfPixels(pixels), message).cy;
}

// A message of about two and a half lines of a 292-pixel balloon (268 pixels of text).
std::string ThreeLineMessage() {
  // If a character were 14 pixels wide, 19 would fit in 268, giving 2 x 19 + 9 = 47 characters:
  // two full lines and a half. The half line keeps the count at three when the real width differs
  // a little.
  int perChar = vcl::MeasureText(FontOfPixels(14), "错").cx;
  int perLine = 268 / perChar;
  std::string text;
  for (int i = 0; i < 2 * perLine + perLine / 2; ++i) text += "错";
  return text;
}

// The form owns the edit and the edit owns the balloon, so freeing the form frees all three. With
// no border on the form, the edit starts at (220, 340) on the screen.
class ControlMsgHintFixture : public ::testing::Test {
protected:
  void SetUp() override {
    host.reset(vcl::Create<vcl::TForm>(nullptr));
    host->SetBorderStyle(vcl::bsNone);
    host->SetBounds(200, 300, 400, 200);
    edit = vcl::Create<vcl::TEdit>(host.get());
    edit->SetParent(host.get());
    edit->SetBounds(20, 40, 150, 24);
    host->Show();
    edit->SetFocus();
    hint = vcl::Create<TControlMsgHint>(edit);
  }

  static void Pump() { vcl::Application->ProcessMessages(); }
  // Handles messages until cond holds; five seconds on the clock are the guard.
  bool PumpUntil(const std::function<bool()>& cond) { return driver.WaitUntil(cond, 5000); }
  // Half a second of virtual time for a checker to act in: time moves only while every thread waits, or
  // as the checker's own polls move it.
  void LetCheckerRun() { driver.WaitUntil([] { return false; }, 500); }
  // Reads the window's own rectangle in screen coordinates, the form in which the balloon keeps
  // its control's rectangle.
  vcl::TRect EditRect() const {
    win::RECT r{};
    win::GetWindowRect(edit->Handle(), &r);
    return {r.left, r.top, r.right, r.bottom};
  }

  // Members are destroyed in reverse order: the form and its balloon go first, while the clock and
  // the driver still exist.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> host;
  vcl::TEdit* edit = nullptr;
  TControlMsgHint* hint = nullptr;
};

TEST_F(ControlMsgHintFixture, ShowsOnceMessagesAreHandledBelowOrAboveWithGapAndShift) {
  const vcl::TRect control{100, 200, 250, 224};
  // The high byte of the last argument is the gap and the low byte the shift to the left: 0x0A05
  // gives 100 - 5 = 95 and 224 + 10 = 234.
  hint->ShowAtRect(control, "请输入单位名称", adTop, 0x0A05);
  EXPECT_FALSE(hint->Visible());  // placing and showing is a posted message
  Pump();
  EXPECT_TRUE(hint->Visible());
  EXPECT_TRUE(win::IsWindowVisible(hint->Handle()));
  EXPECT_EQ(hint->Left(), 95);
  EXPECT_EQ(hint->Top(), 234);

  hint->ShowAtRect(control, "请输入单位名称", adBottom, 0x0A05);
  Pump();
  // 7 for the arrow, the text line, and 6 pixels of margin above and below it.
  int windowHeight = 7 + LineHeight("请输入单位名称") + 12;
  EXPECT_EQ(hint->Left(), 95);
  EXPECT_EQ(hint->Top(), 200 - windowHeight - 10);
  EXPECT_EQ(hint->Height(), windowHeight);
}

TEST_F(ControlMsgHintFixture, ChoosesTheSideByTheLowerScreenEdge) {
  // The side depends on the screen's height, so the numbers below hold only for 1080.
  ASSERT_EQ(vcl::Screen->Height(), 1080);
  // Only 16 pixels remain below 1064, less than the arrow and the margins alone (7 + 12), so the
  // balloon goes above, its lower edge touching the control.
  hint->ShowAtRect({100, 1040, 250, 1064}, "金额有误", adDefault, 0);
  Pump();
  EXPECT_EQ(hint->Side(), adBottom);
  EXPECT_EQ(hint->Top() + hint->Height(), 1040);

  hint->ShowAtRect({100, 400, 250, 424}, "金额有误", adDefault, 0);
  Pump();
  EXPECT_EQ(hint->Side(), adTop);
  EXPECT_EQ(hint->Top(), 424);
}

TEST_F(ControlMsgHintFixture, WindowHeightForOneAndThreeLines) {
  hint->ShowAtRect({100, 200, 250, 224}, "金额有误", adTop, 0);
  EXPECT_EQ(hint->Lines().size(), 1u);
  EXPECT_EQ(hint->WindowHeight(), 7 + LineHeight("金额有误") + 12);
  EXPECT_EQ(hint->Height(), hint->WindowHeight());
  EXPECT_EQ(hint->Picture().Height(), hint->WindowHeight());

  std::string longMessage = ThreeLineMessage();
  hint->ShowAtRect({100, 200, 250, 224}, longMessage, adTop, 0);
  EXPECT_EQ(hint->Lines().size(), 3u);
  // Three lines have two spaces of 4 pixels between them, hence the 8.
  EXPECT_EQ(hint->WindowHeight(), 7 + 3 * LineHeight(longMessage) + 12 + 8);
  for (const std::string& line : hint->Lines()) {
    EXPECT_LE(vcl::MeasureText(FontOfPixels(14), line).cx, 268);
  }
}

TEST_F(ControlMsgHintFixture, LargerFontGivesTallerLines) {
  hint->Properties().SetText("FoneSize", "24");
  hint->ShowAtRect({100, 200, 250, 224}, "金额有误", adTop, 0);
  EXPECT_EQ(hint->WindowHeight(), 7 + LineHeight("金额有误", 24) + 12);
  // Without this check, a font that ignored the requested size would pass the line above.
  EXPECT_GT(LineHeight("金额有误", 24), LineHeight("金额有误", 14));
}

TEST_F(ControlMsgHintFixture, AtLeast292PixelsWideOrAsWideAsTheControl) {
  struct Case {
    int controlWidth, balloonWidth;
  } cases[] = {{150, 292}, {292, 292}, {400, 400}};
  for (const Case& c : cases) {
    // A fresh balloon for each width, so no size carries over from the case before. It is freed at
    // the end of the round, ahead of the edit that owns it.
    std::unique_ptr<TControlMsgHint, vcl::Freer> balloon(vcl::Create<TControlMsgHint>(edit));
    balloon->ShowAtRect({10, 100, 10 + c.controlWidth, 124}, "金额有误", adTop, 0);
    Pump();
    EXPECT_EQ(balloon->BubbleWidth(), c.balloonWidth) << c.controlWidth;
    EXPECT_EQ(balloon->Width(), c.balloonWidth) << c.controlWidth;
    EXPECT_EQ(balloon->Picture().Width(), c.balloonWidth) << c.controlWidth;
  }
}

TEST_F(ControlMsgHintFixture, FollowMessageMovesToTheControlsNewRectangle) {
  // This rectangle is deliberately not the edit's, so the message below has a move to make.
  hint->ShowAtRect({10, 20, 160, 44}, "金额有误", adTop, 0x0305);
  Pump();
  vcl::TRect control = EditRect();
  // SendMessage returns only after the balloon has handled the message, so no pumping is needed
  // before reading the position.
  win::SendMessage(hint->Handle(), TControlMsgHint::kFollowMessage, edit->Handle(), 0);
  EXPECT_EQ(hint->Left(), control.Left);  // below the control the shift is not applied
  EXPECT_EQ(hint->Top(), control.Bottom + 3);
  EXPECT_EQ(hint->ControlRect(), control);

  // The same rectangle again, or a window that is gone: nothing moves.
  hint->SetBounds(0, 0, hint->Width(), hint->Height());
  // The balloon was put at (0, 0) by hand; a repeated placement would take it away from there.
  win::SendMessage(hint->Handle(), TControlMsgHint::kFollowMessage, edit->Handle(), 0);
  win::SendMessage(hint->Handle(), TControlMsgHint::kFollowMessage, 0xDEAD, 0);
  EXPECT_EQ(hint->Left(), 0);
  EXPECT_EQ(hint->Top(), 0);
}

TEST_F(ControlMsgHintFixture, FollowAboveKeepsTheShift) {
  hint->ShowAtRect({10, 600, 160, 624}, "金额有误", adBottom, 0x0305);
  Pump();
  vcl::TRect control = EditRect();
  win::SendMessage(hint->Handle(), TControlMsgHint::kFollowMessage, edit->Handle(), 0);
  // Above the control the shift still counts, unlike below it: 0x0305 puts the balloon 5 pixels
  // left and 3 above.
  EXPECT_EQ(hint->Left(), control.Left - 5);
  EXPECT_EQ(hint->Top(), control.Top - hint->WindowHeight() - 3);
}

TEST_F(ControlMsgHintFixture, CheckerFollowsTheMovedControlWhileEnabled) {
  hint->ShowForWindow("金额有误", edit->Handle(), adTop, 0x0500);
  Pump();
  vcl::TRect before = EditRect();
  EXPECT_EQ(hint->Left(), before.Left);
  EXPECT_EQ(hint->Top(), before.Bottom + 5);

  host->SetBounds(260, 100, 400, 200);
  vcl::TRect moved = EditRect();
  // If the edit had not moved, the wait below would be satisfied at once and prove nothing.
  ASSERT_NE(moved, before);
  EXPECT_TRUE(PumpUntil([&] { return hint->Left() == moved.Left && hint->Top() == moved.Bottom + 5; }));

  // A disabled control is not followed; enabled again, it is.
  edit->SetEnabled(false);
  // Lets a round of the checker that began while the edit was enabled finish before the form
  // moves.
  LetCheckerRun();
  host->SetBounds(300, 150, 400, 200);
  LetCheckerRun();
  EXPECT_EQ(hint->Left(), moved.Left);
  edit->SetEnabled(true);
  // The form does not move again: the checker must catch up with the move made while the edit was
  // disabled.
  vcl::TRect last = EditRect();
  EXPECT_TRUE(PumpUntil([&] { return hint->Left() == last.Left && hint->Top() == last.Bottom + 5; }));
}

TEST_F(ControlMsgHintFixture, NoCheckerRunsWithoutAFixedDirection) {
  hint->ShowForWindow("金额有误", edit->Handle(), adDefault, 0);
  Pump();
  int left = hint->Left();
  host->SetBounds(260, 100, 400, 200);
  // Gives a checker, if one ran, time to move the balloon; without the wait the comparison would
  // hold trivially.
  LetCheckerRun();
  EXPECT_EQ(hint->Left(), left);
}

TEST_F(ControlMsgHintFixture, FreeingTheOwnerStopsARunningChecker) {
  hint->ShowForWindow("金额有误", edit->Handle(), adTop, 0);
  Pump();
  // The handle is kept because the balloon object is gone after the reset.
  win::HWND balloonWindow = hint->Handle();
  host->SetBounds(260, 100, 400, 200);  // the checker now sends while the balloon goes
  host.reset();
  EXPECT_FALSE(win::IsWindow(balloonWindow));
}

TEST_F(ControlMsgHintFixture, ShowForWindowRefusesAWindowThatDoesNotExist) {
  EXPECT_THROW(hint->ShowForWindow("金额有误", 0xDEAD, adTop, 0), vcl::EInvalidOperation);
  // 9 is not a direction, and is refused with the same exception as a dead window.
  EXPECT_THROW(hint->ShowAtRect({0, 0, 10, 10}, "金额有误", 9, 0), vcl::EInvalidOperation);
}

TEST_F(ControlMsgHintFixture, ClickingTheBalloonLeavesTheFocusWithTheControl) {
  hint->ShowAtRect(EditRect(), "金额有误", adTop, 0);
  Pump();
  ASSERT_EQ(vcl::Screen->ActiveForm(), host.get());
  // The point lies within the bubble, which starts at y 7 under the arrow.
  vcl::InputDispatcher().Click(*hint, 30, 20);
  EXPECT_EQ(vcl::Screen->ActiveForm(), host.get());
  EXPECT_EQ(vcl::Screen->ActiveControl(), edit);
  EXPECT_TRUE(hint->Visible());
}

TEST_F(ControlMsgHintFixture, HidesWhenDeactivated) {
  hint->ShowAtRect(EditRect(), "金额有误", adTop, 0);
  Pump();
  // The balloon has to be active first, or handing activation back to the form would not
  // deactivate it.
  vcl::Screen->SetActiveForm(hint);
  vcl::Screen->SetActiveForm(host.get());
  EXPECT_FALSE(hint->Visible());
  EXPECT_FALSE(win::IsWindowVisible(hint->Handle()));
}

TEST_F(ControlMsgHintFixture, PictureBelowTheControl) {
  hint->ShowAtRect({100, 200, 250, 224}, "金额有误", adTop, 0);
  const vcl::Surface& p = hint->Picture();
  int w = p.Width(), h = p.Height();
  // Bubble from y 7; a pixel in the left text margin halfway down is the balloon colour.
  EXPECT_EQ(p.Argb(5, 7 + (h - 7) / 2), kBalloonArgb);
  EXPECT_EQ(p.Argb(w - 6, 7 + (h - 7) / 2), kBalloonArgb);
  // Corners outside the radius-6 rounding are clear.
  for (auto [x, y] : {std::pair{0, 7}, {w - 1, 7}, {0, h - 1}, {w - 1, h - 1}}) {
    // The corner pixel's inner corner is about 7.1 from the centre of the rounding, beyond the
    // radius of 6, so not even a smoothed edge reaches it.
    EXPECT_EQ(p.Alpha(x, y), 0) << x << "," << y;
  }
  // Arrow: apex at (21.5, 0), base from 16 to 27 on y 7.
  EXPECT_EQ(p.Argb(21, 5), kBalloonArgb);
  // At y 6 the arrow's left edge is at about 16.8, so pixel 18 is fully covered.
  EXPECT_EQ(p.Argb(18, 6), kBalloonArgb);
  EXPECT_EQ(p.Alpha(10, 3), 0);
  EXPECT_EQ(p.Alpha(40, 3), 0);
  EXPECT_GT(p.Alpha(21, 3), 0);
}

TEST_F(ControlMsgHintFixture, PictureAboveTheControlWithTheText) {
  hint->ShowAtRect({100, 200, 250, 224}, "金额有误", adBottom, 0);
  const vcl::Surface& p = hint->Picture();
  int w = p.Width(), bubble = p.Height() - 7;
  EXPECT_EQ(p.Alpha(0, 0), 0);
  EXPECT_EQ(p.Alpha(w - 1, bubble - 1), 0);
  EXPECT_EQ(p.Argb(5, bubble / 2), kBalloonArgb);
  // Arrow: base on y = bubble height, apex at (21.5, bubble + 7).
  EXPECT_EQ(p.Argb(21, bubble + 2), kBalloonArgb);
  EXPECT_EQ(p.Alpha(12, bubble + 3), 0);
  EXPECT_EQ(p.Alpha(40, bubble + 3), 0);
  // The text starts at x 12 and y 6 of the bubble; the margins are free of it. Any opaque pixel not of the
  // balloon's colour is the text's ink, whatever the house font's glyphs look like; its strongest pixels
  // lean to the text's colour rather than the balloon's.
  vcl::TRect ink{w, bubble, 0, 0};
  bool textColoured = false;
  for (int y = 0; y < bubble; ++y) {
    for (int x = 0; x < w; ++x) {
      // Skips the clear and smoothed pixels of the outline as well as the plain balloon colour.
      if (p.Alpha(x, y) != 255 || p.Argb(x, y) == kBalloonArgb) continue;
      ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
      const vcl::TColor pixel = p.Pixel(x, y);
      textColoured = textColoured || ColorDistance(pixel, kTextColor) < ColorDistance(pixel, kBalloonColor);
    }
  }
  // An empty rectangle has Left equal to the width and would pass both margin checks.
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left, 12);
  EXPECT_GE(ink.Top, 6);
  EXPECT_TRUE(textColoured);
}

TEST_F(ControlMsgHintFixture, RenderedFormShowsThePictureOverItsColour) {
  hint->ShowAtRect({100, 200, 250, 224}, ThreeLineMessage(), adTop, 0);
  Pump();
  vcl::Surface shot = vcl::RenderToSurface(*hint);
  ASSERT_EQ(shot.Width(), hint->Picture().Width());
  ASSERT_EQ(shot.Height(), hint->Picture().Height());
  EXPECT_EQ(shot.Argb(5, 7 + (shot.Height() - 7) / 2), kBalloonArgb);
  // Where the picture is clear, the form's own colour shows.
  EXPECT_EQ(shot.Pixel(0, 7), vcl::ColorToRGB(hint->Color()));  // a clear corner
  shot.SavePng(std::string(M7_BIN_DIR) + "/control_msg_hint.png");
}

TEST(ControlMsgHintClassTest, DefaultsAndLayoutProperties) {
  rtl::ClassRegistry registry;
  RegisterControlKitClasses(registry);
  EXPECT_EQ(registry.Find("TControlMsgHint"), &TControlMsgHint::StaticClass());

  std::unique_ptr<TControlMsgHint, vcl::Freer> hint(vcl::Create<TControlMsgHint>(nullptr));
  EXPECT_EQ(hint->BorderStyle(), vcl::bsNone);
  EXPECT_EQ(hint->FoneSize(), 14u);
  EXPECT_EQ(hint->FontColor(), vcl::TColor(252 | 85 << 8 | 65 << 16));
  EXPECT_EQ(hint->BKColor(), vcl::TColor(254 | 240 << 8 | 239 << 16));
  rtl::PropertyTarget properties = hint->Properties();
  properties.SetText("FoneSize", "18");
  properties.SetText("FontColor", "clRed");
  // 16777215 is 0xFFFFFF, white; reading the property back gives the colour's name instead of the
  // number.
  properties.SetText("BKColor", "16777215");
  EXPECT_EQ(hint->FoneSize(), 18u);
  EXPECT_EQ(hint->FontColor(), vcl::clRed);
  EXPECT_EQ(hint->BKColor(), vcl::clWhite);
  EXPECT_EQ(properties.GetText("BKColor"), "clWhite");
}

}  // namespace
}  // namespace controls
