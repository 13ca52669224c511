#pragma once
// One end of a connected Unix SOCK_SEQPACKET socket carrying whole messages. A message travels as one or
// more fragments, each led by a flag byte (more fragments follow, or this is the last), so that an empty
// message is not taken for the end of the stream and a message larger than the socket buffer still passes.
// Safe to use from several threads: one may read while another writes or peeks.

#include <cstddef>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace win {

class MessageChannel {
public:
  enum class ReadMode { Byte, Message };
  struct Peeked {
    size_t copied = 0;
    size_t available = 0;      // bytes of all whole messages waiting
    size_t leftInMessage = 0;  // bytes of the current message beyond those copied
  };

  explicit MessageChannel(int fd);  // takes the socket
  ~MessageChannel();
  MessageChannel(const MessageChannel&) = delete;
  MessageChannel& operator=(const MessageChannel&) = delete;

  // ERROR_SUCCESS, or ERROR_NO_DATA when the peer is gone.
  DWORD Send(const void* data, size_t size);
  // One message of the parts' bytes joined, sent from where they lie.
  DWORD Send(std::span<const std::string_view> parts);
  // Blocks until a message is there. Message mode: copies one message; if it does not fit, its first part
  // with ERROR_MORE_DATA and the rest on the next call. Byte mode: copies what fits from waiting messages.
  // ERROR_BROKEN_PIPE once the peer is gone and nothing is left.
  DWORD Receive(void* buffer, size_t size, ReadMode mode, size_t* received);
  // Blocks until a whole message is there and takes it as it is (the rest of one that Receive began),
  // so that a large message is not copied out in pieces. ERROR_BROKEN_PIPE as Receive.
  DWORD ReceiveMessage(std::string* message);
  // Never blocks. ERROR_BROKEN_PIPE once the peer is gone and nothing is left.
  DWORD Peek(void* buffer, size_t size, Peeked* peeked);
  // Ends the connection both ways and wakes blocked calls.
  void Shutdown();

private:
  void PullArrived();  // with receiveLock_ held
  // Waits until a message is there and lets take (called with receiveLock_ held) take from it.
  template <class Take>
  DWORD WaitForMessage(Take take);
  size_t TakeBytes(char* buffer, size_t size);
  DWORD TakeMessage(char* buffer, size_t size, size_t* received);

  const int fd_;
  const size_t fragmentSize_;  // of the messages sent
  std::mutex sendLock_;
  std::mutex receiveLock_;
  std::deque<std::string> messages_;  // whole messages; the front one may be partly read
  size_t frontOffset_ = 0;
  std::string partial_;               // fragments of a message still arriving
  std::vector<char> fragment_;
  bool ended_ = false;
};

}  // namespace win
