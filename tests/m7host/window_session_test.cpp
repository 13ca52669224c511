// m7host --window on an X server of the test's own (Xvfb), against the simulator on the main job's
// scenario: the start-up's login played by a script, then a person's clicks through XTest on the main
// frame's navigation open a group and a view, the view is shown in front with its row marked, and the
// frame closed by the window manager's close asks, and once the person agrees with a key, ends the session.

#include <poll.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gateway_app.h"
#include "host/navigation_pane.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/display/tests/xvfb_server.h"
#include "logged_in_window.h"
#include "window_host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTitleHeight = 28;  // the frame's title strip above the navigation

// What the programs on the X server show, as the server's RECORD extension hands it to a connection of its
// own: each window mapped, property set (a title) and picture put by any client. The back end paints in
// its own time, part by part: a look at the screen is taken again after each of these, never on a timer,
// and the parts put into each window are kept, so that a test can wait until a window is painted whole.
class ScreenChanges {
public:
  explicit ScreenChanges(const std::string& display)
      : control_(XOpenDisplay(display.c_str())), data_(XOpenDisplay(display.c_str())) {
    if (control_ == nullptr || data_ == nullptr) return;
    XRecordRange* ranges[3] = {XRecordAllocRange(), XRecordAllocRange(), XRecordAllocRange()};
    const unsigned char requests[3] = {X_MapWindow, X_ChangeProperty, X_PutImage};
    for (int i = 0; i < 3; ++i) ranges[i]->core_requests = XRecordRange8{requests[i], requests[i]};
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, ranges, 3);
    for (XRecordRange* range : ranges) XFree(range);
    XSync(control_, False);
    if (context_ == 0 || !XRecordEnableContextAsync(data_, context_, &ScreenChanges::Heard, reinterpret_cast<XPointer>(this))) {
      return;
    }
    // Recording has begun once its first answer is there: no change after it is missed.
    const auto deadline = Clock::now() + std::chrono::seconds(m7test::kStepSeconds);
    while (!started_ && TakeChanges(deadline)) {
    }
  }
  ~ScreenChanges() {
    if (context_ != 0) {
      XRecordDisableContext(control_, context_);
      XRecordFreeContext(control_, context_);
      XSync(control_, False);
    }
    if (data_ != nullptr) XCloseDisplay(data_);  // hands over what is left, into the regions
    if (control_ != nullptr) XCloseDisplay(control_);
    for (auto& [window, painted] : painted_) XDestroyRegion(painted);
  }
  ScreenChanges(const ScreenChanges&) = delete;
  ScreenChanges& operator=(const ScreenChanges&) = delete;

  bool Started() const { return started_; }

  // Every pixel of the window's area has been put since recording began.
  bool PaintedWhole(Window window, int width, int height) const {
    const auto found = painted_.find(window);
    return found != painted_.end() &&
           XRectInRegion(found->second, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)) == RectangleIn;
  }

  // Until done holds, looked at again after each change; false when seconds pass first.
  bool Await(const std::function<bool()>& done, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      const uint64_t seen = changes_;
      if (done()) return true;
      while (changes_ == seen) {
        if (!TakeChanges(deadline)) return false;
      }
    }
  }

private:
  static void Heard(XPointer closure, XRecordInterceptData* data) {
    auto* self = reinterpret_cast<ScreenChanges*>(closure);
    if (data->category == XRecordStartOfData) self->started_ = true;
    if (data->category == XRecordFromClient) {
      ++self->changes_;
      self->KeepPut(data->data, static_cast<size_t>(data->data_len) * 4);
    }
    XRecordFreeData(data);
  }

  // The area of a PutImage request (a big request carries its length in four more bytes after the first).
  void KeepPut(const unsigned char* request, size_t size) {
    if (size < 4 || request[0] != X_PutImage) return;
    uint16_t length = 0;
    std::memcpy(&length, request + 2, 2);
    const size_t at = length == 0 ? 8 : 4;
    if (size < at + 16) return;
    uint32_t drawable = 0;
    uint16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    std::memcpy(&drawable, request + at, 4);
    std::memcpy(&width, request + at + 8, 2);
    std::memcpy(&height, request + at + 10, 2);
    std::memcpy(&x, request + at + 12, 2);
    std::memcpy(&y, request + at + 14, 2);
    Region& painted = painted_[drawable];
    if (painted == nullptr) painted = XCreateRegion();
    XRectangle part{x, y, width, height};
    XUnionRectWithRegion(&part, painted, painted);
  }

  // Takes what the server recorded, waiting for it when nothing is there; false at the deadline.
  bool TakeChanges(Clock::time_point deadline) {
    XRecordProcessReplies(data_);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd wait{ConnectionNumber(data_), POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    XRecordProcessReplies(data_);
    return true;
  }

  Display* control_;
  Display* data_;
  XRecordContext context_ = 0;
  bool started_ = false;
  uint64_t changes_ = 0;
  std::map<Window, Region> painted_;
};

