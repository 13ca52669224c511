// The X server going away under the back end: the application is told to end, and the back end and its
// windows go without a word to the server, the program unharmed. No other connection to the server is
// open here: Xlib's default ends the process when one of them breaks.
#include <signal.h>

#include <gtest/gtest.h>

#include <memory>

#include "rtl/tests/await_process.h"
#include "vcl/controls/form.h"
#include "vcl/display/pump_window.h"
#include "vcl/display/tests/xvfb_server.h"
#include "vcl/display/x11_display.h"
#include "vcl/display/xlib.h"
#include "vcl/kernel/application.h"

namespace vcl::display::testing {
namespace {

// Runs the message loop until done() holds; false when five seconds pass first.
bool PumpUntil(const std::function<bool()>& done) {
  bool expired = false;
  PumpWindow limit([] {}, [&expired] { expired = true; }, 5000);
  while (!done()) {
    if (expired) return false;
    Application->HandleMessage();
  }
  return true;
}

TEST(ConnectionLostTest, AServerKilledMidSessionEndsTheApplicationAndNothingElse) {
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server;
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  auto display = std::make_unique<X11Display>(server.Name());
  std::unique_ptr<TForm, Freer> form(vcl::Create<TForm>(nullptr));
  form->SetBounds(40, 40, 320, 200);
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return display->WindowOf(*form) != 0; }));
  ASSERT_FALSE(display->ConnectionLost());

  ASSERT_EQ(kill(server.Pid(), SIGKILL), 0);
  ASSERT_TRUE(rtl::testing::AwaitProcessEnd(server.Pid()));  // its end of the connection is closed
  // The look that finds the connection broken has a changed form to follow as well: once Xlib's exit
  // handler ran, no request is made on the connection (its count of requests stays), the form's window
  // going included.
  form->SetBounds(60, 60, 400, 300);
  const unsigned long requests = NextRequest(display->Connection());
  ASSERT_TRUE(PumpUntil([&] { return Application->Terminated(); }));
  EXPECT_TRUE(display->ConnectionLost());
  form->SetBounds(80, 80, 420, 320);
  display->Pump();
  form.reset();
  EXPECT_EQ(NextRequest(display->Connection()), requests);
  display.reset();
}

}  // namespace
}  // namespace vcl::display::testing
