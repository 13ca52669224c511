// A form that draws its own title moves as one with the system's title bar does: a press on its title asks
// for the move (WM_SYSCOMMAND SC_MOVE), the pointer moves with the button held, the release ends it. Bare,
// the form follows the pointer; under a window manager, the manager moves the window and the form takes the
// place it reports. A window manager's notice of an older place, come late, neither sets the move back nor
// undoes a place the program gave since.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <utility>

#include "vcl/controls/custom_control.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/display/tests/window_frame.h"
#include "win/messages.h"

namespace vcl::display::testing {
namespace {

class WindowMoveTest : public DesktopFixture {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 300, 200, "标题");
    form->SetBorderStyle(bsNone);
    auto* title = Place<TCustomControl>(*form, 0, 0, 300, 28);
    title->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      InputDispatcher().ReleaseCapture();
      form->Perform(win::WM_SYSCOMMAND, 0xF012, 0);  // SC_MOVE by the caption
    };
    ShowAndAwait(*form);
  }
  // Where the window's top-left lies on the screen, as the server has it.
  std::pair<int, int> WindowPlace() const { return ScreenPoint(*form, 0, 0); }
  bool FormAt(std::pair<int, int> place) const { return std::make_pair(form->Left(), form->Top()) == place; }

  // What a window manager that answers late sends: the notice of the window at an older place.
  void SendLateNotice(std::pair<int, int> place) {
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = WindowOf(*form);
    notice.xconfigure.window = WindowOf(*form);
    notice.xconfigure.x = place.first;
    notice.xconfigure.y = place.second;
    notice.xconfigure.width = form->Width();
    notice.xconfigure.height = form->Height();
    XSendEvent(person, WindowOf(*form), False, StructureNotifyMask, &notice);
    XSync(person, False);  // with the back end before whatever the test does next
  }

  TForm* form = nullptr;
};

TEST_P(WindowMoveTest, APressOnTheTitleMovesTheWindowByThePointersWay) {
  const auto [left, top] = WindowPlace();
  auto [x, y] = ScreenPoint(*form, 150, 10);
  MovePointer(*form, 150, 10);
  Button(Button1, true);
  Watch(WindowOf(*form));
  for (int step = 1; step <= 4; ++step) {
    XTestFakeMotionEvent(person, DefaultScreen(person), x + 15 * step, y + 10 * step, CurrentTime);
    XFlush(person);
    // Each step moves the window before the next one comes, as a person's pointer moves.
    ASSERT_TRUE(PumpUntil([&] { return WindowPlace() == std::make_pair(left + 15 * step, top + 10 * step); }))
        << "step " << step << ": " << WindowPlace().first << "," << WindowPlace().second;
  }
  Button(Button1, false);
  ASSERT_TRUE(PumpUntil([&] { return form->Left() == left + 60 && form->Top() == top + 40; }))
      << form->Left() << "," << form->Top();
  // The move has ended: the pointer moving on with no button held leaves the window where it is.
  XTestFakeMotionEvent(person, DefaultScreen(person), x + 100, y + 100, CurrentTime);
  XFlush(person);
  MovePointer(*form, 150, 120);
  Click(*form, 150, 120);  // below the title: no move
  ASSERT_TRUE(PumpUntil([&] { return SameAsRendered(*form); }));
  EXPECT_EQ(WindowPlace(), std::make_pair(left + 60, top + 40));
  EXPECT_EQ(form->Left(), left + 60);
}

TEST_P(WindowMoveTest, ALateNoticeOfAnOlderPlaceLeavesTheMovingWindowWithThePointer) {
  const auto start = WindowPlace();
  auto [x, y] = ScreenPoint(*form, 150, 10);
  MovePointer(*form, 150, 10);
  Button(Button1, true);
  for (int step = 1; step <= 2; ++step) {
    if (step == 2) SendLateNotice(start);  // read before the pointer's next move
    XTestFakeMotionEvent(person, DefaultScreen(person), x + 15 * step, y + 10 * step, CurrentTime);
    XFlush(person);
    const std::pair<int, int> moved{start.first + 15 * step, start.second + 10 * step};
    ASSERT_TRUE(PumpUntil([&] { return WindowPlace() == moved && FormAt(moved); }))
        << "step " << step << ": " << WindowPlace().first << "," << WindowPlace().second;
  }
  Button(Button1, false);
  ASSERT_TRUE(PumpUntil([&] { return InputDispatcher().MovingForm() == nullptr; }));
  EXPECT_TRUE(FormAt({start.first + 30, start.second + 20})) << form->Left() << "," << form->Top();
}

TEST_P(WindowMoveTest, APlaceTheProgramGivesOutlivesALateNoticeOfTheOldOne) {
  const auto start = WindowPlace();
  const std::pair<int, int> given{start.first + 70, start.second + 50};
  form->SetBounds(given.first, given.second, form->Width(), form->Height());
  SendLateNotice(start);  // read before the window has followed the form
  ASSERT_TRUE(PumpUntil([&] { return WindowPlace() == given && FormAt(given); }))
      << "window " << WindowPlace().first << "," << WindowPlace().second << ", form " << form->Left() << ","
      << form->Top();
}

DESKTOP_TEST_SUITE(WindowMoveTest);

}  // namespace
}  // namespace vcl::display::testing
