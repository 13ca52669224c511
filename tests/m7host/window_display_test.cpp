// m7host --window while other programs misbehave on its X server (Xvfb of the test's own): one sizes the
// main frame far beyond the screen, or the server itself goes away. The host keeps to the screen in the
// first case and ends its run in order, saying why, in the second.

#include <signal.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gateway_app.h"
#include "vcl/display/tests/xvfb_server.h"
#include "window_host.h"

namespace {

constexpr int kScreenWidth = 1280;  // the test server's screen
constexpr int kScreenHeight = 1024;

class WindowDisplayTest : public m7test::GatewayAppTest {
protected:
  void SetUp() override {
    if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
  }

  // The host's frame on the screen, with no company: nothing but the window is asked of it.
  void StartHost() {
    host_.emplace(std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--window"}, server_.Name());
    ASSERT_TRUE(host_->AwaitOutput("m7host: working in the window", 120)) << host_->Output();
  }

  vcl::display::testing::XvfbServer server_;
  std::optional<m7test::HostProcess> host_;
};

TEST_F(WindowDisplayTest, AFrameSizedFarBeyondTheScreenByAnotherProgramKeepsToTheScreen) {
  StartHost();
  m7test::Person person(server_.Name());
  ASSERT_TRUE(person.Connected());
  const Window frame = person.AwaitFrame(m7test::kStepSeconds);
  ASSERT_NE(frame, None) << host_->Output();
  person.Resize(frame, 30000, 30000);
  ASSERT_TRUE(person.AwaitConfigured(frame, {30000, 30000}, m7test::kStepSeconds));
  // The host takes no more than the screen shows and brings its window back to that.
  EXPECT_TRUE(person.AwaitConfigured(frame, {kScreenWidth, kScreenHeight}, m7test::kStepSeconds)) << host_->Output();
  EXPECT_EQ(person.Size(frame), std::make_pair(kScreenWidth, kScreenHeight));
  // It still answers: the window manager's close, agreed to, ends it as ever.
  person.Close(frame);
  ASSERT_NE(person.AwaitFocusedWindow(m7test::kLeaveTitle, m7test::kStepSeconds), None) << host_->Output();
  person.Key(XK_Return);
  EXPECT_EQ(host_->AwaitExit(60), 0) << host_->Output();
  EXPECT_EQ(host_->Output().find("XIO"), std::string::npos) << host_->Output();
}

TEST_F(WindowDisplayTest, AnXServerThatGoesEndsTheRunWithItsReason) {
  StartHost();
  ASSERT_EQ(kill(server_.Pid(), SIGKILL), 0);
  EXPECT_EQ(host_->AwaitExit(60), 1) << host_->Output();
  EXPECT_NE(host_->Output().find("m7host: the X display closed the connection: the session ended"), std::string::npos)
      << host_->Output();
  EXPECT_EQ(host_->Output().find("XIO"), std::string::npos) << host_->Output();
}

}  // namespace
