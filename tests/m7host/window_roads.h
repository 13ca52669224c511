#pragma once
// The main job's roads worked by hand in m7host --window: the simulator on the main job's scenario, the
// host on an X server of the test's own (Xvfb), bare or with a window manager (openbox) on it, and the
// person at it who logs in and works the views by pointer and keys alone (XTest). Places are in the
// client area of the window named, so they hold inside a manager's frame too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gateway_app.h"
#include "host/navigation_pane.h"
#include "host/title_strip.h"
#include "rtl/tests/real_time.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/display/tests/window_manager.h"
#include "vcl/display/tests/xvfb_server.h"
#include "win/process.h"
#include "window_host.h"

namespace m7test {

inline constexpr int kRoadStepSeconds = 120;  // any step of a road on a loaded machine
// Where the view in front begins in the frame: right of the navigation, below the title strip.
inline constexpr int kViewLeft = host::kNavigationWidth;
inline constexpr int kViewTop = host::kTitleStripHeight;

// Where something shows in the view in front: an area in the view's coordinates.
struct ViewArea {
  int left;
  int top;
  int width;
  int height;
};

class WindowRoadsFixture : public GatewayAppTest,
                        public ::testing::WithParamInterface<vcl::display::testing::Desktop> {
protected:
  void SetUp() override {
    if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
    if (GetParam() == vcl::display::testing::Desktop::kOpenbox) {
      if (!vcl::display::testing::WindowManager::Installed()) GTEST_SKIP() << "openbox is not installed";
      manager_ = std::make_unique<vcl::display::testing::WindowManager>(server_.Name());
      ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    }
  }
  void TearDown() override {
    host_.reset();
    gateway_.reset();
    manager_.reset();
  }

  // The roads that save a file go through the desktop's file chooser.
  bool ChooserInstalled() {
    // The bare server has no session bus for the chooser's settings.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return !win::FindProgramFile("zenity").empty();
  }

  // The simulator (writing the paths it served into posts_ as it stops) and the host on the main job's
  // company, the start-up's login done by hand; the main frame, once it is there.
  Window LogIn() {
    const std::string scenario = (kBin / "resources/scenarios/main_job.json").string();
    const std::string composed = folder_.File("main_job_composed.json");
    rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
    gateway_.emplace(scenario, folder_.File("gateway.ready"), posts_);
    if (gateway_->Url().empty()) return None;
    PointAtAsRun(*gateway_, composed);
    host_.emplace(std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--scenario", scenario,
                                           "--start-param", "nsrsbh=91440300MA5FXK7Q2B", "--bootstrap", "a=1",
                                           "--window"},
                  server_.Name());
    person_ = std::make_unique<Person>(server_.Name());
    if (!person_->Connected()) return None;
    if (!LogInByHand(*person_, kRoadStepSeconds)) return None;
    if (!host_->AwaitOutput("m7host: working in the window", kRoadStepSeconds)) return None;
    return person_->AwaitFrame(kRoadStepSeconds);
  }

  // The middle of a navigation row in the frame.
  static int NavigationRowMiddle(int row) {
    return kViewTop + row * host::kNavigationRowHeight + host::kNavigationRowHeight / 2;
  }

  // Clicks the group of the navigation's row, then its function in the row below it.
  void ClickNavigation(Window frame, int groupRow, int functionRow) {
    person_->Click(frame, 40, NavigationRowMiddle(groupRow));
    person_->Click(frame, 40, NavigationRowMiddle(functionRow));
  }
  // The same, then waits for the view (a view that asks first is opened once it is answered).
  bool OpenFromNavigation(Window frame, int groupRow, int functionRow, const std::string& menuCode) {
    ClickNavigation(frame, groupRow, functionRow);
    return host_->AwaitOutput("m7host: opened " + menuCode, kRoadStepSeconds);
  }

  // A click at a place of the view in front of the frame.
  void ClickView(Window frame, int x, int y) { person_->Click(frame, kViewLeft + x, kViewTop + y); }

  // The next box or dialog with that title (none answered before) once it has the focus; None after the
  // hang guard. The host's boxes come one after another under one title (提示).
  Window AwaitNext(const std::string& title) {
    const Window window = person_->AwaitFocusedNewWindow(title, seen_, kRoadStepSeconds);
    if (window != None) seen_.insert(window);
    return window;
  }
  // The next box with that title answered by Enter on its focused first button (是, 确定).
  bool AcceptNext(const std::string& title) {
    if (AwaitNext(title) == None) return false;
    person_->Key(XK_Return);
    return true;
  }

  // A click on a drop-down box of the window, then on its item once the list is there and drawn (a click
  // that comes sooner is lost); false when the list did not come.
  bool Pick(Window window, int boxX, int boxY, int itemX, int itemY) {
    person_->Click(window, boxX, boxY);
    const Window list = person_->AwaitPopupAt(window, itemX, itemY, kRoadStepSeconds);
    if (list == None) return false;
    const auto [width, height] = person_->Size(list);
    if (!AwaitPlain(list, {0, 0, width, height}, false)) return false;
    person_->Click(window, itemX, itemY);
    return true;
  }

