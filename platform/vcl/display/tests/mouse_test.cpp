// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/controls/custom_control.h"
#include "vcl/kernel/input_dispatcher.h"
#include "win/messages.h"

namespace vcl::display::testing {
namespace {

// A form with a button and a panel-like control that logs what the mouse does to it.
class MouseTest : public DisplayFixture {
protected:
  void Arrange() override {
    form = &MakeForm(100, 80, 300, 200, "鼠标");
    button = Place<TButton>(*form, 20, 20, 100, 30, "提交");
    button->OnClick = [this](TObject*) { log.push_back("click"); };
    area = Place<TCustomControl>(*form, 20, 80, 200, 80);
    area->OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    area->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back("down " + std::to_string(b) + (s.Contains(ssDouble) ? "d" : "") + " " + std::to_string(x) + "," +
                    std::to_string(y));
    };
    area->OnMouseWheel = [this](TObject*, TShiftState, int delta, int, int, bool& handled) {
      log.push_back("wheel " + std::to_string(delta));
      handled = true;
    };
    ShowAndAwait(*form);
  }

  bool Logged(size_t count) { return PumpUntil([&] { return log.size() >= count; }); }

  TForm* form = nullptr;
  TButton* button = nullptr;
  TCustomControl* area = nullptr;
  std::vector<std::string> log;
};

TEST_F(MouseTest, ClickOnAButtonFiresItsOnClick) {
  ClickControl(*button);
  ASSERT_TRUE(Logged(1));
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(MouseTest, PressesWheelAndDoubleClicksReachTheControlInItsCoordinates) {
  Click(*form, 30, 90, Button3);  // the right button at the area's (10, 10)
  ASSERT_TRUE(Logged(1));
  MovePointer(*form, 50, 100);
  Button(Button4, true);
  Button(Button4, false);
  Button(Button5, true);
  Button(Button5, false);
  ASSERT_TRUE(Logged(3));
  Click(*form, 60, 110);
  Click(*form, 60, 110);  // at once after: a double click
  ASSERT_TRUE(Logged(6));
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 10,10", "wheel 120", "wheel -120", "down 0 40,30", "dblclick",
                                           "down 0d 40,30"}));
}

TEST_F(MouseTest, FormDraggedByItsOwnCaptionFollowsThePointerWindowAndAll) {
  // A form that draws its own caption moves itself as the system's caption would: SC_MOVE on a press.
  constexpr win::WPARAM kScDragMove = 0xF012;
  area->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    InputDispatcher().ReleaseCapture();
    form->Perform(win::WM_SYSCOMMAND, kScDragMove, 0);
  };
  Watch(WindowOf(*form));
  auto [x, y] = ScreenPoint(*form, 40, 100);
  MovePointer(*form, 40, 100);
  Button(Button1, true);
  // Each move of the pointer reaches the form as its message and moves it by as much.
  for (int step = 1; step <= 5; ++step) {
    XTestFakeMotionEvent(person, DefaultScreen(person), x + 10 * step, y + 6 * step, CurrentTime);
    XFlush(person);
    ASSERT_TRUE(PumpUntil([&] { return form->Left() == 100 + 10 * step; }));
  }
  Button(Button1, false);
  EXPECT_TRUE(PumpUntil([&] { return form->Left() == 150 && form->Top() == 110; }))
      << form->Left() << "," << form->Top();
  // The window follows: the server tells of it moved there.
  EXPECT_TRUE(AwaitEvent(WindowOf(*form), ConfigureNotify,
                         [](const XEvent& event) { return event.xconfigure.x == 150 && event.xconfigure.y == 110; }));
  EXPECT_EQ(ScreenPoint(*form, 0, 0), std::make_pair(150, 110));
}

// The pointer's picture as the server shows it now.
std::vector<unsigned long> CursorPixels(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  std::vector<unsigned long> pixels(image->pixels, image->pixels + image->width * image->height);
  pixels.push_back(image->xhot);
  pixels.push_back(image->yhot);
  XFree(image);
  return pixels;
}

TEST_F(MouseTest, PointerOverALinkIsTheHand) {
  // The hand as the server shows it over a window of another program that asks for XC_hand2.
  Window other = XCreateSimpleWindow(person, DefaultRootWindow(person), 700, 700, 50, 50, 0, 0, 0);
  XDefineCursor(person, other, XCreateFontCursor(person, XC_hand2));
  XMapWindow(person, other);
  XSync(person, False);
  XTestFakeMotionEvent(person, DefaultScreen(person), 720, 720, CurrentTime);
  XSync(person, False);
  std::vector<unsigned long> hand = CursorPixels(person);

  // The server tells of each change of the pointer's picture.
  XFixesSelectCursorInput(listener, DefaultRootWindow(listener), XFixesDisplayCursorNotifyMask);
  area->SetCursor(crHandPoint);
  MovePointer(*form, 40, 100);
  EXPECT_TRUE(PumpUntil([&] { return CursorPixels(person) == hand; }));
  MovePointer(*form, 200, 40);  // over the form itself: the arrow
  EXPECT_TRUE(PumpUntil([&] { return CursorPixels(person) != hand; }));
}

}  // namespace
}  // namespace vcl::display::testing
