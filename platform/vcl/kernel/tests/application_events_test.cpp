/*
 * Checks how the application's message, activation, exception and idle events reach
 * TApplicationEvents components. Each test builds components whose handlers write to a local log,
 * drives the shared Application, and compares the log in order. Because Application outlives every
 * test, components are freed at the end of their scope and handlers set directly on it are
 * cleared.
 */
#include "vcl/kernel/application_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "win/messages.h"
#include "win/window.h"

namespace vcl {
namespace {

using Log = std::vector<std::string>;

// The handlers keep a reference to log, so it must be declared before the components and outlive
// them; name is copied into each handler.
std::unique_ptr<TApplicationEvents, Freer> MakeEvents(Log& log, const std::string& name) {
  std::unique_ptr<TApplicationEvents, Freer> events(vcl::Create<TApplicationEvents>(nullptr));
  events->OnMessage = [&log, name](win::MSG& msg, bool& handled) {
    log.push_back(name + " message " + std::to_string(msg.message) + (handled ? " handled" : ""));
  };
  events->OnActivate = [&log, name](TObject*) { log.push_back(name + " activate"); };
  events->OnDeactivate = [&log, name](TObject*) { log.push_back(name + " deactivate"); };
  return events;
}

// The message is posted, not sent, because OnMessage sees messages as they are taken from the
// queue.
void PostAndProcess(win::UINT msg) {
  win::PostMessage(Application->Handle(), msg, 0, 0);
  Application->ProcessMessages();
}

TEST(ApplicationEventsTest, EveryComponentHearsTheMessagesTheLatestFirstUntilOneCancels) {
  Log log;
  Application->OnMessage = [&](win::MSG&, bool& handled) {
    log.push_back("application's own");
    handled = true;
  };
  {
    auto first = MakeEvents(log, "first");
    auto second = MakeEvents(log, "second");
    PostAndProcess(win::WM_USER + 1);
    // WM_USER is 1024, so this message shows as 1025. The component made last hears it first, and
    // the application's own handler comes after the components.
    EXPECT_EQ(log, (Log{"second message 1025", "first message 1025", "application's own"}));

    log.clear();
    // Activate moves first to the front, so it now hears the next message before second does.
    first->Activate();
    second->OnMessage = [&](win::MSG&, bool& handled) {
      log.push_back("second cancels");
      handled = true;
      second->CancelDispatch();
    };
    PostAndProcess(win::WM_USER + 2);
    // Neither the cancel nor the handled flag keeps the application's own handler from running.
    EXPECT_EQ(log, (Log{"first message 1026", "second cancels", "application's own"}));
  }
  // With the last component gone the application's own handler is back in place.
  log.clear();
  PostAndProcess(win::WM_USER + 3);
  EXPECT_EQ(log, (Log{"application's own"}));
  // The handler refers to this test's log and must not stay on the shared Application.
  Application->OnMessage = nullptr;
}

TEST(ApplicationEventsTest, ActivationOfTheApplicationReachesTheComponents) {
  Log log;
  auto events = MakeEvents(log, "events");
  events->OnMessage = nullptr;
  win::HWND app = Application->Handle();
  win::SendMessage(app, win::WM_ACTIVATEAPP, 1, 0);
  win::SendMessage(app, win::WM_ACTIVATEAPP, 1, 0);  // already active
  EXPECT_TRUE(Application->Active());
  win::SendMessage(app, win::WM_ACTIVATEAPP, 0, 0);
  // The repeated activation adds no entry: only a change of state is reported.
  EXPECT_EQ(log, (Log{"events activate", "events deactivate"}));
  EXPECT_FALSE(Application->Active());
}

TEST(ApplicationEventsTest, ExceptionsGoToTheComponentsAndOtherwiseOnToTheCaller) {
  Log log;
  auto events = MakeEvents(log, "events");
  auto error = std::make_exception_ptr(std::runtime_error("bad input"));
  // With no OnException handler on the component, the error is thrown again to the caller; once a
  // handler is set, the same call returns normally.
  EXPECT_THROW(Application->HandleException(error), std::runtime_error);
  events->OnException = [&](TObject*, const std::exception& e) { log.push_back(std::string("caught ") + e.what()); };
  Application->HandleException(error);
  EXPECT_EQ(log, (Log{"caught bad input"}));
}

TEST(ApplicationEventsTest, IdleHandlersSayWhetherTheApplicationMayWait) {
  Log log;
  auto events = MakeEvents(log, "events");
  events->OnIdle = [&](TObject* sender, bool& done) {
    log.push_back(sender == Application ? "idle" : "idle from elsewhere");
    done = false;  // keeps HandleMessage from waiting for a message
  };
  // No message is waiting, so the idle handler runs, once for this single call.
  Application->HandleMessage();
  EXPECT_EQ(log, (Log{"idle"}));
  EXPECT_EQ(TApplicationEvents::StaticClass().ClassName(), "TApplicationEvents");
  // FindEvent gives a variant; holding a TNotifyEvent pointer means that the name was found and
  // has that handler type.
  EXPECT_TRUE(std::holds_alternative<TNotifyEvent*>(events->FindEvent("OnDeactivate")));
}

}  // namespace
}  // namespace vcl