// The colours as 0xRRGGBB texts, for a failure's message.
std::string ColourList(const std::set<unsigned long>& colours) {
  std::string list;
  char text[16];
  for (unsigned long colour : colours) {
    std::snprintf(text, sizeof text, " %06lX", colour);
    list += text;
  }
  return list;
}

// The middle of a navigation row in the frame's client area.
int RowMiddle(int row) { return kTitleHeight + row * host::kNavigationRowHeight + host::kNavigationRowHeight / 2; }

class WindowSessionTest : public m7test::LoggedInWindowTest {};

TEST_F(WindowSessionTest, APersonOpensAViewFromTheNavigationAfterTheLogin) {
  if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  vcl::display::testing::XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  const std::unique_ptr<m7test::HostProcess> started = StartLoggedIn(server.Name());
  ASSERT_NE(started, nullptr);
  m7test::HostProcess& host = *started;
  m7test::Person person(server.Name());
  ASSERT_TRUE(person.Connected());
  ScreenChanges screen(server.Name());
  ASSERT_TRUE(screen.Started());
  Window frame = None;
  ASSERT_TRUE(screen.Await([&] { return (frame = person.FindFrame()) != None; }, m7test::kStepSeconds)) << host.Output();
  const unsigned long accent = 0x1E5A8A;  // the marked row's bar, the title strip's blue
  // The frame painted whole, its navigation showing its rows: the group's marker and captions on the pane's
  // colour.
  const auto [frameWidth, frameHeight] = person.Size(frame);
  ASSERT_TRUE(screen.Await([&] {
    return screen.PaintedWhole(frame, frameWidth, frameHeight) &&
           person.Colours(frame, 0, kTitleHeight, 200, 120, 3).size() >= 3;
  }, m7test::kStepSeconds));
  const std::set<unsigned long> emptyWorkArea = person.Colours(frame, 300, 100, 600, 400, 3);

  // The group 申报缴费 opens its functions below it; the first, 社保费申报, opens its view.
  const std::set<unsigned long> closedGroup = person.Colours(frame, 0, RowMiddle(2) - 10, 200, 20, 8);
  person.Click(frame, 40, RowMiddle(1));
  ASSERT_TRUE(screen.Await([&] { return person.Colours(frame, 0, RowMiddle(2) - 10, 200, 20, 8) != closedGroup; }, m7test::kStepSeconds));
  person.Click(frame, 40, RowMiddle(2));
  ASSERT_TRUE(host.AwaitOutput("m7host: opened M7300-01-04-01-00", 60)) << host.Output();
  EXPECT_TRUE(screen.Await([&] { return person.Pixel(frame, 1, RowMiddle(2)) == accent; }, m7test::kStepSeconds));
  EXPECT_TRUE(screen.Await([&] { return person.Colours(frame, 300, 100, 600, 400, 3).size() >= 3; }, m7test::kStepSeconds));
  EXPECT_LT(emptyWorkArea.size(), 3u) << ColourList(emptyWorkArea);

  // The window manager's close asks first, in a box that carries its title strip and is titled so for the
  // window manager too: Esc keeps the session, Enter ends it as a logout does.
  using m7test::kLeaveTitle;
  person.Close(frame);
  const Window question = person.AwaitFocusedWindow(kLeaveTitle, m7test::kStepSeconds);
  ASSERT_NE(question, None) << host.Output();
  EXPECT_EQ(person.NetTitle(question), kLeaveTitle);
  const int questionWidth = person.Size(question).first;
  EXPECT_TRUE(screen.Await([&] {
    return person.Pixel(question, 40, 2) == accent &&
           person.Colours(question, 0, 0, questionWidth, kTitleHeight, 3).size() >= 3;  // the title written on it
  }, m7test::kStepSeconds));
  person.Key(XK_Escape);
  ASSERT_TRUE(person.AwaitNoWindow(kLeaveTitle, m7test::kStepSeconds)) << host.Output();
  EXPECT_NE(person.FindFrame(), None);
  EXPECT_EQ(host.Output().find("closed view"), std::string::npos) << host.Output();

  person.Close(frame);
  ASSERT_NE(person.AwaitFocusedWindow(kLeaveTitle, m7test::kStepSeconds), None) << host.Output();
  person.Key(XK_Return);
  EXPECT_EQ(host.AwaitExit(60), 0) << host.Output();
  for (const char* line : {"m7host: the main frame was closed: the session ends",
                           "m7host: closed view M7300-01-04-01-00", "m7host: FreeDLLProc True"}) {
    EXPECT_NE(host.Output().find(line), std::string::npos) << line << "\n" << host.Output();
  }
}

}  // namespace
