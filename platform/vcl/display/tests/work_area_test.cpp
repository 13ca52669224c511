// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include "vcl/display/tests/window_frame.h"
#include "vcl/kernel/screen.h"

namespace vcl::display::testing {
namespace {

constexpr int kPanelHeight = 40;

// The desktop's work area: a panel along the bottom of the screen takes its part (a window manager
// names what is left in _NET_WORKAREA), the platform's screen reports the rest, and a maximised form's
// window, with the frame a window manager gives it, lies within it.
class WorkAreaTest : public DesktopFixture {
protected:
  int ScreenWidth() const { return DisplayWidth(person, DefaultScreen(person)); }
  int ScreenHeight() const { return DisplayHeight(person, DefaultScreen(person)); }

  // A panel along the bottom: under a window manager a dock that reserves its strip; on a bare server the
  // work area written as a window manager writes it.
  void AddBottomPanel() {
    const Window root = DefaultRootWindow(person);
    if (!UnderWindowManager()) {
      long area[4] = {0, 0, ScreenWidth(), ScreenHeight() - kPanelHeight};
      XChangeProperty(person, root, XInternAtom(person, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(area), 4);
      XFlush(person);
      return;
    }
    panel_ = XCreateSimpleWindow(person, root, 0, ScreenHeight() - kPanelHeight, static_cast<unsigned>(ScreenWidth()),
                                 kPanelHeight, 0, 0, 0x404040);
    Atom dock = XInternAtom(person, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(person, panel_, XInternAtom(person, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each side's strip.
    long strut[12] = {0, 0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, 0, ScreenWidth() - 1};
    XChangeProperty(person, panel_, XInternAtom(person, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    XSizeHints place{};
    place.flags = USPosition;  // where it is, not where the window manager would place a new window
    XSetWMNormalHints(person, panel_, &place);
    XMapWindow(person, panel_);
    XFlush(person);
  }

  void TearDown() override {
    if (person != nullptr) {
      if (panel_ != None) XDestroyWindow(person, panel_);
      XDeleteProperty(person, DefaultRootWindow(person), XInternAtom(person, "_NET_WORKAREA", False));
      XSync(person, False);
    }
    DesktopFixture::TearDown();
  }

  Window panel_ = None;
};

TEST_P(WorkAreaTest, AMaximisedFormLiesWithTheFrameInTheWorkAreaLeftByAPanel) {
  const TRect workArea{0, 0, ScreenWidth(), ScreenHeight() - kPanelHeight};
  AddBottomPanel();
  ASSERT_TRUE(PumpUntil([&] { return Screen->WorkAreaRect() == workArea; }))
      << Screen->WorkAreaRect().Right << "x" << Screen->WorkAreaRect().Bottom;

  TForm& frame = MakeForm(0, 0, 1024, 700, "M7");
  frame.SetWindowState(wsMaximized);
  frame.Show();
  ASSERT_TRUE(PumpUntil([&] { return Viewable(frame) && HasFocus(frame); }));
  // Under a window manager the window fills the work area with its frame once the manager has put it so.
  ASSERT_TRUE(PumpUntil([&] { return FramedBounds(person, WindowOf(frame)) == workArea; }))
      << FramedBounds(person, WindowOf(frame)).Left << "," << FramedBounds(person, WindowOf(frame)).Top << " "
      << FramedBounds(person, WindowOf(frame)).Right << "," << FramedBounds(person, WindowOf(frame)).Bottom;
  // The form has the window's size: what it lays out along its bottom shows.
  XWindowAttributes attributes{};
  XGetWindowAttributes(person, WindowOf(frame), &attributes);
  EXPECT_TRUE(PumpUntil([&] { return frame.Width() == attributes.width && frame.Height() == attributes.height; }));
  EXPECT_TRUE(PumpUntil([&] { return SameAsRendered(frame); }));
}

DESKTOP_TEST_SUITE(WorkAreaTest);

}  // namespace
}  // namespace vcl::display::testing
