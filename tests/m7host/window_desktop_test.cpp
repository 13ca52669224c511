// m7host --window on an X server of the test's own, bare and with a window manager (openbox) on it, as a
// clerk's desktop has: the main frame opens over the work area with the manager's frame round it, and the
// start-up's login goes by keys alone, each form giving its box the focus as it opens.

#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateway_app.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/display/tests/window_frame.h"
#include "vcl/display/tests/window_manager.h"
#include "vcl/display/tests/xvfb_server.h"
#include "window_host.h"


namespace {

using vcl::display::testing::Desktop;
using vcl::display::testing::FrameExtents;
using vcl::display::testing::FramedBounds;


class WindowDesktopTest : public m7test::GatewayAppTest, public ::testing::WithParamInterface<Desktop> {
protected:
  void SetUp() override {
    if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
    if (GetParam() == Desktop::kOpenbox) {
      if (!vcl::display::testing::WindowManager::Installed()) GTEST_SKIP() << "openbox is not installed";
      manager_ = std::make_unique<vcl::display::testing::WindowManager>(server_.Name());
      ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    }
    x_ = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(x_, nullptr);
  }
  void TearDown() override {
    if (x_ != nullptr) XCloseDisplay(x_);
    host_.reset();
    manager_.reset();
  }

  // Until done holds, looked at again after each change of the window's place, size or properties (its
  // frame's extents); false after the hang guard.
  bool AwaitChanges(Window window, const std::function<bool()>& done) {
    XSelectInput(x_, window, StructureNotifyMask | PropertyChangeMask);
    XSync(x_, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m7test::kStepSeconds);
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd wait{ConnectionNumber(x_), POLLIN, 0};
      if (XPending(x_) == 0 && (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0)) return false;
      while (XPending(x_) > 0) {
        XEvent event;
        XNextEvent(x_, &event);
      }
    }
    return true;
  }

  vcl::TRect Screen() const { return {0, 0, DisplayWidth(x_, DefaultScreen(x_)), DisplayHeight(x_, DefaultScreen(x_))}; }

  vcl::display::testing::XvfbServer server_;
  std::unique_ptr<vcl::display::testing::WindowManager> manager_;
  std::optional<m7test::HostProcess> host_;
  Display* x_ = nullptr;
};

TEST_P(WindowDesktopTest, TheMainFrameOpensOverTheWorkAreaWithItsFrameOnTheScreen) {
  host_.emplace(std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--window"}, server_.Name());
  ASSERT_TRUE(host_->AwaitOutput("m7host: working in the window", m7test::kStepSeconds)) << host_->Output();
  m7test::Person person(server_.Name());
  ASSERT_TRUE(person.Connected());
  const Window frame = person.AwaitFrame(m7test::kStepSeconds);
  ASSERT_NE(frame, None) << host_->Output();
  // The manager maximises it in its own time: the frame fills the screen (no panel on it) exactly, its
  // title bar and the status bar along the client's bottom both on the screen.
  const vcl::TRect screen = Screen();
  AwaitChanges(frame, [&] { return FramedBounds(x_, frame) == screen; });
  const vcl::TRect bounds = FramedBounds(x_, frame);
  EXPECT_EQ(bounds, screen) << bounds.Left << "," << bounds.Top << " " << bounds.Right << "," << bounds.Bottom;
  if (GetParam() == Desktop::kOpenbox) {
    EXPECT_GT(FrameExtents(x_, frame)[2], 0) << "the manager's title bar";
  }
  person.Close(frame);
  ASSERT_NE(person.AwaitFocusedWindow(m7test::kLeaveTitle, m7test::kStepSeconds), None) << host_->Output();
  person.Key(XK_Return);
  EXPECT_EQ(host_->AwaitExit(m7test::kStepSeconds), 0) << host_->Output();
}

TEST_P(WindowDesktopTest, TheLoginGoesByKeysAloneEachFormFocusingItsBox) {
  const std::string scenario = (m7test::kBin / "resources/scenarios/main_job.json").string();
  const std::string composed = folder_.File("main_job_composed.json");
  rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
  m7test::GatewayProgram gateway(scenario, folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAtAsRun(gateway, composed);
  host_.emplace(std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--scenario", scenario,
                                         "--start-param", "nsrsbh=91440300MA5FXK7Q2B", "--bootstrap", "a=1",
                                         "--window"},
                server_.Name());
  m7test::Person person(server_.Name());
  ASSERT_TRUE(person.Connected());
  ASSERT_NE(person.AwaitFocusedWindow("安全提示", m7test::kStepSeconds), None) << host_->Output();
  person.Key(XK_space);  // 我已知晓, focused as the notice opens
  person.Key(XK_Tab);
  person.Key(XK_Return);  // 确定
  ASSERT_NE(person.AwaitFocusedWindow("登录", m7test::kStepSeconds), None) << host_->Output();
  person.Type("Demo1234");
  person.Key(XK_Return);
  // The identity check: its declaration password box has the focus as it opens, no click first.
  ASSERT_NE(person.AwaitFocusedWindow("注册", m7test::kStepSeconds), None) << host_->Output();
  person.Type("012345");
  person.Key(XK_Return);
  EXPECT_TRUE(host_->AwaitOutput("m7host: working in the window", m7test::kStepSeconds)) << host_->Output();
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowDesktopTest, ::testing::Values(Desktop::kBare, Desktop::kOpenbox),
                         [](const auto& info) { return vcl::display::testing::DesktopName(info.param); });

}  // namespace
