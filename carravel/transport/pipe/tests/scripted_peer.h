#pragma once
// A stand-in for the child process in channel tests: a pipe client that the test scripts message by
// message, reading and writing with the child's own codec; and helpers to let the channel's window
// thread (the test's) work while the peer runs on another thread.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "brannoch/wire_codec.h"
#include "carravel/transport/pipe/pipe_log.h"
#include "carravel/transport/pipe/pipe_wire_text.h"
#include "common/delay.h"
#include "rtl/tests/real_time.h"
#include "rtl/thread_activity.h"
#include "win/message_queue.h"
#include "win/pipe_client_connection.h"
#include "win/thread_ids.h"

namespace carravel::testing {

struct PeerMessage {
  brannoch::MessageHeader header;
  std::string payload;  // the bytes after the header

  // The text of a PDataContent payload.
  std::string ContentText() const {
    size_t offset = 0;
    auto content = brannoch::TakeRecord(payload, &offset, brannoch::kContentLayout);
    return content ? content->texts[0] : "<no content>";
  }
};

inline std::string ContentPayload(const std::string& text) {
  brannoch::WireRecord content = brannoch::WireRecord::Empty(brannoch::kContentLayout);
  content.texts[0] = text;
  std::string bytes;
  brannoch::AppendRecord(bytes, content);
  return bytes;
}

class ScriptedPeer {
public:
  static constexpr int32_t kProcessId = 4242;

  explicit ScriptedPeer(const std::string& pipeName) { connected_ = pipe_.Connect(pipeName, rtl::testing::kHangGuardMs); }
  bool Connected() const { return connected_; }

  std::optional<PeerMessage> Read() {
    std::string bytes;
    if (!pipe_.Read(&bytes)) return std::nullopt;
    size_t offset = 0;
    auto header = brannoch::TakeHeader(bytes, &offset);
    if (!header) return std::nullopt;
    return PeerMessage{*header, bytes.substr(offset)};
  }

  void SendRaw(const std::string& bytes) { pipe_.Write(bytes); }

  void Send(const brannoch::MessageHeader& header, const std::string& payload) {
    std::string bytes;
    brannoch::AppendHeader(bytes, header);
    SendRaw(bytes + payload);
  }

  void Request(const std::string& method, int32_t number, const std::string& payload = ContentPayload("")) {
    brannoch::MessageHeader header;
    header.method = method;
    header.kind = 1;
    header.number = number;
    header.senderProcessId = kProcessId;
    header.senderWindow = 0x77;
    Send(header, payload);
  }

  // A reply built from the request's header, as the child builds it.
  void Reply(const brannoch::MessageHeader& request, const std::string& payload, int32_t code = 0,
             const std::string& errorText = "", int32_t kind = 3) {
    brannoch::MessageHeader header = request;
    header.kind = kind;
    header.errorCode = code;
    header.errorText = WireText(errorText);
    Send(header, payload);
  }

private:
  win::PipeClientConnection pipe_;
  bool connected_ = false;
};

// Lets the test thread's windows work (the channel's among them) until done() holds. What the other
// threads of the test do reaches this thread as a message, or is done once they all wait again (the peer
// for its next message, the pipe's threads for the next client): done() is looked at after each round of
// messages and, when none came, once the kernel tells that every other thread waits. False when it still
// does not hold then, or when they do not settle within the hang guard.
inline bool PumpUntil(const std::function<bool()>& done) {
  int quitCode = 0;
  for (;;) {
    common::ProcessPendingMessages(quitCode);
    if (done()) return true;
    if (!rtl::WaitUntilOtherThreadsBlock()) return false;
    win::MSG waiting;
    if (!win::PeekMessage(&waiting, 0, 0, 0, win::PM_NOREMOVE)) return done();
  }
}

// How often the pipe log holds the line's text written by the calling thread (other programs may write
// the same file at the same time).
inline size_t PipeLogCount(const std::string& text) {
  std::ifstream file(PipeLogFileName(), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string all = content.str();
  const std::string wanted = "[Trd:" + std::to_string(win::GetCurrentThreadId()) + "]" + WireText(text);
  size_t count = 0;
  for (size_t at = all.find(wanted); at != std::string::npos; at = all.find(wanted, at + 1)) ++count;
  return count;
}

}  // namespace carravel::testing
