/*
 * Checks that a procedure set with SetWindowProc sees a message ahead of the panel's own handler,
 * whether the message comes through Perform or SendMessage, and that setting the saved procedure
 * again ends the interception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/controls/panel.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace vcl {
namespace {

TEST(WindowProcTest, ReplacementSeesMessagesFirstAndPassesThemOn) {
  std::unique_ptr<TForm, Freer> form(Create<TForm>(nullptr));
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  std::vector<std::string> order;
  panel->SetMessageHandler(win::WM_COMMAND, [&](TMessage& message) {
    order.push_back("control");
    message.Result = 7;
  });
  // Taken before the replacement is set, since the replacement reaches the panel's handler only
  // through it. The lambda holds it by reference, so it must outlive that lambda.
  TControl::TWndMethod previous = panel->WindowProc();
  panel->SetWindowProc([&](TMessage& message) {
    if (message.Msg == win::WM_COMMAND) order.push_back("watcher");
    previous(message);
  });

  EXPECT_EQ(panel->Perform(win::WM_COMMAND, 0, 0), 7);
  EXPECT_EQ(win::SendMessage(panel->Handle(), win::WM_COMMAND, 0, 0), 7);
  EXPECT_EQ(order, (std::vector<std::string>{"watcher", "control", "watcher", "control"}));

  panel->SetWindowProc(previous);
  order.clear();
  panel->Perform(win::WM_COMMAND, 0, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"control"}));
}

}  // namespace
}  // namespace vcl
