#pragma once
// Keeps the windows of the calling thread answering while it waits; a quit request met meanwhile is
// handed on when the pump goes.

#include "common/delay.h"
#include "win/message_queue.h"

namespace carravel {

class MessagePump {
public:
  MessagePump() = default;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;
  ~MessagePump() {
    if (quit_) win::PostQuitMessage(quitCode_);
  }
  void Run() {
    if (!quit_) quit_ = common::ProcessPendingMessages(quitCode_);
  }
  // A quit request was met: nothing more is dispatched.
  bool QuitSeen() const { return quit_; }

private:
  bool quit_ = false;
  int quitCode_ = 0;
};

}  // namespace carravel
