// The main frame's title strip on the desktop, bare and under a window manager: a press on the strip, the
// pointer moved with the button held and the release move the frame's window by the pointer's way; a
// maximised frame stays where it fills the screen.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "host/main_frame.h"
#include "host/title_strip.h"
#include "vcl/kernel/input_dispatcher.h"
#include "win/input_info.h"

namespace host {
namespace {

class TitleStripDragTest : public vcl::display::testing::DesktopFixture {
protected:
  void Arrange() override {
    frame.reset(vcl::Create<TMainFrame>(nullptr));
    frame->SetBorderStyle(vcl::bsNone);  // the strip is its only title
    frame->SetBounds(60, 50, 500, 300);
    ShowAndAwait(*frame);
  }
  void TearDown() override {
    frame.reset();
    DesktopFixture::TearDown();
  }
  std::pair<int, int> WindowPlace() const { return ScreenPoint(*frame, 0, 0); }
  std::pair<int, int> FramePlace() const { return {frame->Left(), frame->Top()}; }
  // Presses on the strip at x, moves the pointer by (dx, dy) in steps, each reaching the frame before the
  // next, and lets go.
  void DragStrip(int x, int dx, int dy) {
    auto [rootX, rootY] = ScreenPoint(*frame, x, kTitleStripHeight / 2);
    MovePointer(*frame, x, kTitleStripHeight / 2);
    Button(Button1, true);
    for (int step = 1; step <= 4; ++step) {
      const win::POINT to{rootX + dx * step / 4, rootY + dy * step / 4};
      XTestFakeMotionEvent(person, DefaultScreen(person), to.x, to.y, CurrentTime);
      XFlush(person);
      ASSERT_TRUE(PumpUntil([&] {
        win::POINT seen{};
        win::GetCursorPos(&seen);
        return seen.x == to.x && seen.y == to.y;
      })) << "step " << step;
    }
    Button(Button1, false);
  }

  std::unique_ptr<TMainFrame, vcl::Freer> frame;
};

TEST_P(TitleStripDragTest, TheStripDragsTheFrameByThePointersWay) {
  const auto [left, top] = WindowPlace();
  DragStrip(200, 80, 48);
  // The form takes the place once the window manager's notices of the steps before have all come.
  const std::pair<int, int> moved{left + 80, top + 48};
  ASSERT_TRUE(PumpUntil([&] { return WindowPlace() == moved && FramePlace() == moved; }))
      << "window " << WindowPlace().first << "," << WindowPlace().second << ", frame " << FramePlace().first << ","
      << FramePlace().second;
}

TEST_P(TitleStripDragTest, AMaximisedFrameStaysWhereItIs) {
  frame->SetWindowState(vcl::wsMaximized);
  ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(*frame); }));
  const vcl::TRect filled = frame->BoundsRect();
  DragStrip(200, 80, 48);
  EXPECT_EQ(frame->BoundsRect(), filled);
  EXPECT_EQ(vcl::InputDispatcher().MovingForm(), nullptr);
  EXPECT_EQ(frame->WindowState(), vcl::wsMaximized);
}

DESKTOP_TEST_SUITE(TitleStripDragTest);

}  // namespace
}  // namespace host
