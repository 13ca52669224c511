// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/controls/button.h"
#include "vcl/controls/label.h"

namespace vcl::display::testing {
namespace {

// Windows sized by another program, and pictures bigger than one request, on a server whose requests hold
// the least it allows (4 MB: a picture of nearly the screen's size takes two).
class WindowSizeTest : public DisplayFixture {
protected:
  static void SetUpTestSuite() {
    if (XvfbServer::Installed()) server = new XvfbServer({"-maxbigreqsize", "1"});
  }

  std::pair<int, int> WindowSize(const TCustomForm& form) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(person, WindowOf(form), &attributes);
    return {attributes.width, attributes.height};
  }

  // A form with Chinese text on it, so that a band put in the wrong place shows.
  TForm& MakeFilledForm(int width, int height) {
    TForm& form = MakeForm(0, 0, width, height, "单位信息");
    for (int top = 10; top + 30 < height; top += 120) {
      Place<TLabel>(form, 10, top, 300, 20, "单位名称：深圳市南山区云帆科技有限公司");
      Place<TButton>(form, width - 110, top, 90, 28, "确定");
    }
    return form;
  }
};

TEST_F(WindowSizeTest, AWindowResizedBeyondTheScreenByAnotherProgramKeepsToTheScreen) {
  const int screenWidth = DisplayWidth(person, DefaultScreen(person));
  const int screenHeight = DisplayHeight(person, DefaultScreen(person));
  TForm& form = MakeFilledForm(320, 200);
  ShowAndAwait(form);
  XResizeWindow(person, WindowOf(form), 30000, 30000);
  XFlush(person);
  ASSERT_TRUE(PumpUntil([&] { return form.Width() != 320; }));
  EXPECT_EQ(form.Width(), screenWidth);
  EXPECT_EQ(form.Height(), screenHeight);
  // The window is brought back to the form's size and shows its picture.
  EXPECT_TRUE(PumpUntil([&] { return WindowSize(form) == std::make_pair(screenWidth, screenHeight); }));
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(form); }));
  EXPECT_FALSE(display->ConnectionLost());
}

TEST_F(WindowSizeTest, APictureLargerThanARequestArrivesWholeInBands) {
  TForm& form = MakeFilledForm(1280, 1000);
  const long requestBytes = XExtendedMaxRequestSize(display->Connection()) * 4;
  ASSERT_GT(requestBytes, 0);
  ASSERT_LT(requestBytes, 1280L * 1000 * 4) << "the picture should take more than one request";
  ShowAndAwait(form);  // the window shows the rendered picture pixel for pixel
}

}  // namespace
}  // namespace vcl::display::testing