  // The area of the view in front in the frame's coordinates.
  static ViewArea InView(const ViewArea& area) {
    return {kViewLeft + area.left, kViewTop + area.top, area.width, area.height};
  }
  // Whether the window's area shows its background alone, nothing drawn on it.
  bool Plain(Window window, const ViewArea& area) const { return Plain(Picture(window, area)); }
  static bool Plain(const std::vector<unsigned long>& picture) {
    return !picture.empty() && std::all_of(picture.begin(), picture.end(), [&](unsigned long pixel) {
      return pixel == picture.front();
    });
  }
  // Waits until the area is plain (or shows something); false after the hang guard. Looked at again and
  // again: the host's drawing sends the person no event.
  bool AwaitPlain(Window window, const ViewArea& area, bool plain) {
    return AwaitPicture(window, area, [&](const std::vector<unsigned long>& now) { return Plain(now) == plain; });
  }
  // Waits until the area's picture is no longer the one given; false after the hang guard.
  bool AwaitChanged(Window window, const ViewArea& area, const std::vector<unsigned long>& before) {
    return AwaitPicture(window, area, [&](const std::vector<unsigned long>& now) { return now != before; });
  }
  std::vector<unsigned long> Picture(Window window, const ViewArea& area) const {
    return person_->Picture(window, area.left, area.top, area.width, area.height);
  }

  // The main frame closed by the desktop's close, 是 to the question: the session's output, with the host's
  // boxes shown ("m7host: shown: TEXT"), once the host has ended; the simulator stopped, so that posts_
  // holds what it served.
  std::string EndSession(Window frame) {
    person_->Close(frame);
    if (person_->AwaitFocusedWindow(kLeaveTitle, kRoadStepSeconds) == None) return host_->Output();
    person_->Key(XK_Return);
    EXPECT_EQ(host_->AwaitExit(kRoadStepSeconds), 0) << host_->Output();
    gateway_->Stop();
    return host_->Output();
  }

  // Whether the session's output shows the host's boxes in that order, each named by the beginning of its
  // text ("m7host: shown: 缴费成功。").
  static ::testing::AssertionResult ShownInOrder(const std::string& output, const std::vector<std::string>& boxes) {
    size_t at = 0;
    for (const std::string& box : boxes) {
      at = output.find("m7host: shown: " + box, at);
      if (at == std::string::npos) return ::testing::AssertionFailure() << "not shown in order: " << box;
      ++at;
    }
    return ::testing::AssertionSuccess();
  }

  // The paths the simulator served, in order, once EndSession stopped it.
  std::vector<std::string> Posts() const { return ReadLines(posts_); }

  vcl::display::testing::XvfbServer server_;
  std::unique_ptr<vcl::display::testing::WindowManager> manager_;
  std::string posts_ = folder_.File("gateway.posts");
  std::optional<GatewayProgram> gateway_;
  std::optional<HostProcess> host_;
  std::unique_ptr<Person> person_;
  std::set<Window> seen_;  // the boxes and dialogs answered

  // Waits until the area shows that picture (one taken before, elsewhere in the window); false after the
  // hang guard.
  bool AwaitShowing(Window window, const ViewArea& area, const std::vector<unsigned long>& picture) {
    return AwaitPicture(window, area, [&](const std::vector<unsigned long>& now) { return now == picture; });
  }

  // A click at a place of the window, then the wait until the area shows that it took (a box focused, a
  // tick, a cell's editor; a control that only looks hovered is no sign); false after the hang guard. Under a window manager the press waits for the
  // manager to let it through: a key or click sent meanwhile would come before it.
  bool ClickAndAwaitChange(Window window, int x, int y, const ViewArea& area) {
    const std::vector<unsigned long> before = Picture(window, area);
    person_->Click(window, x, y);
    return AwaitChanged(window, area, before);
  }

  // Waits until what the pictures taken in seen show holds (several areas at once); false after the hang
  // guard. A picture is the X server's work: taken every few milliseconds, not at every one.
  bool AwaitSight(const std::function<bool()>& seen) {
    constexpr int kPicturePollMs = 10;
    return rtl::testing::WaitUntilReal(seen, kRoadStepSeconds * 1000, kPicturePollMs);
  }

private:
  bool AwaitPicture(Window window, const ViewArea& area, const std::function<bool(const std::vector<unsigned long>&)>& done) {
    return AwaitSight([&] { return done(Picture(window, area)); });
  }
};

}  // namespace m7test

#define WINDOW_ROADS_SUITE(suite)                                                                           \
  INSTANTIATE_TEST_SUITE_P(Desktops, suite,                                                                 \
                           ::testing::Values(::vcl::display::testing::Desktop::kBare,                       \
                                             ::vcl::display::testing::Desktop::kOpenbox),                   \
                           [](const auto& info) { return ::vcl::display::testing::DesktopName(info.param); })
